#pragma once

#include "eggrafh.h"

#include <QValidator>

#include <functional>

class QLineEdit;

// Refuses, as it is typed, what a lesson file cannot hold; the reason of the
// last refusal is kept for a tooltip.
class EpikyrwshPediou : public QValidator {
    Q_OBJECT

public:
    EpikyrwshPediou(std::function<KwdikopoihshEggrafhs()> kwd, bool kommaEpitrepetai, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    QString logos() const { return logos_; }

private:
    std::function<KwdikopoihshEggrafhs()> kwd_;
    bool kommaEpitrepetai_;
    mutable QString logos_;
};

// Gives the line edit the validator and shows the reason beside it whenever
// a character is refused.
void syndeseEpikyrwsh(QLineEdit* pedio, EpikyrwshPediou* epikyrwsh);

// The reason shown for a refusal, with where UTF-8 is chosen when that helps.
QString logosMeOdhgia(const QString& logos);
