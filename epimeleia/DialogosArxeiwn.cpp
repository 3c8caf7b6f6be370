#include "DialogosArxeiwn.h"

#include "onomata.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

void FiltroTajewn::setEnergo(bool energo)
{
    if (energo == energo_)
        return;
    energo_ = energo;
    invalidateFilter();
}

bool FiltroTajewn::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    if (!energo_)
        return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files)
        return true;
    const QModelIndex i = files->index(row, 0, parent);
    return files->isDir(i) || onomaTajhs(files->fileName(i));
}

QString filtroTajewnOnoma()
{
    // The pattern in the parentheses is what Qt's own filter sees; the proxy
    // narrows it to the class files.
    return QStringLiteral("Αρχεία τάξεων (*.txt)");
}

QFileDialog* dialogosArxeiwn(QWidget* parent, EidosDialogou eidos, const QString& arxh)
{
    const bool apouhkeysh = eidos == EidosDialogou::ApouhkeyshWs;
    const QString fakelos = apouhkeysh ? QFileInfo(arxh).absolutePath() : arxh;
    QString titlos = QStringLiteral("Άνοιγμα μαθήματος");
    if (apouhkeysh)
        titlos = QStringLiteral("Αποθήκευση μαθήματος ως");
    else if (eidos == EidosDialogou::Fakelos)
        titlos = QStringLiteral("Ο φάκελος του νέου μαθήματος");
    auto* d = new QFileDialog(parent, titlos, fakelos);
    // Qt's own dialog, so that its texts can be set; the desktop's may be English.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Φάκελος:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Τύπος αρχείων:"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));
    switch (eidos) {
    case EidosDialogou::Fakelos:
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        d->setLabelText(QFileDialog::Accept, QStringLiteral("Επιλογή"));
        d->setLabelText(QFileDialog::FileName, QStringLiteral("Φάκελος:"));
        return d;
    case EidosDialogou::Anoigma:
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setLabelText(QFileDialog::Accept, QStringLiteral("Άνοιγμα"));
        break;
    case EidosDialogou::ApouhkeyshWs:
        d->setFileMode(QFileDialog::AnyFile);
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setDefaultSuffix(QStringLiteral("txt"));
        d->setLabelText(QFileDialog::Accept, QStringLiteral("Αποθήκευση"));
        break;
    }
    auto* filtro = new FiltroTajewn(d);
    d->setProxyModel(filtro);
    // The patterns are not shown: "(*.txt)" beside the class files would
    // tell of more than they list.
    d->setOption(QFileDialog::HideNameFilterDetails);
    QStringList filtra{filtroTajewnOnoma(), QStringLiteral("Αρχεία κειμένου (*.txt)"),
                             QStringLiteral("Όλα τα αρχεία (*)")};
    // Word lists of spreadsheets and flash-card programs go into a new lesson.
    if (eidos == EidosDialogou::Anoigma)
        filtra.insert(1, QStringLiteral("Λίστες λέξεων (*.csv *.tsv *.kvtml *.CSV *.TSV *.KVTML)"));
    d->setNameFilters(filtra);
    d->selectNameFilter(filtra.first());
    // The signal gives the filter as shown: without its pattern here.
    QObject::connect(d, &QFileDialog::filterSelected, filtro, [filtro](const QString& f) {
        filtro->setEnergo(f.section(QStringLiteral(" ("), 0, 0) == filtroTajewnOnoma().section(QStringLiteral(" ("), 0, 0));
    });
    if (apouhkeysh)
        d->selectFile(QFileInfo(arxh).fileName());
    return d;
}
