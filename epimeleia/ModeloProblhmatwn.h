#pragma once

#include "problhmata.h"

#include <QAbstractListModel>
#include <QIcon>

// The problem list: one row a problem, "ΣΦΑΛΜΑ — Λέξη 7: …" with its icon,
// or one row saying that there is none. Replaced whole after each analysis,
// so that the view lays out only what it shows.
class ModeloProblhmatwn : public QAbstractListModel {
    Q_OBJECT

public:
    // More entries than a teacher reads are left out, with a row that says how many.
    static constexpr int kMegista = 500;

    // The icons come later (oriseEikonidia); until then empty ones keep their place.
    explicit ModeloProblhmatwn(QObject* parent = nullptr);
    void oriseEikonidia(QIcon sfalma, QIcon prosoxh, QIcon kanena);
    void orise(const QList<ProblhmaEpimeleias>* problhmata);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The problem a row shows, or nothing.
    const ProblhmaEpimeleias* problhma(int row) const;

private:
    const QList<ProblhmaEpimeleias>* problhmata_ = nullptr;
    QIcon sfalma_, prosoxh_, kanena_;
};
