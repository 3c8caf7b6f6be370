#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The names the program looks for: the class files, "Τάξη*.txt", and the
// rules file beside them.
inline const QString kMotivoTajhs = QStringLiteral("Τάξη*.txt");
inline const QString kOnomaKanonvn = QStringLiteral("kanones.txt");

// ".txt" is matched as the system's own file dialogs match names: without
// regard to case on Windows, exactly elsewhere.
#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kPezaKefalaiaOnomatwn = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kPezaKefalaiaOnomatwn = Qt::CaseSensitive;
#endif

// A name as it is matched and shown: composed (NFC). macOS and some copy
// tools write accents as separate combining characters.
QString onomaGiaEmfanish(const QString& onoma);

// Small letters without accents, the way a reader tells letters apart.
QString xwrisTonous(const QString& s);

// Whether a file name is one the class chooser lists: "Τάξη", any text,
// ".txt", after NFC. "Τάξη" may differ by case and accents on every system
// ("ΤΑΞΗ Β.txt": Greek capitals carry no accents).
bool onomaTajhs(const QString& onoma);

// The class files of a folder as the system names them (to open them),
// in the order of their names as shown.
QStringList tajeisFakelou(const QDir& fakelos);

// The class a lesson's title names, as the letter of its file name: "Γ" for
// "Ορθογραφία Γ΄ Δημοτικού", "ΣΤ" for "Στ΄ τάξη"; empty when it names none.
QString tajhTitlou(const QString& titlos);
