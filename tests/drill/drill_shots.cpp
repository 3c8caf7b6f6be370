// Renders the drill window in its main states, and its prompt and messages,
// to PNG files, and lists every text that does not fit its box: on screen,
// and every word and rule of the lesson in the label that would show it.
//
//   drill_shots <folder> [class file]
//
// Without a class file it uses the sample lesson "Τάξη Β.txt" from lessons/
// when it is there, else a small lesson of its own; kanones.txt comes from
// the class file's folder. Runs offscreen or under a real display.
#include "EmphasisLabel.h"
#include "Form2.h"
#include "diafora.h"
#include "katastash.h"
#include "skripto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <random>

namespace {

QTextStream out(stdout);

void save(QWidget* widget, const QString& path)
{
    QApplication::processEvents();
    if (!widget->grab().save(path))
        out << "cannot write " << path << Qt::endl;
    else
        out << path << Qt::endl;
}

// Whether a text, wrapped at word boundaries, fits the label's box at the
// given size; if not, says so.
bool fits(const QLabel* label, const QString& text, double points, const QString& where)
{
    if (text.isEmpty() || text.size() > 2000)
        return true;
    // A label that fits its words draws a long one smaller, or elided.
    if (const auto* fitting = qobject_cast<const EmphasisLabel*>(label); fitting && points == label->font().pointSizeF()) {
        const EmphasisLabel::Drawn drawn = fitting->drawnAs(text);
        if (drawn.elided) {
            out << where << ": elided: " << label->objectName() << " at " << drawn.font.pointSizeF() << " pt \"" << text
                << "\" as \"" << drawn.text << "\"" << Qt::endl;
            return false;
        }
        if (drawn.font.pointSizeF() != points) {
            out << where << ": smaller: " << label->objectName() << " at " << drawn.font.pointSizeF() << " pt \""
                << text << "\"" << Qt::endl;
            return true;
        }
    }
    QFont font = label->font();
    font.setPointSizeF(points);
    const QRect box = label->contentsRect();
    const QRect needed = QFontMetrics(font).boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, text);
    if (needed.height() <= box.height() && needed.width() <= box.width())
        return true;
    out << where << ": cut off: " << label->objectName() << " at " << points << " pt \"" << text << "\" needs "
        << needed.width() << "x" << needed.height() << " in " << box.width() << "x" << box.height() << Qt::endl;
    return false;
}

// Whether emphasising the mistake (bold letters are wider) makes a correct
// spelling need more room than its box, or than its plain text already needs.
bool emphasisFits(const EmphasisLabel* label, const QString& text, const TextRanges& ranges, const QString& where)
{
    if (label->drawnAs(text).font != label->font())
        return true; // drawn smaller: the emphasis falls back as the plain text does
    const QSize plain = label->neededSize(text, {});
    const QSize needed = label->neededSize(text, ranges);
    const QRect box = label->textRect();
    if (needed.width() <= std::max(box.width(), plain.width()) && needed.height() <= std::max(box.height(), plain.height()))
        return true;
    out << where << ": cut off: " << label->objectName() << " emphasised \"" << text << "\" needs " << needed.width()
        << "x" << needed.height() << " in " << box.width() << "x" << box.height() << Qt::endl;
    return false;
}

// Labels whose wrapped text runs out of their box, buttons whose text is
// wider than the button.
void listCutTexts(const QWidget* form, const QString& state)
{
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(form))
            continue;
        fits(label, label->text(), label->font().pointSizeF(), state);
        if (const auto* emphasis = qobject_cast<const EmphasisLabel*>(label))
            emphasisFits(emphasis, emphasis->text(), emphasis->emphasis(), state);
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(form))
            continue;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + margin;
        if (needed > button->width())
            out << state << ": cut off: " << button->objectName() << " \"" << button->text() << "\" needs "
                << needed << " in " << button->width() << Qt::endl;
    }
}

