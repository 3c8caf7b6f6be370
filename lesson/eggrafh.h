#pragma once

// Writing lesson files in the form the drill reads: Windows-1253 (or UTF-8
// with a byte-order mark, when asked), CR LF after every line.
//
// Class file: the title; the row count N; then one row a line
// "σωστή,λάθος,κανόνας,". Rules file: the count M; then three lines a rule
// (the rule, its examples, its exceptions).

#include "katastash.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

enum class KwdikopoihshEggrafhs { Windows1253, Utf8 };

// The format's limits: the row counter and a line's character position are
// signed 16-bit in the drill.
inline constexpr int kMegistesLejeis = 32766;
inline constexpr int kMegistoiKanones = 32767;
inline constexpr int kMegistoMhkosGrammhs = 32766;

// Whether the character can be written in Windows-1253, and its byte.
std::optional<unsigned char> byteWindows1253(QChar c);

// Why the text cannot stand in a field of a class file (a comma, a line
// break, a character that Windows-1253 has no byte for unless UTF-8 is
// written), in Greek; empty when it can. Rule lines and the title may hold
// commas: pass kommaEpitrepetai.
QString giatiOxiPedio(const QString& keimeno, KwdikopoihshEggrafhs kwd, bool kommaEpitrepetai = false);

// The first character of the text that Windows-1253 cannot hold, or -1.
qsizetype prwtoXwrisByte(const QString& keimeno);

// The title and the table (rows from 1, columns 1..3, as the readers fill
// them) in canonical form. Nothing, with the reason in Greek
// in error, when a text cannot be written as it is.
std::optional<QByteArray> kanonikhTajh(const QString& titlos, const PinakasKeimenwn& pinakas,
                                       KwdikopoihshEggrafhs kwd, QString* error = nullptr);
std::optional<QByteArray> kanonikoiKanones(const PinakasKeimenwn& kanones, KwdikopoihshEggrafhs kwd,
                                           QString* error = nullptr);

// One file to write: its path and its whole content.
struct EggrafhArxeiou {
    QString diadromh;
    QByteArray periexomeno;
};

// Writes files; tests replace it. Every file is written before any replaces
// its old version, and they replace them in the order given: on an error
// error says why, in Greek, and which files (the first ones) were replaced
// already, if any.
class GrafeasArxeiwn {
public:
    virtual ~GrafeasArxeiwn() = default;
    virtual bool grapse(const QList<EggrafhArxeiou>& arxeia, QString* error) = 0;
};

// The real writer: each file through QSaveFile (a temporary file beside it,
// renamed over it at the end), all written before any is renamed, so an
// error on the way leaves every old file whole.
class SaveFileGrafeas final : public GrafeasArxeiwn {
public:
    // metaMetonomasia: called with each path once its file has replaced the
    // old one (tests stop the writer there).
    explicit SaveFileGrafeas(std::function<void(const QString&)> metaMetonomasia = {});
    bool grapse(const QList<EggrafhArxeiou>& arxeia, QString* error) override;

private:
    std::function<void(const QString&)> metaMetonomasia_;
};
