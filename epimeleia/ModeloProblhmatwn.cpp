/*
 * Feeds a view with the problems of a list that it borrows. orise swaps the pointer inside a model
 * reset, rowCount works out the rows, and problhma decides whether a row holds a real problem or
 * is the message row, which data words and flags makes unselectable. The list is not copied, so it
 * must stay alive while it is set here, and be passed to orise again when it changes.
 */
#include "ModeloProblhmatwn.h"

#include <QPixmap>

ModeloProblhmatwn::ModeloProblhmatwn(QObject* parent) : QAbstractListModel(parent)
{
    QPixmap keno(16, 16);
    keno.fill(Qt::transparent);
    sfalma_ = prosoxh_ = kanena_ = QIcon(keno);
}

void ModeloProblhmatwn::oriseEikonidia(QIcon sfalma, QIcon prosoxh, QIcon kanena)
{
    sfalma_ = std::move(sfalma);
    prosoxh_ = std::move(prosoxh);
    kanena_ = std::move(kanena);
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
}

void ModeloProblhmatwn::orise(const QList<ProblhmaEpimeleias>* problhmata)
{
    beginResetModel();
    problhmata_ = problhmata;
    endResetModel();
}

int ModeloProblhmatwn::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !problhmata_)
        return 0;
    const int n = static_cast<int>(problhmata_->size());
    // No problems still make 1 row, for the message; 500 make 500; 620 make 501, the last one for
    // the count.
    return n == 0 ? 1 : std::min(n, kMegista) + (n > kMegista ? 1 : 0);
}

const ProblhmaEpimeleias* ModeloProblhmatwn::problhma(int row) const
{
    // The cap bounds the row as well as the size: of 620 problems, row 500 is the counting row and
    // gives nullptr, and data then says that 120 more are left out.
    if (!problhmata_ || row < 0 || row >= std::min<qsizetype>(problhmata_->size(), kMegista))
        return nullptr;
    return &problhmata_->at(row);
}

QVariant ModeloProblhmatwn::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !problhmata_)
        return {};
    const ProblhmaEpimeleias* p = problhma(index.row());
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && p)) {
        if (p)
            return (p->barythta == Barythta::Sfalma ? QStringLiteral("ΣΦΑΛΜΑ — ") : QStringLiteral("ΠΡΟΣΟΧΗ — "))
                + p->keimeno;
        if (problhmata_->isEmpty())
            return QStringLiteral("Κανένα πρόβλημα: το μάθημα είναι έτοιμο για την άσκηση.");
        return QStringLiteral("… και άλλα %1 προβλήματα").arg(problhmata_->size() - kMegista);
    }
    if (role == Qt::DecorationRole) {
        if (p)
            return p->barythta == Barythta::Sfalma ? sfalma_ : prosoxh_;
        return problhmata_->isEmpty() ? kanena_ : QIcon();
    }
    return {};
}

Qt::ItemFlags ModeloProblhmatwn::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return problhma(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}
