#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QKeyEvent;
class QWidget;

// Keeps from the drill's buttons the key presses that nobody chose: the
// repeats of a held key (also of one already down when the question came)
// and Enter or Space on an answer button so soon after the deal that it is
// the dealing key pressed twice. Digit keys and clicks answer at once.
class FylakasApanthshs : public QObject {
public:
    // A monotonic clock in milliseconds.
    using Rologi = std::function<qint64()>;

    // How soon after the deal Enter or Space on an answer button is taken
    // for the dealing key pressed again. A child's second press of a key
    // comes 0.1 to 0.4 s after the first; reading nine words takes seconds,
    // and a screen reader needs longer than this just to say button 1 and
    // its word. Half a second lies between.
    static constexpr qint64 kNekrosXronos = 500;

    FylakasApanthshs(Rologi rologi, QObject* parent);

    // Watches the key events of a focusable button; an answer button also
    // waits out kNekrosXronos after a deal.
    void fylaje(QWidget* koumpi, bool apanthsh);
    // A question has just been dealt.
    void neaErwthsh();
    // True for the repeat of a held key that presses a button or answers.
    static bool epanalhpsh(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Rologi rologi_;
    QSet<QObject*> apanthseis_;
    qint64 moirasma_ = 0;
    bool moirasthke_ = false;
};
