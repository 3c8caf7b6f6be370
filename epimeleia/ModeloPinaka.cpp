/*
 * Translates between the lesson's tables, whose rows and columns count from 1, and Qt's indexes,
 * which count from 0. The constructor turns the lesson's before and after signals into the begin
 * and end calls a Qt model owes its views. data lays the marks for proposed spellings and unused
 * rules over the plain cell values, while setData normalises and checks new text before passing a
 * change to the callback. Since the word table shows rule texts in its third column, changes to
 * the other table refresh that column too.
 */
#include "ModeloPinaka.h"

#include "keimeno.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

// The lesson is held by reference and must outlive the model.
ModeloPinaka::ModeloPinaka(Mathima& m, EidosPinaka p, Ektelesh ektelesh, QObject* parent)
    : QAbstractTableModel(parent), m_(m), p_(p), ektelesh_(std::move(ektelesh))
{
    // Each begin needs its matching end, so the lesson has to send both signals of a pair, around
    // the change itself.
    connect(&m_, &Mathima::thaAllaxoynOla, this, [this] { beginResetModel(); });
    connect(&m_, &Mathima::allaxanOla, this, [this] { endResetModel(); });
    connect(&m_, &Mathima::pedioAllaxe, this, [this](EidosPinaka p, int grammh, int sthlh) {
        if (p == p_)
            emit dataChanged(index(grammh - 1, sthlh - 1), index(grammh - 1, sthlh - 1));
        else if (p_ == EidosPinaka::Lejeis && sthlh == 1 && rowCount() > 0)
            emit dataChanged(index(0, 2), index(rowCount() - 1, 2)); // a rule's words show in the rule column
    });
    // The range is inclusive and counts from 0: three rows put in at row 2 give 1 to 3.
    connect(&m_, &Mathima::thaMpoun, this, [this](EidosPinaka p, int uesh, int n) {
        if (p == p_)
            beginInsertRows({}, uesh - 1, uesh + n - 2);
    });
    // Rules coming in can change what a number in the rule column stands for, so that whole column
    // is redrawn.
    connect(&m_, &Mathima::mphkan, this, [this](EidosPinaka p) {
        if (p == p_)
            endInsertRows();
        else if (rowCount() > 0)
            emit dataChanged(index(0, 2), index(rowCount() - 1, 2));
    });
    connect(&m_, &Mathima::thaBgoun, this, [this](EidosPinaka p, int uesh, int n) {
        if (p == p_)
            beginRemoveRows({}, uesh - 1, uesh + n - 2);
    });
    connect(&m_, &Mathima::bghkan, this, [this](EidosPinaka p) {
        if (p == p_)
            endRemoveRows();
        else if (rowCount() > 0)
            emit dataChanged(index(0, 2), index(rowCount() - 1, 2));
    });
    // Qt takes the last argument as the row to land in front of, counted before the move: apo 2
    // and pros 5 put row 2 before row 5.
    connect(&m_, &Mathima::thaMetakinhthei, this, [this](EidosPinaka p, int apo, int pros) {
        if (p == p_)
            beginMoveRows({}, apo - 1, apo - 1, {}, pros - 1);
    });
    connect(&m_, &Mathima::metakinhthike, this, [this](EidosPinaka p) {
        if (p == p_)
            endMoveRows();
        else if (rowCount() > 0)
            emit dataChanged(index(0, 2), index(rowCount() - 1, 2));
    });
}

// A flat table: a cell has no children, so a valid parent gives 0.
int ModeloPinaka::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_.plhuos(p_);
}

int ModeloPinaka::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

