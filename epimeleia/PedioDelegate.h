#pragma once

#include <QStyledItemDelegate>

class Mathima;

// Edits a cell: a line edit that refuses what the file cannot hold, and for
// the rule column of the words a list of the folder's rules.
class PedioDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    PedioDelegate(Mathima& m, bool kanones, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Mathima& m_;
    bool kanones_;
};
