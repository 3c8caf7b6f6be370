#pragma once

// What the checks of the class file and of the rules file share: quoting for
// a report line, the shapes of numbers, the encoding and character checks.

#include "analysh.h"
#include "keimeno.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace analysh {

// What a rule-number field holds.
enum class MorfhKanona { Kenos, Akeraios, MeKeimeno, OxiAriumos };

struct Syllogh {
    QList<Problhma>& lista;
    void operator()(int grammh, Barythta b, EidosProblhmatos e, const QString& keimeno) const
    {
        lista.append(Problhma{grammh, b, e, keimeno});
    }
};

// Quoted for a report line; long texts are cut so that one problem stays one
// line, and control characters are shown by their symbols ("␀"), not sent to
// the terminal.
QString eis(const QString& s);

// Empty or only blanks.
bool kenh(const QString& s);

// A whole number and nothing else, blanks around it allowed.
bool akeraios(const QString& s);

// Whether numberFromText finds a number at the start (it skips spaces and tabs anywhere).
bool arxizeiMeAriumo(const QString& s);

MorfhKanona morfhKanona(const QString& s);

// The encoding and the line ends, told as information; line ends that were
// converted to CR LF twice are a warning.
void kvdikopoihshKaiTelh(const QByteArray& bytes, const LessonText& lt, QStringList& plhrofories, const Syllogh& add);

// Characters the drill shows as "�": bytes undefined in Windows-1253, or not
// valid in the UTF form the file was read in. barythta(line) says how much
// that matters on the line. True when the file reads as garbage whole.
bool elegxosXarakthrwn(const QByteArray& bytes, const LessonText& lt, const QStringList& lines,
                       const std::function<Barythta(int)>& barythta, const Syllogh& add);

// In line order, whole-file problems last.
void taxinomhsh(QList<Problhma>& lista);

// "1 κανόνα", "3 κανόνες".
QString plhuos(int n, const char* enikos, const char* plhuyntikos);

// A size in points as the report writes it: "14,25".
QString stigmes(double points);

} // namespace analysh
