#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QInputDialog;
class QMessageBox;
class QWidget;

// What the drill window asks of the outside world, replaceable in tests so
// that no test blocks on a modal dialog. Empty members mean the real thing.
struct DrillSeams {
    // The modal limit-word prompt: returns the text typed, or nothing for
    // Άκυρο (Escape) and for closing the prompt.
    std::function<std::optional<QString>(QWidget* parent, const QString& prompt, const QString& title)>
        erwthshOriou;
    // A modal message box with one OK button and no icon.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> mhnyma;
    // The sound after a wrong answer; the real one (mistakeSound) starts
    // loading when the drill window is made.
    std::function<void()> hxos;
    // Ends the program at once ("ΤΕΛΟΣ", or closing the drill window).
    std::function<void()> telos;
    // A monotonic clock in milliseconds: how long ago the question came.
    std::function<qint64()> rologi;

    // Fills every empty member with the real behaviour.
    DrillSeams withDefaults() const;
};

// The real prompt and message box, built but not run, so that they can be
// looked at (and answered) without blocking.
std::unique_ptr<QInputDialog> makeLimitPrompt(QWidget* parent, const QString& prompt, const QString& title);
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& title, const QString& text);
// What the prompt gives for a dialog result: the text as typed after OK,
// nothing otherwise.
std::optional<QString> limitPromptAnswer(const QInputDialog& dialog, int result);
