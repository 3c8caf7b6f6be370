#pragma once

#include "EpimeleiaSeams.h"

#include <optional>

class QWidget;

// "Εκτύπωση…": the word list or a worksheet of N questions. Nothing for
// Cancel. lejeis: the lesson's words; a worksheet needs nine.
std::optional<EpimeleiaSeams::Ektypwsh> dialogosEktypwshs(QWidget* parent, int lejeis);

// Where the PDF goes (Qt's own dialog, in Greek); empty for Cancel.
QString dialogosPdf(QWidget* parent, const QString& protash);
