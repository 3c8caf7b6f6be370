#pragma once

#include "katastash.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A random source that gives the values it is told, then keeps giving the
// last one; it counts its seedings.
class SkriptoTyxaia final : public TyxaiaPhgh {
public:
    SkriptoTyxaia() = default;
    explicit SkriptoTyxaia(QList<double> times) : times_(std::move(times)) {}

    void spora() override { ++sporeis; }
    double epomenh() override;
    void prosthese(const QList<double>& times) { times_.append(times); }

    int sporeis = 0;
    int dothhkan = 0;

private:
    QList<double> times_;
    double teleytaia_ = 0.0;
};

// The value r whose floor(r * n) + 1 is row (1..n): the middle of its interval.
double giaGrammh(int row, int n);

// Lesson-file text joined with CR LF, each line ended.
QString crlf(const QStringList& lines);

// A class body of `count` rows "σωστήN,λάθοςN,rule," one per line.
QStringList ekfonhsh(int count, int rule = 0);

// Windows-1253 bytes of a text, as a teacher's editor saves a lesson; a
// character the code page does not hold stops the test program.
QByteArray toWindows1253(const QString& text);