// Gives fixed texts for 0 and for a number outside the rule table; otherwise the number with the
// rule's first column, put on one line and cut to 48 characters.
QString ModeloPinaka::syntomosKanonas(const Mathima& m, int kanonas)
{
    if (kanonas == 0)
        return QStringLiteral("0 · χωρίς κανόνα");
    if (kanonas < 0 || kanonas > m.plhuos(EidosPinaka::Kanones))
        return QStringLiteral("%1 · δεν υπάρχει τέτοιος κανόνας").arg(kanonas);
    QString keimeno = m.pedio(EidosPinaka::Kanones, kanonas, 1).simplified();
    constexpr qsizetype megisto = 48;
    if (keimeno.size() > megisto) {
        keimeno.truncate(megisto);
        const qsizetype keno = keimeno.lastIndexOf(u' ');
        // Cuts back to a whole word only if enough text stays: a last space at 40 leaves 40
        // characters, one at 10 is ignored and all 48 stay.
        if (keno > megisto / 2)
            keimeno.truncate(keno);
        keimeno += u'…';
    }
    // The number goes in first, so a "%1" inside the rule's text is not taken for a placeholder.
    return QStringLiteral("%1 · %2").arg(kanonas).arg(keimeno);
}

// Compared as sets, so order and duplicates do not matter and an unchanged list causes no redraw.
void ModeloPinaka::oriseAxrhstous(const QList<int>& kanones)
{
    QSet<int> nea(kanones.cbegin(), kanones.cend());
    if (nea == axrhstoi_)
        return;
    axrhstoi_ = std::move(nea);
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        // The row numbers carry the mark as well, and views redraw headers only on this signal.
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

namespace {

QString axrhstosKeimeno(int kanonas)
{
    return QStringLiteral("Ο κανόνας %1 δεν τον χρησιμοποιεί καμία τάξη του φακέλου.").arg(kanonas);
}

// A row set apart: its colour, italics, and why, for the eye and the ear; nothing for other roles.
template <typename Perigrafh>
QVariant jexwristh(int role, const QColor& xrwma, Perigrafh perigrafh)
{
    // The invalid value for other roles tells data to carry on with the plain cell. The
    // description is a callable, so its text is built only when a role asks for it.
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(xrwma);
    case Qt::FontRole: {
        QFont f;
        f.setItalic(true);
        return f;
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return perigrafh();
    default:
        return {};
    }
}

} // namespace

// The separator keeps pairs apart that would otherwise join to the same text, such as "ab" with
// "c" and "a" with "bc".
QString ModeloPinaka::kleidiProtashs(const QString& swsth, const QString& lauos)
{
    return swsth + QChar(0x1f) + lauos;
}

// The mark follows the text, not the row number, so it survives sorting and goes away when either
// spelling is changed. The first spelling is trimmed here and the second is not, so the keys
// passed in must be built the same way.
bool ModeloPinaka::proteinomenh(int grammh) const
{
    return p_ == EidosPinaka::Lejeis && !proteinomenes_.isEmpty() && grammh >= 1 && grammh <= rowCount()
        && proteinomenes_.contains(kleidiProtashs(m_.pedio(p_, grammh, 1).trimmed(), m_.pedio(p_, grammh, 2)));
}

void ModeloPinaka::oriseProteinomenes(const QSet<QString>& kleidia)
{
    if (kleidia == proteinomenes_)
        return;
    proteinomenes_ = kleidia;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 2));
}

