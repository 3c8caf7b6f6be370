// Renders the start window to PNG files: the opening frame, and the chooser
// on lesson folders 1, 5 and 9 levels deep with names of real length, with
// long class file names, and on a folder that cannot be read.
//
//   start_shots <folder>
//
// Runs offscreen or under a real display.
#include "Form1.h"
#include "katastash.h"
#include "skripto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// Writes two pictures: the whole window at `path`, and the chooser's column at the same path with
// ".png" turned into "_chooser.png". The path must therefore contain ".png", or both would go to
// one file.
void save(QWidget* widget, const QString& path)
{
    // Handles pending layout and paint events first, so that the grab shows the state just set.
    QApplication::processEvents();
    const QPixmap shot = widget->grab();
    // The chooser's column, enlarged, beside the whole window: wherever the
    // layout's scale puts it.
    QRect column;
    // Hidden controls are left out, so the opening frame's column is the box of cmdBegin alone.
    // The boxes are in the parent's coordinates, which match the grab only for direct children of
    // the window.
    for (const char* name : {"lblEpiloghTajhs", "Drive1", "Dir1", "File1", "cmdOk", "cmdBegin"})
        if (const auto* control = widget->findChild<QWidget*>(QString::fromLatin1(name)); control && control->isVisible())
            column |= control->geometry();
    // Adds a margin of 8 pixels, cut at the window's edge: a left edge at 5 becomes -3, then 0.
    column = column.adjusted(-8, -8, 8, 8) & widget->rect();
    const QString close = QString(path).replace(QStringLiteral(".png"), QStringLiteral("_chooser.png"));
    if (!shot.save(path) || !widget->grab(column).scaled(column.size() * 3).save(close))
        out << "cannot write " << path << Qt::endl;
    else
        out << path << Qt::endl;
}

void touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        out << "usage: start_shots <folder>" << Qt::endl;
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    QTemporaryDir riza;
    const QStringList names{QStringLiteral("Σχολείο"), QStringLiteral("Εκπαιδευτικό υλικό"),
                            QStringLiteral("Ορθογραφία"), QStringLiteral("Δημοτικό 2025-26"),
                            QStringLiteral("Τμήματα"), QStringLiteral("Β΄ τάξη"), QStringLiteral("lessons"),
                            QStringLiteral("Κάρτες μαθητών"), QStringLiteral("Εβδομάδα 12")};
    QString path = riza.path();
    QStringList depths;
    for (int i = 0; i < names.size(); ++i) {
        path += u'/' + names[i];
        QDir().mkpath(path);
        QDir().mkpath(path + QStringLiteral("-src"));
        // Indexes 0, 4 and 8 are the folders 1, 5 and 9 levels down.
        if (i == 0 || i == 4 || i == 8)
            depths << path;
    }
    for (const QString& d : depths) {
        touch(d + QStringLiteral("/Τάξη Β.txt"));
        touch(d + QStringLiteral("/Τάξη Γ - επανάληψη του πρώτου τριμήνου.txt"));
        touch(d + QStringLiteral("/kanones.txt"));
    }

    SkriptoTyxaia tyxaia;
    Katastash k(tyxaia);
    // Must come before the form is built: the chooser first stands at the folder that was current
    // at start-up.
    QDir::setCurrent(depths.first());
    Form1 form(k);
    form.resize(1024, 768);
    form.show();
    save(&form, folder + QStringLiteral("/10_opening.png"));
    form.findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    for (int i = 0; i < depths.size(); ++i) {
        form.setDir1Path(depths[i]);
        // Depth is the difference in slashes from the temporary root, giving 11_depth_1,
        // 12_depth_5 and 13_depth_9.
        save(&form, folder + QStringLiteral("/1%1_depth_%2.png").arg(i + 1).arg(depths[i].count(u'/') - riza.path().count(u'/')));
    }
    const QString closed = riza.path() + QStringLiteral("/Κλειστός φάκελος");
    QDir().mkpath(closed);
    // Takes away all permissions; root can still read the folder on Unix.
    QFile::setPermissions(closed, QFileDevice::Permissions());
    form.setDir1Path(closed);
    save(&form, folder + QStringLiteral("/14_unreadable.png"));
    const QString gone = riza.path() + QStringLiteral("/Σβησμένος");
    QDir().mkpath(gone);
    // Opened once while it exists, so that the second call meets a folder that vanished after it
    // was listed.
    form.setDir1Path(gone);
    QDir(gone).removeRecursively();
    form.setDir1Path(gone);
    save(&form, folder + QStringLiteral("/15_gone.png"));
    // Gives the owner access again before `riza` goes out of scope and deletes the tree.
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return 0;
}
