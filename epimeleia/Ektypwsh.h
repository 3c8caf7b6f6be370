#pragma once

#include "mathima.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TyxaiaPhgh;

// Paper for the class: the lesson's word list, or a worksheet of questions
// dealt as the drill deals them, as PDF (A4, the program's fonts).

// One question of a worksheet: the nine words as the drill would show them,
// the position (1..9) of the misspelled one, its correct form and its rule.
struct ErwthshFyllou {
    std::array<QString, 9> lejeis;
    int ueshLauous = 0;
    QString swsth;
    int kanonas = 0;
};

// plhuos questions over the whole lesson, drawn by the drill's own deal from
// the random source. Nothing when the lesson has fewer than nine words.
std::optional<QList<ErwthshFyllou>> moirasmaFyllou(const Mathima& m, int plhuos, TyxaiaPhgh& tyxaia);

// The word list: correct form, misspelling and rule, in the table's order.
QByteArray pdfLejewn(const Mathima& m);
// The worksheet: the class title, a line for the pupil's name, the questions
// with a box round each word to circle; then a page of answers with the
// correct spellings and the rules.
QByteArray pdfFyllou(const Mathima& m, const QList<ErwthshFyllou>& erwthseis);
