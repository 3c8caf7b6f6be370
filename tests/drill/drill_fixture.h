#pragma once

#include "Form2.h"
#include "katastash.h"
#include "skripto.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// A drill window on lesson files in a temporary folder, with every seam
// scripted: the prompt answers `orio` and records what it was asked,
// messages and beeps are recorded, the end of the program is counted.
struct DrillFixture {
    struct Message {
        QString title;
        QString text;
    };

    DrillFixture();
    ~DrillFixture();

    QString classPath() const { return dir.filePath(QStringLiteral("Τάξη Α.txt")); }
    QString rulesPath() const { return dir.filePath(QStringLiteral("kanones.txt")); }
    // Writes the lines, CR LF after each, in Windows-1253.
    void writeClass(const QStringList& lines);
    void writeRules(const QStringList& lines);
    // A class file titled `title` of the given body rows.
    void writeLesson(const QStringList& rows, const QString& title = QStringLiteral("Τάξη δοκιμής"));

    // A new window (the old one, if any, is gone) and its start-up; when it
    // succeeds, the window is shown maximised and active.
    // `answer` is what the prompt gives: the text typed, nothing for Άκυρο.
    bool load(const std::optional<QString>& answer = QString());

    QLabel* label(const QString& name) const;
    QPushButton* button(const QString& name) const;
    // Shown as far as the window goes (the window itself may be hidden).
    bool shown(const QString& name) const;
    QString text(const QString& name) const { return label(name)->text(); }
    QColor colour(const QString& name) const;
    double points(const QString& name) const;

    // Presses a button; fails the test when the button is hidden or disabled.
    void click(const QString& buttonName);
    void answer(int position);
    // Scripts the random source so that the deal shows the given rows in
    // positions 1..9 (repeats in `draws` are redrawn) with the misspelled
    // word at `position`, then presses "ΕΠΟΜΕΝΟ".
    void deal(const QList<int>& draws, int position);
    // The rows 1..9 in order, misspelled at `position`.
    void deal(int position);

    QTemporaryDir dir;
    SkriptoTyxaia tyxaia;
    Katastash k{tyxaia};
    std::optional<QString> orio;
    QList<Message> prompts;
    QList<Message> messages;
    int beeps = 0;
    // When set, the window's sound after a wrong answer instead of counting beeps.
    std::function<void()> hxos;
    int ends = 0;
    // The window's clock, in milliseconds; it moves only when a test moves it.
    qint64 nyn = 0;
    QPointer<Form2> form;
};

// Body rows "σωστήN,λάθοςN,rule," for N = 1..count.
QStringList rows(int count, const QString& rule = QStringLiteral("0"));
