// "Εκτύπωση…": the lesson on paper, as a PDF the teacher prints.
#include "Epimeleia.h"

#include "Ektypwsh.h"
#include "eggrafh.h"
#include "katastash.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <algorithm>

// Writes the lesson as a PDF, either its list of words or a worksheet of drawn questions, and
// hands the file over to be opened. Whatever can refuse the job comes before the question for a
// path, so a lesson too short for a worksheet never reaches it. The PDF is made in memory and
// written by seams_.grafeas, and the lesson itself is not changed.
void Epimeleia::ektypwsh()
{
    const int lejeis = mathima_.plhuos(EidosPinaka::Lejeis);
    const QString titlos = QStringLiteral("Εκτύπωση");
    if (lejeis == 0) {
        seams_.mhnyma(this, titlos, QStringLiteral("Το μάθημα δεν έχει ακόμη λέξεις για εκτύπωση."));
        return;
    }
    const auto epilogh = seams_.ektypwsh(this, lejeis);
    if (!epilogh)
        return;
    std::optional<QList<ErwthshFyllou>> erwthseis;
    if (epilogh->fyllo) {
        // The number asked for is held within 1 to 100: 0 gives 1 and 250 gives 100.
        erwthseis = moirasmaFyllou(mathima_, std::clamp(epilogh->erwthseis, 1, 100), k_.tyxaia());
        if (!erwthseis) {
            seams_.mhnyma(this, titlos, QStringLiteral("Για φύλλο εργασίας χρειάζονται τουλάχιστον 9 λέξεις· το μάθημα "
                                                       "έχει %1.")
                                            .arg(lejeis));
            return;
        }
    }
    const QString onoma = mathima_.arxeioTajhs.isEmpty() ? QStringLiteral("Νέο μάθημα")
                                                         : QFileInfo(mathima_.arxeioTajhs).completeBaseName();
    const QString protash = QDir(mathima_.fakelos)
                                .filePath(onoma + (epilogh->fyllo ? QStringLiteral(" - φύλλο εργασίας.pdf")
                                                                  : QStringLiteral(" - λέξεις.pdf")));
    QString diadromh = seams_.apouhkeyshPdf(this, protash);
    if (diadromh.isEmpty())
        return;
    // Only a last suffix of pdf in any case counts, so "a.b" becomes "a.b.pdf" and "a.PDF" stays.
    if (QFileInfo(diadromh).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        diadromh += QStringLiteral(".pdf");
    const QByteArray pdf = erwthseis ? pdfFyllou(mathima_, *erwthseis) : pdfLejewn(mathima_);
    QString error;
    // An empty pdf skips the writing and leaves error empty, hence the message's own words below.
    if (pdf.isEmpty() || !seams_.grafeas->grapse({{diadromh, pdf}}, &error)) {
        seams_.mhnyma(this, titlos, error.isEmpty() ? QStringLiteral("Το PDF δεν φτιάχτηκε.") : error);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Γράφτηκε το «%1».").arg(QDir::toNativeSeparators(diadromh)), 8000);
    seams_.anoigmaPdf(diadromh);
}
