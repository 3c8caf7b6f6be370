#include "Form1.h"

#include "DesignScale.h"
#include "DriveList.h"
#include "FolderIcon.h"
#include "FolderTree.h"
#include "FrameOnTop.h"
#include "KinhshListas.h"
#include "PlaisioEstiashs.h"
#include "Form2.h"
#include "StartPicture.h"
#include "SyskeyhArxeia.h"
#include "accessible.h"
#include "controls.h"
#include "fyllomethths.h"
#include "katastash.h"
#include "onomata.h"
#include "twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// The one text of the first frame.
constexpr FontChoice kGrammatoseiraEnarjhs{Gramatoseira::SansSerif, 13.5, true};

constexpr int kRolosDiadromhs = Qt::UserRole;     // absolute path of a drive or folder
constexpr int kRolosFortwmenos = Qt::UserRole + 1; // the folder's subfolders are listed

// The line File1 shows for a folder it cannot list.
const QString kFakelosKleistos = QStringLiteral("Αυτός ο φάκελος\nδεν ανοίγει.");
const QString kFakelosXamenos = QStringLiteral("Αυτός ο φάκελος\nδεν υπάρχει πια.");

const QString kPerigrafhDrive1 = QStringLiteral("Διάλεξε τον δίσκο με τα αρχεία της τάξης");
const QString kPerigrafhOk = QStringLiteral("Ξεκινά την άσκηση με την τάξη που διάλεξες");

// What the class list holds, for the ear: "3 αρχεία τάξεων".
QString periexomenoListas(const QListWidget* lista)
{
    int tajeis = 0;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->flags() == Qt::NoItemFlags)
            return lista->item(i)->text().simplified();
        ++tajeis;
    }
    if (tajeis == 0)
        return QStringLiteral("Κανένα αρχείο τάξης");
    return tajeis == 1 ? QStringLiteral("1 αρχείο τάξης") : QStringLiteral("%1 αρχεία τάξεων").arg(tajeis);
}

// Whether the files of a folder can be listed.
bool fakelosDiavazetai(const QFileInfo& fakelos)
{
    if (!fakelos.isDir() || !fakelos.isReadable())
        return false;
#ifdef Q_OS_UNIX
    // Listing the names needs read, looking at the files search permission.
    if (!fakelos.isExecutable())
        return false;
#endif
    return true;
}

QString kaurhDiadromh(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The root of the volume that holds `fakelos`. In a chroot whose root is no
// mount point of its own Qt finds no volume for a folder on it (6.4 gives
// no root, 6.8 the folder itself, with no device): the volume is then the
// file system's root.
QString rizaTomou(const QString& fakelos)
{
#ifdef Q_OS_WASM
    // The page's one drive.
    Q_UNUSED(fakelos);
    return fakelosSelidas();
#else
    const QStorageInfo tomos(fakelos);
#ifdef Q_OS_UNIX
    if ((tomos.rootPath().isEmpty() || tomos.device().isEmpty()) && QDir::isAbsolutePath(fakelos))
        return QStringLiteral("/");
#endif
    return tomos.rootPath().isEmpty() ? QString() : kaurhDiadromh(tomos.rootPath());
#endif
}

// Whether `path` is `riza` or lies below it.
bool mesa(const QString& path, const QString& riza)
{
    if (path == riza)
        return true;
    const QString prefix = riza.endsWith(QLatin1Char('/')) ? riza : riza + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString onomaTomou(const QString& riza)
{
#ifdef Q_OS_WIN
    // "C:", with the volume's label when it has one ("D: [STICK]").
    if (riza.size() == 3 && riza[1] == u':') {
        QString onoma = riza.left(2).toUpper();
        const QStorageInfo tomos(riza);
        if (tomos.isReady() && !tomos.name().isEmpty())
            onoma += QStringLiteral(" [%1]").arg(tomos.name());
        return onoma;
    }
#endif
    if (riza == QLatin1String("/"))
        return riza;
    const QString onoma = QFileInfo(riza).fileName();
    return onoma.isEmpty() ? QDir::toNativeSeparators(riza) : onoma;
}

} // namespace

bool tomosGiaMauhmata(const QByteArray& fileSystemType, const QString& rootPath)
{
    static const QList<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup", "cgroup2",
        "securityfs", "pstore", "bpf", "debugfs", "tracefs", "configfs", "fusectl",
        "mqueue", "hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
        "selinuxfs", "nfsd", "overlay", "squashfs", "fuse.portal", "fuse.gvfsd-fuse",
        "fuse.snapfuse", "fuse.lxcfs", "none",
    };
    if (pseudo.contains(fileSystemType))
        return false;
    for (const char* systhmatos : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap", "/var/lib"}) {
        if (mesa(rootPath, QString::fromLatin1(systhmatos))
            && !mesa(rootPath, QStringLiteral("/run/media")))
            return false;
    }
    return true;
}

