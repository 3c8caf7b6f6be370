#pragma once

#include "Form2.h"
#include "katastash.h"
#include "skripto.h"

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <memory>

// A drill window on lesson files of a test's own, with every seam scripted:
// the prompt answers `orio`, messages and beeps are recorded.
struct DrillHarness {
    struct Message {
        QString title;
        QString text;
    };

    explicit DrillHarness(const QString& classPath, const QString& rulesPath, const QString& orio = QString());

    bool load();
    QPushButton* button(const char* name) const;
    QString labelText(const char* name) const;
    bool shown(const char* name) const;
    // Presses "ΕΠΟΜΕΝΟ" and returns the position of the misspelled word.
    int deal();
    void answer(int position);

    SkriptoTyxaia tyxaia;
    Katastash k{tyxaia};
    QList<Message> messages;
    int beeps = 0;
    int ends = 0;
    std::unique_ptr<Form2> form;
};

// Writes bytes to a file, creating it.
void writeFile(const QString& path, const QByteArray& bytes);
