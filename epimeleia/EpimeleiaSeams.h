#pragma once

#include "seams.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class GrafeasArxeiwn;
class Lejiko;
class QWidget;

// What the editor asks of the outside world, replaceable in tests so that no
// test blocks on a modal dialog. Empty members mean the real thing.
struct EpimeleiaSeams {
    enum class Apanthsh { Apouhkeysh, Aporripsh, Akyro };

    // A message with one OK button.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> mhnyma;
    // A question with "Ναι" and "Όχι"; true for "Ναι".
    std::function<bool(QWidget* parent, const QString& title, const QString& text, const QString& nai)> erwthsh;
    // Unsaved changes: save them, throw them away, or stay.
    std::function<Apanthsh(QWidget* parent, const QString& text)> allagesXwrisApouhkeysh;
    // File dialogs: the path chosen, or empty for Cancel.
    std::function<QString(QWidget* parent, const QString& fakelos)> anoigmaArxeiou;
    std::function<QString(QWidget* parent, const QString& protash)> apouhkeyshWs;
    std::function<QString(QWidget* parent, const QString& fakelos)> epiloghFakelou;
    // What to print: the word list, or a worksheet of that many questions;
    // nothing for Cancel. lejeis: the lesson's words (a worksheet needs nine).
    struct Ektypwsh {
        bool fyllo = false;
        int erwthseis = 10;
    };
    std::function<std::optional<Ektypwsh>(QWidget* parent, int lejeis)> ektypwsh;
    // Where the PDF goes: the path chosen, or empty for Cancel.
    std::function<QString(QWidget* parent, const QString& protash)> apouhkeyshPdf;
    // Shows the PDF written (the desktop's viewer).
    std::function<void(const QString& diadromh)> anoigmaPdf;
    // Writes the lesson files.
    std::shared_ptr<GrafeasArxeiwn> grafeas;
    // Opens the Greek dictionary (on a thread of its own); nothing without one.
    std::function<std::unique_ptr<Lejiko>()> lejiko;
    // The drill window's own, for "Δοκιμή"; its end only closes it.
    DrillSeams askhsh;

    // Fills every empty member with the real behaviour.
    EpimeleiaSeams withDefaults() const;
};