QStringList diauesimoiTomoi(const QString& fakelos)
{
#if defined(Q_OS_WASM)
    // The page's lesson folder, not the runtime's /dev, /proc, /tmp or /home.
    Q_UNUSED(fakelos);
    return {fakelosSelidas()};
#elif defined(Q_OS_WIN)
    QStringList rizes;
    for (const QFileInfo& drive : QDir::drives())
        rizes << kaurhDiadromh(drive.absoluteFilePath());
    // A folder on a network share (\\server\share) has no drive letter.
    const QString trexousa = QStorageInfo(fakelos).rootPath();
    if (!trexousa.isEmpty() && !rizes.contains(kaurhDiadromh(trexousa), Qt::CaseInsensitive))
        rizes << kaurhDiadromh(trexousa);
    rizes.sort(Qt::CaseInsensitive);
    return rizes;
#else
    const QStorageInfo trexon(fakelos);
    QList<QStorageInfo> tomoi;
    for (const QStorageInfo& tomos : QStorageInfo::mountedVolumes()) {
        if (!tomos.isValid() || tomos.rootPath() == trexon.rootPath())
            continue;
        if (!tomos.isReady() || !tomosGiaMauhmata(tomos.fileSystemType(), tomos.rootPath()))
            continue;
        // Containers bind single files such as /etc/hosts.
        if (!QFileInfo(tomos.rootPath()).isDir())
            continue;
        const bool hdh = std::any_of(tomoi.cbegin(), tomoi.cend(), [&](const QStorageInfo& t) {
            return t.rootPath() == tomos.rootPath();
        });
        if (!hdh)
            tomoi.append(tomos);
    }
    QStringList rizes;
    for (const QStorageInfo& tomos : tomoi)
        rizes << kaurhDiadromh(tomos.rootPath());
    const QString trexousa = rizaTomou(fakelos);
    if (!trexousa.isEmpty() && !rizes.contains(trexousa))
        rizes << trexousa;
    rizes.sort();
    return rizes;
#endif
}

void prothermanshGrammatoseirwn()
{
    QFontMetrics(designFont(kGrammatoseiraEnarjhs)).height();
}

QString enwshDiadromhs(const QString& fakelos, const QString& onoma)
{
    QString diadromh = QDir::toNativeSeparators(fakelos);
    if (!diadromh.endsWith(QDir::separator()))
        diadromh += QDir::separator();
    return diadromh + onoma;
}

