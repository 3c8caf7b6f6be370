/*
 * Checks the text of a line edit as it is typed against what the lesson's current encoding can
 * hold, and shows why a text was refused. validate leaves the reason in logos_, and the
 * inputRejected handler, which runs after it, turns that into a sentence for the tooltip.
 */
#include "EpikyrwshPediou.h"

#include <QLineEdit>
#include <QToolTip>

EpikyrwshPediou::EpikyrwshPediou(std::function<KwdikopoihshEggrafhs()> kwd, bool kommaEpitrepetai, QObject* parent)
    : QValidator(parent), kwd_(std::move(kwd)), kommaEpitrepetai_(kommaEpitrepetai)
{
}

QValidator::State EpikyrwshPediou::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    const QString giati =
        giatiOxiPedio(input.normalized(QString::NormalizationForm_C), kwd_(), kommaEpitrepetai_);
    if (giati.isEmpty())
        return Acceptable;
    // Kept through a const method, hence the mutable field; an accepted text leaves the previous
    // reason in place.
    logos_ = giati;
    return Invalid;
}

QString logosMeOdhgia(const QString& logos)
{
    QString s = logos;
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    if (logos.contains(QStringLiteral("UTF-8")))
        s += QStringLiteral(" (Αρχείο › Αποθήκευση σε UTF-8)");
    return s + u'.';
}

void syndeseEpikyrwsh(QLineEdit* pedio, EpikyrwshPediou* epikyrwsh)
{
    pedio->setValidator(epikyrwsh);
    QObject::connect(pedio, &QLineEdit::inputRejected, pedio, [pedio, epikyrwsh] {
        const QString logos = logosMeOdhgia(epikyrwsh->logos());
        pedio->setToolTip(logos);
        QToolTip::showText(pedio->mapToGlobal(QPoint(0, pedio->height())), logos, pedio);
    });
    QObject::connect(pedio, &QLineEdit::textEdited, pedio, [pedio] { pedio->setToolTip(QString()); });
}
