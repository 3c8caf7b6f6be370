/*
 * Supplies the editors for table cells and moves text between them and the model. The rule column
 * of the words gets a list whose entries carry their rule number as data; other cells get the
 * standard editor, with a validator added when it is a line edit. setEditorData and setModelData
 * tell the two apart by the editor's type, so they need not look at the column again.
 */
#include "PedioDelegate.h"

#include "EpikyrwshPediou.h"
#include "ModeloPinaka.h"
#include "keimeno.h"
#include "mathima.h"

#include <QComboBox>
#include <QLineEdit>

PedioDelegate::PedioDelegate(Mathima& m, bool kanones, QObject* parent)
    : QStyledItemDelegate(parent), m_(m), kanones_(kanones)
{
}

QWidget* PedioDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (!kanones_ && index.column() == 2) {
        auto* lista = new QComboBox(parent);
        lista->setObjectName(QStringLiteral("cboKanonas"));
        lista->addItem(QStringLiteral("0 · χωρίς κανόνα"), 0);
        for (int k = 1; k <= m_.plhuos(EidosPinaka::Kanones); ++k)
            lista->addItem(ModeloPinaka::syntomosKanonas(m_, k), k);
        lista->setMaxVisibleItems(16);
        return lista;
    }
    auto* pedio = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (pedio) {
        pedio->setObjectName(QStringLiteral("txtPedio"));
        // The encoding is read from the lesson each time the function below is called, not fixed
        // when the editor opens.
        Mathima* m = &m_;
        const bool kanones = kanones_;
        syndeseEpikyrwsh(pedio, new EpikyrwshPediou(
                                    [m, kanones] { return kanones ? m->kwdKanonwn : m->kwdTajhs; }, kanones, pedio));
    }
    return pedio;
}

void PedioDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        const QString keimeno = index.data(Qt::EditRole).toString();
        // A number that has no entry shows as 0: with five rules, a cell holding 7 opens on the
        // first entry.
        const int n = lista->findData(numberFromText(keimeno));
        lista->setCurrentIndex(n >= 0 ? n : 0);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void PedioDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        const QString palio = index.data(Qt::EditRole).toString();
        const int n = lista->currentData().toInt();
        // An unchanged choice keeps the text as the file has it ("", " 3").
        if (numberFromText(palio) == n && lista->findData(numberFromText(palio)) >= 0 && !palio.trimmed().isEmpty())
            return;
        model->setData(index, QString::number(n));
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