Form1::Form1(Katastash& k, DrillSeams seams, QWidget* parent)
    : QWidget(parent), k_(k), seams_(std::move(seams))
{
    useProgramAccessible(this, QAccessible::Client);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Βρες το λάθος"));
    setObjectName(QStringLiteral("Form1"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    scale_ = new DesignScale(this, QSize(9915, 8595));
    resize(scale_->normalSize());
    connect(scale_, &DesignScale::factorChanged, this, &Form1::klimakaEpiloghs);

    // Decoded meanwhile for the box it will have in the window maximised.
    const QRect kouti(2880, 360, 6975, 7080);
    const double anamenomenh = DesignScale::designSizeOnly()
                                   ? 1
                                   : DesignScale::fitting(screen()->availableSize(), scale_->extent());
    imgarxikh = new StartPicture(QStringLiteral(":/eikones/arxikh.jpg"), kouti,
                                 twipsRect(kouti, anamenomenh).size(), this);
    imgarxikh->setObjectName(QStringLiteral("imgarxikh"));
    useProgramAccessible(imgarxikh, QAccessible::Graphic);
    imgarxikh->setAccessibleName(QStringLiteral("Εικόνα: ένας μαθητής στον πίνακα δίπλα στη δασκάλα"));

    cmdBegin = makeButton(this, "cmdBegin", QStringLiteral("ΕΝΑΡΞΗ"), kGrammatoseiraEnarjhs,
                          5280, 7680, 1815, 855);
    cmdBegin->setAccessibleName(QStringLiteral("Έναρξη"));
    cmdBegin->setAccessibleDescription(QStringLiteral("Δείχνει την επιλογή της τάξης"));
    connect(cmdBegin, &QPushButton::clicked, this, &Form1::cmdBegin_Click);

    // The chooser is built when it is first shown, at the folder that is
    // current now: nothing of it is on the first frame.
    arxikosFakelos_ = QDir::currentPath();

    Form_Load();
}

Form1::~Form1()
{
    // A drill window still open when the program ends goes with this one.
    delete form2_.data();
}

Form2* Form1::askhsh() const
{
    return form2_.data();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}

void Form1::Form_Load()
{
    ArxikhEpanafora(k_);
}

void Form1::ftiajeEpilogh()
{
    if (Dir1)
        return;
    lblEpiloghTajhs = makeLabel(this, {"lblEpiloghTajhs", QStringLiteral("Επιλογή Τάξης"), {}, {},
                                       {Gramatoseira::SansSerif, 12, true}, Qt::AlignHCenter, false,
                                       240, 360, 2055, 375, false});

    auto* drive = new DriveList(this);
    useProgramAccessible(drive, QAccessible::ComboBox);
    drive->prinAnoijei = [this] { gemismaDrive1(); };
    Drive1 = drive;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    setDesignGeometry(Drive1, QRect(240, 960, 1815, 315));
    setDesignFont(Drive1, {});
    Drive1->setVisible(false);

    fakelosKleistos_ = folderIcon(false);
    fakelosAnoixtos_ = folderIcon(true);
    Dir1 = new FolderTree(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    setDesignGeometry(Dir1, QRect(240, 1800, 1935, 1440));
    setDesignFont(Dir1, {});
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click opens the folder (which also expands it); left to the
    // default it would expand and then collapse again.
    Dir1->setExpandsOnDoubleClick(false);
    Dir1->setVisible(false);

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    setDesignGeometry(File1, QRect(120, 3360, 2055, 2490));
    setDesignFont(File1, {Gramatoseira::SansSerif, 12});
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setVisible(false);
    new FrameOnTop(Dir1);
    new FrameOnTop(File1);
    Dir1->setItemDelegate(new PlaisioEstiashs(Dir1));
    File1->setItemDelegate(new PlaisioEstiashs(File1));
    new KinhshListas(File1);

    cmdOk = makeButton(this, "cmdOk", QStringLiteral("OK"), {Gramatoseira::SansSerif, 18}, 1320, 6120, 855, 615);
    cmdOk->setVisible(false);

    if (syskeyhDiathesimh()) {
        // The name in two lines, for the narrow column.
        cmdSyskeyh = makeButton(this, "cmdSyskeyh", QStringLiteral("Άνοιγμα αρχείων\nαπό τη συσκευή…"),
                                {Gramatoseira::SansSerif, 10}, 120, 6960, 2055, 675);
        cmdSyskeyh->setAccessibleName(QStringLiteral("Άνοιγμα αρχείων από τη συσκευή…"));
        cmdSyskeyh->setAccessibleDescription(
            QStringLiteral("Διαλέγεις αρχεία τάξεων και το kanones.txt από τη συσκευή σου"));
        cmdSyskeyh->setVisible(false);
        connect(cmdSyskeyh, &QPushButton::clicked, this, &Form1::cmdSyskeyh_Click);
    }

    // What a screen reader says for each part of the chooser.
    lblEpiloghTajhs->setAccessibleDescription(QStringLiteral("Επικεφαλίδα"));
    Drive1->setAccessibleName(QStringLiteral("Δίσκος"));
    Drive1->setAccessibleDescription(kPerigrafhDrive1);
    Dir1->setAccessibleName(QStringLiteral("Φάκελοι"));
    Dir1->setHeaderLabels({QStringLiteral("Φάκελος")}); // hidden, but a screen reader finds it
    File1->setAccessibleName(QStringLiteral("Αρχεία τάξεων"));
    for (QAbstractScrollArea* lista : {static_cast<QAbstractScrollArea*>(Dir1), static_cast<QAbstractScrollArea*>(File1)}) {
        lista->verticalScrollBar()->setAccessibleName(QStringLiteral("Κύλιση: ") + lista->accessibleName());
        lista->horizontalScrollBar()->setAccessibleName(QStringLiteral("Κύλιση στο πλάι: ") + lista->accessibleName());
    }
    cmdOk->setAccessibleName(QStringLiteral("Άνοιγμα της τάξης"));
    cmdOk->setAccessibleDescription(kPerigrafhOk);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &Form1::Drive1_Change);
    connect(Dir1, &QTreeWidget::itemExpanded, this, &Form1::fortwshYpofakelwn);
    connect(Dir1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { setDir1Path(item->data(0, kRolosDiadromhs).toString()); });
    connect(File1, &QListWidget::itemSelectionChanged, this, &Form1::File1_Click);
    // Enter or a double-click on a class opens it, as "OK" does.
    connect(File1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        File1->setCurrentItem(item);
        cmdOk_Click();
    });
    connect(cmdOk, &QPushButton::clicked, this, &Form1::cmdOk_Click);

    scale_->relayout();
    klimakaEpiloghs();
    gemismaDrive1();
    setDir1Path(arxikosFakelos_);
}

// The folder tree's arrows and icons grow with its text.
void Form1::klimakaEpiloghs()
{
    if (!Dir1)
        return;
    const double factor = scale_->factor();
    Dir1->setIndentation(int(std::lround(FolderTree::kEsoxh * factor)));
    const int icon = int(std::lround(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Dir1) * factor));
    Dir1->setIconSize(QSize(icon, icon));
    if (anoixtos_)
        Dir1->showFolder(anoixtos_);
}

