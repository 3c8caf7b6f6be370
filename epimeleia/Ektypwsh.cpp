/*
 * Draws a lesson as a PDF in memory: a table of its words, or a worksheet with its answers.
 * moirasmaFyllou deals the questions first, as plain values, and pdfFyllou lays out what it is
 * given, so the same questions can be drawn again without a new deal. Both documents go through
 * Selides, which holds the writer, the painter and the running height y; drawing code asks it for
 * room, draws at y and then moves y on. telos() closes the document and has to be the last call.
 */
#include "Ektypwsh.h"

#include "controls.h"
#include "keimeno.h"
#include "moirasma.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace {

constexpr int kDpi = 300;

// Millimetres to the painter's units, which are dots at kDpi: 25.4 mm is 300 and 8 mm about 94.5.
double mm(double x)
{
    return x * kDpi / 25.4;
}

QFont grammatoseira(double points, bool bold = false)
{
    return designFont({Gramatoseira::Arial, points, bold, false});
}

QString titlosMathimatos(const Mathima& m)
{
    return m.titlos().trimmed().isEmpty() ? QStringLiteral("Ορθογραφία") : m.titlos().trimmed();
}

// A4 pages drawn top to bottom: the position on the page, a new page when
// what comes does not fit, the page's number at its foot.
class Selides {
public:
    Selides(const Mathima& m, const QString& eidos)
        : buffer_(&bytes_), titlos_(titlosMathimatos(m) + QStringLiteral(" — ") + eidos)
    {
        buffer_.open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(&buffer_);
        pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(16, 14, 16, 14),
                                        QPageLayout::Millimeter));
        pdf_->setResolution(kDpi);
        pdf_->setTitle(titlos_);
        pdf_->setCreator(QStringLiteral("Βρες το λάθος — Επιμέλεια μαθημάτων"));
        p_.begin(pdf_.get());
        platos_ = pdf_->width();
        // A4 less the margins leaves 178 by 269 mm. Content may fill the upper 261 mm; podi()
        // writes in the lowest 5, so 3 mm stay clear between them.
        ypsos_ = pdf_->height() - mm(8); // the foot's line below
    }

    QPainter& p() { return p_; }
    double platos() const { return platos_; }
    // A reference, so that drawing code moves the position itself after each block.
    double& y() { return y_; }

    // Only asks, where xwros() also turns the page. At the top of a page the answer is yes
    // whatever the height: a block taller than a page would otherwise ask for new pages without
    // end.
    bool xwra(double h) const { return y_ + h <= ypsos_ || y_ == 0; }
    // Room for h more on this page, or a new one.
    void xwros(double h)
    {
        if (y_ + h > ypsos_ && y_ > 0)
            neaSelida();
    }
    void neaSelida()
    {
        // The foot goes first: after newPage() the painter draws on the next page, and this one
        // can no longer be reached.
        podi();
        pdf_->newPage();
        y_ = 0;
    }
    QByteArray telos()
    {
        // The last page gets its foot here, as no neaSelida() follows it. Ending the painter
        // completes the PDF in the buffer, so the bytes are taken only after that.
        podi();
        p_.end();
        buffer_.close();
        return bytes_;
    }

    // Text in a box of the page's width from y, wrapped; y moves below it.
    void keimeno(const QString& s, const QFont& f, double katw = mm(2), double eisodos = 0)
    {
        p_.setFont(f);
        // Measured in a box of practically endless height, so that only the width wraps the text.
        // The whole block then moves to a new page if it does not fit; it is not split between
        // two.
        const QRectF plaisio(eisodos, 0, platos_ - eisodos, 1e6);
        const QRectF xreiazetai = p_.boundingRect(plaisio, Qt::TextWordWrap | Qt::AlignLeft, s);
        xwros(xreiazetai.height());
        p_.drawText(QRectF(eisodos, y_, platos_ - eisodos, xreiazetai.height() + 1), Qt::TextWordWrap | Qt::AlignLeft,
                    s);
        y_ += xreiazetai.height() + katw;
    }

private:
    void podi()
    {
        // Counted up before drawing, so the first page is 1. The save and restore around the foot
        // keep its small grey type from leaking into the text that follows.
        ++selida_;
        p_.save();
        p_.setFont(grammatoseira(8));
        p_.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF podi(0, pdf_->height() - mm(5), platos_, mm(5));
        p_.drawText(podi, Qt::AlignLeft | Qt::AlignBottom, titlos_);
        p_.drawText(podi, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Σελίδα %1").arg(selida_));
        p_.restore();
    }

    // The order matters: members are destroyed from the last to the first, so the painter goes
    // before its writer, the writer before the buffer and the buffer before the bytes it fills.
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter p_;
    QString titlos_;
    double platos_ = 0;
    double ypsos_ = 0;
    double y_ = 0;
    int selida_ = 0;
};

// The heading of a document: the class title big, a line under it.
void kefalida(Selides& s, const QString& titlos, const QString& ypotitlos)
{
    s.keimeno(titlos, grammatoseira(18, true), mm(1));
    s.keimeno(ypotitlos, grammatoseira(11), mm(3));
}

