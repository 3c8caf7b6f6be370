/*
 * Keeps the tree's single column as wide as the widest visible row needs. Expanding, collapsing or
 * inserting rows leads to fitColumn, which measures the rows through neededWidth and itemWidth.
 * showFolder repeats that fit before it scrolls, since the column's width bounds how far the view
 * can move sideways.
 */
#include "FolderTree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <functional>

namespace {

int level(const QTreeWidgetItem* item)
{
    int n = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++n;
    return n;
}

bool inSight(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
        if (!p->isExpanded())
            return false;
    }
    return true;
}

} // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Nine levels deep a name must still fit beside its arrows.
    setIndentation(kEsoxh);
    setUniformRowHeights(true);
    setTextElideMode(Qt::ElideNone);
    // With a fixed section and no stretching, the width is left to fitColumn.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::fitColumn);
    connect(this, &QTreeWidget::itemCollapsed, this, &FolderTree::fitColumn);
}

// An item's icon and name with their margins, as the style lays them out;
// its indentation not included.
int FolderTree::itemWidth(const QTreeWidgetItem* item, int column) const
{
    const int icon = iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int margins = 3 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    return icon + margins + QFontMetrics(item->font(column)).horizontalAdvance(item->text(column));
}

int FolderTree::neededWidth() const
{
    int widest = 0;
    const std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) {
        // A collapsed folder's children are still visited but return here, so nothing deeper is
        // walked.
        if (!inSight(item))
            return;
        // At indentation 10 with decorated roots, a level 2 item starts at 10 * (2 + 1) = 30.
        widest = std::max(widest, indentation() * (level(item) + (rootIsDecorated() ? 1 : 0)) + itemWidth(item, 0));
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        visit(topLevelItem(i));
    return widest;
}

void FolderTree::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTreeWidget::rowsInserted(parent, start, end);
    fitColumn();
}

void FolderTree::fitColumn()
{
    header()->resizeSection(0, std::max(neededWidth(), viewport()->width()));
}

void FolderTree::showFolder(QTreeWidgetItem* item)
{
    setCurrentItem(item);
    fitColumn();
    // Lays the rows out now, so the rectangle read below matches the current tree.
    doItemsLayout();
    scrollToItem(item, QAbstractItemView::PositionAtCenter);
    const QRect rect = visualItemRect(item);
    // The arrow before the name when the whole name fits beside it, else
    // as much of the name as fits, from its start.
    const int end = rect.left() + itemWidth(item, 0);
    int shift = rect.left() - indentation();
    // In a viewport 100 wide with left 30 and indentation 10, a 95 wide item ends at 125: 105
    // remain after a shift of 20, so it becomes min(30, 25) = 25.
    if (end - shift > viewport()->width())
        shift = std::min(rect.left(), end - viewport()->width());
    // The rectangle is in viewport coordinates, so the shift adds to the current scroll value.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
}
