#pragma once

#include <QObject>

#include <array>

class EmphasisLabel;
class QLabel;
class QPushButton;

// A word too long for its box is drawn elided; while its answer button has
// the keyboard focus it shows whole, in a box of its own laid over the row
// (on the window, so no frame cuts it), as it shows in a tooltip under the
// mouse.
class OloklhrhLejh : public QObject {
public:
    OloklhrhLejh(const std::array<QPushButton*, 9>& koumpia, const std::array<EmphasisLabel*, 9>& lejeis);

    // The box now shown, or null.
    QLabel* koutiOrato() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deije(int thesh);
    void krypse();

    std::array<QPushButton*, 9> koumpia_;
    std::array<EmphasisLabel*, 9> lejeis_;
    QLabel* kouti_ = nullptr;
};
