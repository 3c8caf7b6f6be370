#pragma once

#include "seams.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStorageInfo>
#include <QString>
#include <QWidget>

class DesignScale;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidgetItem;
class FolderTree;
class Form2;
struct Katastash;

// Whether a mounted file system can hold lesson files: false for kernel,
// pseudo and sandbox file systems, and for system folders.
bool tomosGiaMauhmata(const QByteArray& fileSystemType, const QString& rootPath);

// The drives offered by the drive list, as sorted root paths, always with the
// one that holds `fakelos`: on Windows every drive letter, as Windows' own
// drive lists (also a card reader without a card); elsewhere the mounted
// file systems that can hold lessons.
QStringList diauesimoiTomoi(const QString& fakelos);

// Looks up the font of the start window's first frame. The first look-up of
// a process has fontconfig survey the system's fonts, which takes longer
// than building the window; this may run on another thread meanwhile.
void prothermanshGrammatoseirwn();

// Folder, one separator, name: also when the folder already ends in one.
QString enwshDiadromhs(const QString& fakelos, const QString& onoma);

// The start window: the start picture, "ΕΝΑΡΞΗ", and the class chooser
// (drive list, folder tree, class file list, "OK") that opens the drill;
// the chooser is built the first time it is shown.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Katastash& k, DrillSeams seams = {}, QWidget* parent = nullptr);
    ~Form1() override;

    // The folder open in the folder tree, and the folder the file list shows;
    // empty until the chooser is built ("ΕΝΑΡΞΗ" or setDir1Path).
    QString dir1Path() const { return dir1Path_; }
    QString file1Path() const { return file1Path_; }
    // Opens a folder in the folder tree (on its own drive), as a double-click
    // on it would; builds the chooser first if it is not built yet.
    void setDir1Path(const QString& path);
    // The drill window while one is loaded, else null.
    Form2* askhsh() const;

protected:
    // The window asks for the keyboard when it shows: without a window
    // manager nobody else gives it.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // Builds the chooser, hidden, with its lists at the start folder.
    void ftiajeEpilogh();
    void cmdBegin_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void cmdOk_Click();
    void cmdSyskeyh_Click();
    void epistrofhArxikh();
    void klimakaEpiloghs();
    // In the browser, whose tab the program cannot close: "ΤΕΛΟΣ" ends the
    // drill and comes back here, the final score said in a line.
    void telosAskhshs();

    void gemismaDrive1();
    void anoigmaFakelou(const QString& riza, const QString& fakelos);
    void rizaDir1(const QString& riza);
    void kleistosKombos(QTreeWidgetItem* item, const QString& path);
    void fortwshYpofakelwn(QTreeWidgetItem* item);
    QTreeWidgetItem* kombosFakelou(const QString& path);
    void gemismaFile1();
    void eidhshFakelou();

    Katastash& k_;
    DrillSeams seams_;
    DesignScale* scale_ = nullptr;

    QLabel* imgarxikh = nullptr;
    QPushButton* cmdBegin = nullptr;
    // The chooser: null until it is built.
    QLabel* lblEpiloghTajhs = nullptr;
    QComboBox* Drive1 = nullptr;
    FolderTree* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdSyskeyh = nullptr;            // in the browser only
    QLabel* lblTelos = nullptr;                   // after a drill ended in the browser

    QString arxikosFakelos_;                      // the process's current folder at start
    QString dir1Path_;
    QString file1Path_;
    QTreeWidgetItem* anoixtos_ = nullptr;         // the open folder's node
    QIcon fakelosKleistos_, fakelosAnoixtos_;
    QHash<QString, QString> fakelosAnaTomo_;      // drive root -> folder last open there
    QPointer<Form2> form2_;
};
