#pragma once

// Reading and writing the lesson files the editor tests start from.
#include "skripto.h"

#include <QFile>
#include <QString>
#include <QtTest>

inline QByteArray periexomeno(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes text as a teacher's editor saves it: in Windows-1253.
inline void grapse(const QString& path, const QString& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(toWindows1253(text));
}
