#pragma once

#include "mathima.h"

#include <QAbstractTableModel>
#include <QSet>

#include <functional>
#include <memory>

// One table of the lesson (its words or its folder's rules) for a QTableView.
// Edits go through `ektelesh`, which puts them on the undo stack; the model
// follows the lesson's own signals, so undo and redo show at once.
class ModeloPinaka : public QAbstractTableModel {
    Q_OBJECT

public:
    using Ektelesh = std::function<void(std::unique_ptr<Allagh>)>;
    ModeloPinaka(Mathima& m, EidosPinaka p, Ektelesh ektelesh, QObject* parent = nullptr);

    EidosPinaka eidos() const { return p_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text the files cannot hold is refused: false, and `arnhsh` says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Rules no class file of the folder names: shown grey and slanted, with a
    // tooltip that says so.
    void oriseAxrhstous(const QList<int>& kanones);
    bool axrhstos(int kanonas) const { return axrhstoi_.contains(kanonas); }

    // Misspellings proposed for many words at once, shown slanted until the
    // teacher accepts or changes them: keys of kleidiProtashs.
    void oriseProteinomenes(const QSet<QString>& kleidia);
    const QSet<QString>& proteinomenes() const { return proteinomenes_; }
    static QString kleidiProtashs(const QString& swsth, const QString& lauos);
    bool proteinomenh(int grammh) const;

    // The words of a rule for the rule column: "3 · Τα ρήματα σε -ώνω…".
    static QString syntomosKanonas(const Mathima& m, int kanonas);

signals:
    void arnhsh(const QModelIndex& index, const QString& giati);

private:
    Mathima& m_;
    EidosPinaka p_;
    Ektelesh ektelesh_;
    QSet<int> axrhstoi_;
    QSet<QString> proteinomenes_;
};