void writeOwnLesson(const QString& folder)
{
    QFile tajh(folder + QStringLiteral("/Τάξη Β.txt"));
    tajh.open(QIODevice::WriteOnly);
    QString text = QStringLiteral("Ορθογραφία Β΄ Δημοτικού\r\n12\r\n");
    const char* words[][2] = {{"δρόμος", "δρόμως"}, {"φίλος", "φίλως"}, {"σπίτι", "σπήτι"}, {"παιδί", "πεδί"},
                              {"φωνή", "φονή"}, {"αυλή", "αβλή"}, {"χορεύω", "χορέβω"}, {"ποτίζω", "ποτήζω"},
                              {"καρδιά", "καρδειά"}, {"ουρανός", "ουρανώς"}, {"μαθαίνω", "μαθένω"},
                              {"κλειδώνω", "κλειδόνω"}};
    for (const auto& w : words)
        text += QString::fromUtf8(w[0]) + u',' + QString::fromUtf8(w[1]) + QStringLiteral(",1,\r\n");
    // Written as UTF-8, which the reader accepts too.
    tajh.write(text.toUtf8());
    QFile kanones(folder + QStringLiteral("/kanones.txt"));
    kanones.open(QIODevice::WriteOnly);
    kanones.write(QStringLiteral("1\r\nΤα ουσιαστικά που τελειώνουν σε -ος γράφονται με όμικρον (ο): ο δρόμος, "
                                 "το δάσος.\r\nο δρόμος, ο ουρανός, ο φίλος, ο ήλιος, ο κήπος, το δάσος\r\nτο φως\r\n")
                      .toUtf8());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: drill_shots <folder> [class file]" << Qt::endl;
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    QTemporaryDir own;
    QString tajh = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VRES_SOURCE_DIR "/lessons/Τάξη Β.txt");
    if (argc < 3 && !QFile::exists(tajh)) {
        writeOwnLesson(own.path());
        tajh = own.path() + QStringLiteral("/Τάξη Β.txt");
    }

    // A fixed sequence, so that every run shows the same questions.
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    QList<double> values;
    for (int i = 0; i < 100000; ++i)
        values << uniform(generator);
    SkriptoTyxaia tyxaia(values);
    Katastash k(tyxaia);
    k.ArxeioTajhs = tajh;
    k.ArxeioKanonvn = QFileInfo(tajh).absolutePath() + QStringLiteral("/kanones.txt");

    int messages = 0;
    DrillSeams seams;
    seams.erwthshOriou = [&](QWidget* parent, const QString& prompt, const QString& title) {
        const auto dialog = makeLimitPrompt(parent, prompt, title);
        dialog->show();
        save(dialog.get(), folder + QStringLiteral("/00_prompt.png"));
        return QString();
    };
    seams.mhnyma = [&](QWidget* parent, const QString& title, const QString& text) {
        const auto box = makeMessageBox(parent, title, text);
        box->show();
        save(box.get(), folder + QStringLiteral("/00_message_%1.png").arg(++messages));
    };
    seams.hxos = [] {};
    seams.telos = [] {};

    // The messages, shown as the start-up would show them.
    seams.mhnyma(nullptr, QStringLiteral("ΕΡΕΥΝΑ ΛΕΞΙΚΟΥ"),
                 QStringLiteral("Η λέξη που έδωσες δεν υπάρχει. Φόρτωσα όλες τις λέξεις της τάξης!"));
    seams.mhnyma(nullptr, QStringLiteral("ΚΑΝΟΝΕΣ"),
                 QStringLiteral("Δεν βρήκα το αρχείο των κανόνων «kanones.txt» στον φάκελο της τάξης. "
                                "Η εξάσκηση θα γίνει χωρίς κανόνες."));
    seams.mhnyma(nullptr, QStringLiteral("ΚΑΝΟΝΕΣ"),
                 QStringLiteral("Δεν μπόρεσα να διαβάσω το αρχείο των κανόνων «kanones.txt» στον φάκελο της τάξης: "
                                "δεν είναι κανονικό αρχείο αλλά σωλήνας (FIFO). Η εξάσκηση θα γίνει χωρίς κανόνες."));
    seams.mhnyma(nullptr, QStringLiteral("ΣΦΑΛΜΑ ΑΡΧΕΙΟΥ"),
                 QStringLiteral("Δεν μπόρεσα να ανοίξω το αρχείο της τάξης:\n/home/δάσκαλος/Μαθήματα/Τάξη Γ.txt\n"
                                "Είναι πολύ μεγάλο για αρχείο μαθήματος: 2,0 GB, ενώ το όριο είναι 16,0 MB."));

    Form2 form(k, seams);
    if (!form.Form_Load()) {
        out << "the lesson did not load" << Qt::endl;
        return 1;
    }
    form.resize(1024, 768);
    form.show();

    // Every word and rule of the lesson, in the label that would show it.
    const auto* lejh = form.findChild<QLabel*>(QStringLiteral("Lejh_0"));
    const auto* swsth = form.findChild<EmphasisLabel*>(QStringLiteral("lblLauosLejh_0"));
    int cut = 0;
    for (int r = 1; r < k.Grammh; ++r) {
        const QString where = QStringLiteral("row %1").arg(r);
        cut += !fits(lejh, k.Pinakas[r][1], lejh->font().pointSizeF(), where);
        cut += !fits(lejh, k.Pinakas[r][2], lejh->font().pointSizeF(), where);
        cut += !fits(swsth, k.Pinakas[r][1], swsth->font().pointSizeF(), where);
        cut += !emphasisFits(swsth, k.Pinakas[r][1], DiaforesLejhs(k.Pinakas[r][1], k.Pinakas[r][2]), where);
    }
    const auto* kanonas = form.findChild<QLabel*>(QStringLiteral("lblKanonas"));
    const auto* paradeigma = form.findChild<QLabel*>(QStringLiteral("lblParadeigma"));
    const auto* ejairesh = form.findChild<QLabel*>(QStringLiteral("lblEjairesh"));
    for (int r = 1; r < k.PinakasKanonvn.size(); ++r) {
        const QString where = QStringLiteral("rule %1").arg(r);
        const GrammhPinaka& row = k.PinakasKanonvn[r];
        cut += !fits(kanonas, row[1], row[1].size() <= 112 ? 14 : 12, where);
        cut += !fits(paradeigma, row[2], paradeigma->font().pointSizeF(), where);
        cut += !fits(ejairesh, row[3], row[3].size() < 30 ? 18 : (row[3].size() >= 60 ? 12 : 14), where);
    }
    out << (k.Grammh - 1) << " words and " << (k.PinakasKanonvn.size() - 1) << " rules checked, " << cut
        << " cut off" << Qt::endl;

    const auto shot = [&](const QString& name) {
        save(&form, folder + u'/' + name + QStringLiteral(".png"));
        listCutTexts(&form, name);
    };
    auto* next = form.findChild<QPushButton*>(QStringLiteral("cmdLista"));
    const auto press = [&](int n) { form.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n))->click(); };

    shot(QStringLiteral("01_fresh"));
    next->click();
    shot(QStringLiteral("02_waiting"));
    press(k.UeshLauous);
    shot(QStringLiteral("03_right"));
    // A wrong answer on a word with a rule opens the panel (a lesson without
    // rule numbers shows a wrong answer without it).
    int deals = 0;
    do {
        next->click();
    } while (k.AriumosKanona == 0 && ++deals < 1000);
    press(k.UeshLauous % 9 + 1);
    shot(QStringLiteral("04_wrong_panel"));

    // The panel with the longest rule and with the longest exceptions.
    int longestRule = 0;
    int longestExceptions = 0;
    for (int r = 1; r < k.PinakasKanonvn.size(); ++r) {
        if (k.PinakasKanonvn[r][1].size() > k.PinakasKanonvn.value(longestRule)[1].size())
            longestRule = r;
        if (k.PinakasKanonvn[r][3].size() > k.PinakasKanonvn.value(longestExceptions)[3].size())
            longestExceptions = r;
    }
    for (const auto& [rule, name] : {std::pair{longestRule, QStringLiteral("05_longest_rule")},
                                     std::pair{longestExceptions, QStringLiteral("06_longest_exceptions")}}) {
        if (rule == 0)
            continue;
        next->click();
        // The misspelled word's rule, as the deal would have set it.
        k.AriumosKanona = rule;
        press(k.UeshLauous % 9 + 1);
        shot(name);
    }
    return 0;
}