void Form1::cmdBegin_Click()
{
    ftiajeEpilogh();
    Drive1->show();
    Dir1->show();
    File1->show();
    cmdOk->show();
    if (cmdSyskeyh)
        cmdSyskeyh->show();
    lblEpiloghTajhs->show();
    // The focus moves before ΕΝΑΡΞΗ hides, straight to the list.
    File1->setFocus();
    cmdBegin->hide();
    if (anoixtos_)
        Dir1->showFolder(anoixtos_);
}

// Lists the drives again, keeping the one chosen; a drive that has gone
// away stays listed while it is the chosen one.
void Form1::gemismaDrive1()
{
    const QString epilegmenh = Drive1->currentData(kRolosDiadromhs).toString();
    const QStringList tomoi = diauesimoiTomoi(arxikosFakelos_);

    const QSignalBlocker blocker(Drive1);
    Drive1->clear();
    bool brethhke = false;
    for (const QString& riza : tomoi) {
        Drive1->addItem(onomaTomou(riza), riza);
        Drive1->setItemData(Drive1->count() - 1, QDir::toNativeSeparators(riza), Qt::ToolTipRole);
        brethhke = brethhke || riza == epilegmenh;
    }
    if (!epilegmenh.isEmpty() && !brethhke) {
        Drive1->addItem(onomaTomou(epilegmenh), epilegmenh);
        Drive1->setItemData(Drive1->count() - 1, QDir::toNativeSeparators(epilegmenh), Qt::ToolTipRole);
    }
    if (!epilegmenh.isEmpty())
        Drive1->setCurrentIndex(Drive1->findData(epilegmenh, kRolosDiadromhs));
}

