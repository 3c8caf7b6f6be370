#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class QFileDialog;
class QWidget;

// Qt's own file dialog in Greek, listing the class files by the name rule
// the class chooser uses. Qt's name filters take only ASCII patterns, so
// "Τάξη*.txt" cannot be one: the filter "Αρχεία τάξεων" is a proxy model over
// the dialog's files instead.
class FiltroTajewn : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Whether only class files (and folders) are let through.
    void setEnergo(bool energo);
    bool energo() const { return energo_; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    bool energo_ = true;
};

enum class EidosDialogou { Anoigma, ApouhkeyshWs, Fakelos };

// The dialog, not shown; the caller owns it. `arxh` is the folder, or the
// proposed file for Save As.
QFileDialog* dialogosArxeiwn(QWidget* parent, EidosDialogou eidos, const QString& arxh);

// The filter names the dialog offers; the first lists the class files.
QString filtroTajewnOnoma();
