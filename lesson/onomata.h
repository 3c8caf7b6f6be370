#pragma once

#include <QDir>
#include <QRegularExpression>
#include <QString>

// The names the program looks for: the class files, "Τάξη*.txt", and the
// rules file beside them. Names are matched as the system's own file dialogs
// match them: without regard to case on Windows, exactly elsewhere.
inline const QString kMotivoTajhs = QStringLiteral("Τάξη*.txt");
inline const QString kOnomaKanonvn = QStringLiteral("kanones.txt");

#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kPezaKefalaiaOnomatwn = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kPezaKefalaiaOnomatwn = Qt::CaseSensitive;
#endif

// QDir's filter for the class files of a folder, by that rule.
inline QDir::Filters filtroTajewn()
{
    return kPezaKefalaiaOnomatwn == Qt::CaseSensitive ? QDir::Files | QDir::CaseSensitive : QDir::Files;
}

// Whether a file name is one the class chooser lists.
inline bool onomaTajhs(const QString& onoma)
{
    static const QRegularExpression motivo = QRegularExpression::fromWildcard(kMotivoTajhs, kPezaKefalaiaOnomatwn);
    return motivo.match(onoma).hasMatch();
}