// A drive is chosen: the folder tree goes to it, at the folder last open
// there (at first its root).
void Form1::Drive1_Change()
{
    const QString riza = Drive1->currentData(kRolosDiadromhs).toString();
    if (riza.isEmpty())
        return;
    QString fakelos = fakelosAnaTomo_.value(riza, riza);
    if (!QFileInfo(fakelos).isDir())
        fakelos = riza;
    anoigmaFakelou(riza, fakelos);
}

void Form1::setDir1Path(const QString& path)
{
    ftiajeEpilogh();
    const QString fakelos = kaurhDiadromh(path);
    // A folder below the tree's root stays on that drive, even when another
    // file system is mounted on the way.
    QString riza = Dir1->topLevelItemCount() ? Dir1->topLevelItem(0)->data(0, kRolosDiadromhs).toString()
                                             : QString();
    if (riza.isEmpty() || !mesa(fakelos, riza))
        riza = rizaTomou(fakelos);
    if (!riza.isEmpty())
        anoigmaFakelou(riza, fakelos);
}

void Form1::anoigmaFakelou(const QString& riza, const QString& fakelos)
{
    if (Dir1->topLevelItemCount() == 0 || Dir1->topLevelItem(0)->data(0, kRolosDiadromhs).toString() != riza) {
        int thesh = Drive1->findData(riza, kRolosDiadromhs);
        if (thesh < 0) {
            gemismaDrive1();
            thesh = Drive1->findData(riza, kRolosDiadromhs);
        }
        const QSignalBlocker blocker(Drive1);
        if (thesh < 0) {
            Drive1->addItem(onomaTomou(riza), riza);
            Drive1->setItemData(Drive1->count() - 1, QDir::toNativeSeparators(riza), Qt::ToolTipRole);
            thesh = Drive1->count() - 1;
        }
        Drive1->setCurrentIndex(thesh);
        rizaDir1(riza);
    }

    QTreeWidgetItem* item = kombosFakelou(fakelos);
    if (anoixtos_ && anoixtos_ != item) {
        QFont font = anoixtos_->font(0);
        font.setBold(false);
        anoixtos_->setFont(0, font);
        anoixtos_->setIcon(0, fakelosKleistos_);
    }
    anoixtos_ = item;
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    item->setIcon(0, fakelosAnoixtos_);
    for (QTreeWidgetItem* pateras = item->parent(); pateras; pateras = pateras->parent())
        pateras->setExpanded(true);
    item->setExpanded(true);
    Dir1->showFolder(item);

    dir1Path_ = item->data(0, kRolosDiadromhs).toString();
    fakelosAnaTomo_.insert(riza, dir1Path_);
    Dir1_Change();
}