// Sets the font, made smaller until the text fits the width (down to 7 pt).
void xwraei(QPainter& p, const QString& s, QFont f, double platos)
{
    p.setFont(f);
    // Half a point at a time: 11, 10.5, 10 and so on. At 7 pt it stops even if the text is still
    // too wide, so a caller that must stay inside the width has to cut the text itself.
    while (f.pointSizeF() > 7 && p.fontMetrics().horizontalAdvance(s) > platos) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        p.setFont(f);
    }
}

QString kanonas(const Mathima& m, int n)
{
    if (n <= 0)
        return QStringLiteral("χωρίς κανόνα");
    // Rules count from 1, so with 5 rules number 7 is named as lacking rather than looked up.
    // simplified() below brings a rule of several lines onto one.
    if (n > m.plhuos(EidosPinaka::Kanones))
        return QStringLiteral("κανόνας %1 (δεν υπάρχει στους κανόνες του φακέλου)").arg(n);
    return QStringLiteral("κανόνας %1: %2").arg(n).arg(m.pedio(EidosPinaka::Kanones, n, 1).simplified());
}

} // namespace

std::optional<QList<ErwthshFyllou>> moirasmaFyllou(const Mathima& m, int plhuos, TyxaiaPhgh& tyxaia)
{
    Katastash k(tyxaia);
    // The deal works on a Katastash of its own, filled from the lesson, which stays as it is.
    // Grammh is one past the last word: 31 for 30 words.
    k.Pinakas = m.pinakas(EidosPinaka::Lejeis);
    k.Grammh = m.plhuos(EidosPinaka::Lejeis) + 1;
    if (oloklhromenesGrammes(k) < 9)
        return std::nullopt;
    QList<ErwthshFyllou> erwthseis;
    for (int i = 0; i < plhuos; ++i) {
        // All or nothing: one failed deal gives up the whole sheet rather than return fewer
        // questions than asked. The same k serves each round, so its results are copied out before
        // the next deal.
        if (!KlhrwshErwthshs(k))
            return std::nullopt;
        ErwthshFyllou e;
        e.lejeis = LejeisErwthshs(k);
        e.ueshLauous = k.UeshLauous;
        e.swsth = k.SosthLejh;
        e.kanonas = k.AriumosKanona;
        erwthseis.append(e);
    }
    return erwthseis;
}

QByteArray pdfLejewn(const Mathima& m)
{
    Selides s(m, QStringLiteral("κατάλογος λέξεων"));
    QPainter& p = s.p();
    const int n = m.plhuos(EidosPinaka::Lejeis);
    kefalida(s, titlosMathimatos(m),
             QStringLiteral("Κατάλογος λέξεων: %1, με τη λάθος γραφή και τον κανόνα της καθεμίας")
                 .arg(n == 1 ? QStringLiteral("1 λέξη") : QStringLiteral("%1 λέξεις").arg(n)));
    const double W = s.platos();
    // Five edges for four columns, as parts of the width: 7% for the number, 25% for each spelling
    // and 43% for the rule.
    const double sthles[] = {0, W * 0.07, W * 0.32, W * 0.57, W};
    const char* const kefalides[] = {"", "Σωστή γραφή", "Λάθος γραφή", "Κανόνας"};
    const double h = mm(7.5);
    const QFont kanoniki = grammatoseira(11);
    const QFont entonh = grammatoseira(10.5, true);
    auto grammh = [&](const QStringList& kelia, const QFont& f, bool fonto) {
        s.xwros(h);
        if (fonto)
            p.fillRect(QRectF(0, s.y(), W, h), QColor(0xEE, 0xEE, 0xEE));
        p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), mm(0.2)));
        p.drawLine(QPointF(0, s.y() + h), QPointF(W, s.y() + h));
        p.setPen(Qt::black);
        for (int c = 0; c < 4; ++c) {
            // A millimetre is kept free at each side of the cell.
            const double pl = sthles[c + 1] - sthles[c] - mm(2);
            // The words made smaller to fit; the rule's text cut short instead.
            if (c == 3)
                p.setFont(grammatoseira(9.5, f.bold()));
            else
                xwraei(p, kelia.at(c), f, pl);
            const QRectF keli(sthles[c] + mm(1), s.y(), pl, h);
            // The last guard on the width: a word still too wide at 7 pt ends in an ellipsis, as a
            // long rule does.
            p.drawText(keli, Qt::AlignVCenter | (c == 0 ? Qt::AlignRight : Qt::AlignLeft),
                       p.fontMetrics().elidedText(kelia.at(c), Qt::ElideRight, static_cast<int>(pl)));
        }
        s.y() += h;
    };
    auto kefalidaPinaka = [&] {
        grammh({QStringLiteral("α/α"), QString::fromUtf8(kefalides[1]), QString::fromUtf8(kefalides[2]),
                QString::fromUtf8(kefalides[3])},
               entonh, true);
    };
    kefalidaPinaka();
    for (int r = 1; r <= n; ++r) {
        // Asked before grammh, whose own xwros() would turn the page too, but without drawing the
        // table's header on the new one.
        if (!s.xwra(h)) {
            s.neaSelida();
            kefalidaPinaka(); // the header again at the top of each page
        }
        // A rule number of zero or less prints a dash. One past the folder's rules keeps its
        // number, so 7 with 5 rules reads "7 · δεν υπάρχει".
        const int k = numberFromText(m.pedio(EidosPinaka::Lejeis, r, 3));
        grammh({QString::number(r), m.pedio(EidosPinaka::Lejeis, r, 1), m.pedio(EidosPinaka::Lejeis, r, 2),
                k > 0 ? QStringLiteral("%1 · %2").arg(k).arg(k <= m.plhuos(EidosPinaka::Kanones)
                                                                  ? m.pedio(EidosPinaka::Kanones, k, 1).simplified()
                                                                  : QStringLiteral("δεν υπάρχει"))
                      : QStringLiteral("—")},
               kanoniki, false);
    }
    return s.telos();
}