QVariant ModeloPinaka::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int grammh = index.row() + 1;
    const int sthlh = index.column() + 1;
    // The correct spelling in column 1 stays unmarked.
    if (sthlh >= 2 && proteinomenh(grammh)) {
        const QVariant v = jexwristh(role, QColor(0x1c, 0x4f, 0x9c), [] {
            return QStringLiteral("Προτεινόμενη λάθος γραφή: αλλάξτε την ή αποδεχτείτε την (Γραμμές → Αποδοχή "
                                  "προτάσεων).");
        });
        if (v.isValid())
            return v;
    }
    if (p_ == EidosPinaka::Kanones && axrhstoi_.contains(grammh)) {
        const QVariant v = jexwristh(role, QColor(0x6b, 0x6b, 0x6b), [grammh] { return axrhstosKeimeno(grammh); });
        if (v.isValid())
            return v;
    }
    const QString& keimeno = m_.pedio(p_, grammh, sthlh);
    const bool sthlhKanona = p_ == EidosPinaka::Lejeis && sthlh == 3;
    switch (role) {
    case Qt::DisplayRole:
        if (sthlhKanona) {
            // Only plain digits are replaced by the rule's short text; an empty cell or "3a" shows
            // as it is stored.
            static const QRegularExpression akeraios(QStringLiteral("^[0-9]+$"));
            if (akeraios.match(keimeno).hasMatch())
                return syntomosKanonas(m_, numberFromText(keimeno));
        }
        return keimeno;
    // The editor gets the stored text, so a rule cell opens with "3" and not with the shortened
    // rule.
    case Qt::EditRole:
        return keimeno;
    case Qt::AccessibleTextRole: {
        // For the ear: the column's name with the value, the row's number
        // before its first cell ("Γραμμή 7, Σωστή γραφή: μέρα"), so that a row
        // read whole says what each value is.
        QString timh = data(index, Qt::DisplayRole).toString();
        if (timh.isEmpty())
            timh = QStringLiteral("κενό");
        const QString keli = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()
                             + QStringLiteral(": ") + timh;
        return index.column() == 0 ? QStringLiteral("Γραμμή %1, ").arg(grammh) + keli : keli;
    }
    case Qt::ToolTipRole:
        if (sthlhKanona) {
            const int n = numberFromText(keimeno);
            // Shows the full rule text that the cell cuts short; 0 and numbers beyond the table
            // get no tooltip.
            if (n > 0 && n <= m_.plhuos(EidosPinaka::Kanones))
                return m_.pedio(EidosPinaka::Kanones, n, 1);
        }
        return {};
    case Qt::ForegroundRole:
        if (sthlhKanona && (keimeno == u"0" || keimeno.isEmpty()))
            return QBrush(QColor(0x6b, 0x6b, 0x6b));
        return {};
    default:
        return {};
    }
}

QVariant ModeloPinaka::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && p_ == EidosPinaka::Kanones && axrhstoi_.contains(section + 1)) {
        if (role == Qt::ToolTipRole)
            return axrhstosKeimeno(section + 1);
        if (role == Qt::FontRole) {
            QFont f;
            f.setItalic(true);
            return f;
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const lejeis[] = {"Σωστή γραφή", "Λάθος γραφή", "Κανόνας"};
    static const char* const kanones[] = {"Κανόνας", "Παραδείγματα", "Εξαιρέσεις"};
    // Guards the two arrays below, which have three entries each.
    if (section < 0 || section > 2)
        return {};
    return QString::fromUtf8(p_ == EidosPinaka::Lejeis ? lejeis[section] : kanones[section]);
}

Qt::ItemFlags ModeloPinaka::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// Refused text returns false and sends arnhsh. Text equal to the stored value returns true without
// a change, so leaving an editor untouched adds no undo step.
bool ModeloPinaka::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    // A letter typed with a separate accent becomes one character where Unicode has one, before
    // the encoding check and the comparison.
    const QString neo = value.toString().normalized(QString::NormalizationForm_C);
    const int grammh = index.row() + 1;
    const int sthlh = index.column() + 1;
    // Words and rules each have their own encoding, so the same text may pass in one table and be
    // refused in the other.
    const KwdikopoihshEggrafhs kwd = p_ == EidosPinaka::Lejeis ? m_.kwdTajhs : m_.kwdKanonwn;
    const QString giati = giatiOxiPedio(neo, kwd, p_ == EidosPinaka::Kanones);
    if (!giati.isEmpty()) {
        emit arnhsh(index, giati);
        return false;
    }
    if (neo == m_.pedio(p_, grammh, sthlh))
        return true;
    // No dataChanged is sent here; it comes from the lesson's pedioAllaxe signal, connected in the
    // constructor.
    ektelesh_(allaghPediou(m_, p_, grammh, sthlh, neo));
    return true;
}