// A folder's node as every node starts: closed, its subfolders not yet
// listed but the mark that it may have some.
void Form1::kleistosKombos(QTreeWidgetItem* item, const QString& path)
{
    item->setData(0, kRolosDiadromhs, path);
    item->setToolTip(0, QDir::toNativeSeparators(path));
    item->setIcon(0, fakelosKleistos_);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void Form1::rizaDir1(const QString& riza)
{
    Dir1->clear();
    anoixtos_ = nullptr;
    auto* item = new QTreeWidgetItem(Dir1, {QDir::toNativeSeparators(riza)});
    item->setToolTip(0, QDir::toNativeSeparators(riza));
    kleistosKombos(item, riza);
}

// Lists a folder's subfolders the first time it is expanded.
void Form1::fortwshYpofakelwn(QTreeWidgetItem* item)
{
    if (item->data(0, kRolosFortwmenos).toBool())
        return;
    item->setData(0, kRolosFortwmenos, true);
    const QString fakelos = item->data(0, kRolosDiadromhs).toString();
    const QFileInfoList ypofakeloi =
        QDir(fakelos).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QFileInfo& info : ypofakeloi)
        kleistosKombos(new QTreeWidgetItem(item, {info.fileName()}), QDir::cleanPath(info.absoluteFilePath()));
    if (ypofakeloi.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// The node of a folder below the tree's root, listing the folders on the way
// (a hidden or just-made folder on the way gets a node of its own).
QTreeWidgetItem* Form1::kombosFakelou(const QString& path)
{
    QTreeWidgetItem* item = Dir1->topLevelItem(0);
    const QString riza = item->data(0, kRolosDiadromhs).toString();
    if (!mesa(path, riza) || path == riza)
        return item;
    const QStringList kommatia = path.mid(riza.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& kommati : kommatia) {
        fortwshYpofakelwn(item);
        QTreeWidgetItem* epomenos = nullptr;
        for (int i = 0; i < item->childCount() && !epomenos; ++i) {
            if (item->child(i)->text(0) == kommati)
                epomenos = item->child(i);
        }
        if (!epomenos) {
            const QString diadromh = enwshDiadromhs(item->data(0, kRolosDiadromhs).toString(), kommati);
            if (!QFileInfo(diadromh).isDir())
                break;
            epomenos = new QTreeWidgetItem(item, {kommati});
            kleistosKombos(epomenos, QDir::cleanPath(diadromh));
            // A folder listed open while it had no subfolders does not show
            // the one added now until it is opened again.
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            if (item->isExpanded()) {
                item->setExpanded(false);
                item->setExpanded(true);
            }
        }
        item = epomenos;
    }
    return item;
}

// The folder tree's folder changed: the file list follows it.
void Form1::Dir1_Change()
{
    file1Path_ = dir1Path_;
    gemismaFile1();
}

void Form1::gemismaFile1()
{
    const QSignalBlocker blocker(File1);
    File1->clear();
    const QFileInfo fakelos(file1Path_);
    if (!fakelosDiavazetai(fakelos)) {
        // Not an empty list: the pupil would think the folder holds no class.
        auto* grammh = new QListWidgetItem(fakelos.exists() ? kFakelosKleistos : kFakelosXamenos, File1);
        grammh->setFlags(Qt::NoItemFlags);
        grammh->setToolTip(grammh->text().simplified() + u'\n' + QDir::toNativeSeparators(file1Path_));
        QFont font = grammh->font();
        font.setItalic(true);
        grammh->setFont(font);
    }
    for (const QString& onoma : tajeisFakelou(QDir(file1Path_))) {
        // Shown composed, opened by the name the system holds.
        const QString emfanish = onomaGiaEmfanish(onoma);
        auto* item = new QListWidgetItem(emfanish, File1);
        item->setData(Qt::UserRole, onoma);
        // The list is narrow: a long name shows whole in its tooltip.
        item->setToolTip(emfanish);
    }
    // No current row either: otherwise focus would mark the first class
    // without selecting it, and the first arrow key would skip it.
    File1->setCurrentIndex(QModelIndex());
    eidhshFakelou();
}

// What is open, for the ear: the class list says what it holds, the open
// folder's row that it is open and what its list holds, and the change is
// told where the pupil made it (the folder tree or the drive list).
void Form1::eidhshFakelou()
{
    const QString periexomeno = periexomenoListas(File1);
    File1->setAccessibleDescription(periexomeno);
    if (!anoixtos_)
        return;
    Dir1->setAccessibleDescription(QStringLiteral("Ανοιχτός φάκελος: ") + QDir::toNativeSeparators(dir1Path_));
    for (QTreeWidgetItem* item = Dir1->topLevelItem(0); item; item = Dir1->itemBelow(item))
        item->setData(0, Qt::AccessibleDescriptionRole, QVariant());
    anoixtos_->setData(0, Qt::AccessibleDescriptionRole, QStringLiteral("ανοιχτός φάκελος, ") + periexomeno);
    // Said where the pupil made the change; opening the chooser says it on
    // entering the list.
    if (Dir1->hasFocus())
        announce(this, QStringLiteral("Άνοιξε ο φάκελος %1: %2").arg(anoixtos_->text(0), periexomeno));
    else if (Drive1->hasFocus())
        announce(this, QStringLiteral("Δίσκος %1, φάκελος %2: %3").arg(Drive1->currentText(), anoixtos_->text(0), periexomeno));
}

// Only the last selection counts; neither file is checked here.
void Form1::File1_Click()
{
    const QList<QListWidgetItem*> epilogh = File1->selectedItems();
    if (epilogh.isEmpty())
        return;
    k_.ArxeioTajhs = enwshDiadromhs(file1Path_, epilogh.first()->data(Qt::UserRole).toString());
    k_.ArxeioKanonvn = enwshDiadromhs(file1Path_, kOnomaKanonvn);
    cmdOk->setAccessibleDescription(kPerigrafhOk);
}

void Form1::cmdOk_Click()
{
    if (k_.ArxeioTajhs.isEmpty()) {
        // Nothing happens on screen; the ear hears why.
        cmdOk->setAccessibleDescription(QStringLiteral("Διάλεξε πρώτα μια τάξη"));
        announce(this, cmdOk->accessibleDescription());
        return;
    }
    // Top-level: the drill window's start-up (prompt, messages) runs while
    // this window is still on screen.
    DrillSeams seams = seams_;
    if (kStonFyllomethth && !seams.telos)
        seams.telos = [this] { telosAskhshs(); };
    auto* form2 = new Form2(k_, seams);
    if (!form2->Form_Load()) {
        delete form2;
        return;
    }
    form2_ = form2;
    connect(form2, &Form2::epistrofhArxikh, this, &Form1::epistrofhArxikh);
    hide();
    if (lblTelos)
        lblTelos->hide();
    emfanishMegisto(form2);
    // Without a window manager a new window gets no keyboard focus of its
    // own: the pupil's keys would go nowhere until a click.
    form2->raise();
    form2->activateWindow();
}

// Back from the drill: the chooser as it was left. The drill window has
// zeroed the counters and deletes itself; zeroing them here too keeps this
// window's promise whatever the drill window does.
void Form1::epistrofhArxikh()
{
    k_.Sostes = 0;
    k_.Lauh = 0;
    k_.AnamonhApanthshs = 0;
    show();
    activateWindow();
    // Enter starts the same class again.
    cmdOk->setFocus();
}

// The files chosen go into their own folder, which the chooser then shows.
void Form1::cmdSyskeyh_Click()
{
    anoigmaApoSyskeyh([this](int /*plhthos*/) {
        setDir1Path(fakelosSyskeyhs());
        File1->setFocus();
    });
}

void Form1::telosAskhshs()
{
    const int sostes = k_.Sostes;
    const int lauh = k_.Lauh;
    if (Form2* form2 = form2_.data()) {
        form2->hide();
        form2->deleteLater();
    }
    if (!lblTelos) {
        lblTelos = makeLabel(this, {"lblTelos", QString(), {}, {}, kGrammatoseiraEnarjhs, Qt::AlignHCenter,
                                    false, 2880, 7620, 6975, 495, false});
        lblTelos->setAccessibleDescription(QStringLiteral("Το αποτέλεσμα της άσκησης"));
    }
    lblTelos->setText(sostes + lauh == 0
                          ? QStringLiteral("Η άσκηση τελείωσε χωρίς απαντήσεις.")
                          : QStringLiteral("Η άσκηση τελείωσε: %1 σωστές, %2 λάθος, βαθμός %3.")
                                .arg(sostes)
                                .arg(lauh)
                                .arg(YpologismosBaumoy(sostes, lauh)));
    lblTelos->show();
    epistrofhArxikh();
}