QByteArray pdfFyllou(const Mathima& m, const QList<ErwthshFyllou>& erwthseis)
{
    Selides s(m, QStringLiteral("φύλλο εργασίας"));
    QPainter& p = s.p();
    const double W = s.platos();
    kefalida(s, titlosMathimatos(m), QStringLiteral("Φύλλο εργασίας: βρες το λάθος"));
    // The pupil's name and the date, on lines to write on.
    {
        p.setFont(grammatoseira(12));
        const double h = mm(9);
        p.drawText(QRectF(0, s.y(), W * 0.6, h), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Όνομα:"));
        p.drawText(QRectF(W * 0.64, s.y(), W * 0.36, h), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Ημερομηνία:"));
        p.setPen(QPen(Qt::black, mm(0.25)));
        p.drawLine(QPointF(mm(17), s.y() + h), QPointF(W * 0.6, s.y() + h));
        p.drawLine(QPointF(W * 0.64 + mm(27), s.y() + h), QPointF(W, s.y() + h));
        s.y() += h + mm(5);
    }
    s.keimeno(QStringLiteral("Σε κάθε ερώτηση μία από τις εννέα λέξεις είναι γραμμένη λάθος. Κύκλωσε τη λάθος λέξη."),
              grammatoseira(12), mm(5));

    const double kena = mm(4);
    // Three boxes and the two gaps between them fill the width: (178 - 8) / 3, about 56.7 mm each.
    const double kouti = (W - 2 * kena) / 3;
    const double ypsosKoutiou = mm(13);
    // The title's 8 mm, three rows of 13, two gaps of 3 and 7 mm below make 60 mm. Room is asked
    // for the whole of it, so a question is not split, and a page without a heading takes four.
    // The steps of y in the loop must add up to the same.
    const double ypsosErwthshs = mm(8) + 3 * ypsosKoutiou + 2 * mm(3) + mm(7);
    for (int i = 0; i < erwthseis.size(); ++i) {
        s.xwros(ypsosErwthshs);
        p.setFont(grammatoseira(12, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, s.y(), W, mm(7)), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ερώτηση %1").arg(i + 1));
        s.y() += mm(8);
        for (int thesh = 0; thesh < 9; ++thesh) {
            // Positions run row by row: thesh 5 is the third box of the second row, and it is
            // printed as 6.
            const QRectF r((thesh % 3) * (kouti + kena), s.y() + (thesh / 3) * (ypsosKoutiou + mm(3)), kouti,
                           ypsosKoutiou);
            p.setPen(QPen(QColor(0x44, 0x44, 0x44), mm(0.3)));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, mm(2.5), mm(2.5));
            p.setPen(QColor(0x66, 0x66, 0x66));
            p.setFont(grammatoseira(9));
            p.drawText(r.adjusted(mm(2), mm(1), 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(thesh + 1));
            p.setPen(Qt::black);
            const QString& lejh = erwthseis.at(i).lejeis[thesh];
            xwraei(p, lejh, grammatoseira(16), kouti - mm(10));
            p.drawText(r, Qt::AlignCenter, lejh);
        }
        s.y() += 3 * ypsosKoutiou + 2 * mm(3) + mm(7);
    }

    // The answers, on a page of their own.
    s.neaSelida();
    kefalida(s, titlosMathimatos(m), QStringLiteral("Απαντήσεις"));
    const QFont kanoniki = grammatoseira(11);
    for (int i = 0; i < erwthseis.size(); ++i) {
        const ErwthshFyllou& e = erwthseis.at(i);
        // ueshLauous counts from 1 and the array from 0, so position 9 reads lejeis[8]. It has to
        // be within 1..9 here.
        s.keimeno(QStringLiteral("%1. λάθος: «%2» (λέξη %3) — σωστά: «%4»")
                      .arg(i + 1)
                      .arg(e.lejeis[e.ueshLauous - 1])
                      .arg(e.ueshLauous)
                      .arg(e.swsth),
                  grammatoseira(11, true), mm(0.8));
        s.keimeno(kanonas(m, e.kanonas), kanoniki, mm(3), mm(6));
    }
    return s.telos();
}
