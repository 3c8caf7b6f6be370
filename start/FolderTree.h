#pragma once

#include <QTreeWidget>

// The folder list: a tree narrow enough for its small box. Its one column
// is as wide as the widest name in sight, so no name is cut short; the view
// scrolls sideways to bring the open folder's name into sight.
class FolderTree : public QTreeWidget {
public:
    // Pixels of indentation per level, at the design size.
    static constexpr int kEsoxh = 10;

    explicit FolderTree(QWidget* parent = nullptr);

    // Makes `item` current and brings it into sight, its name and the
    // arrow before it at the left, the row in the middle of the height.
    void showFolder(QTreeWidgetItem* item);
    // The width the column needs for the names in sight.
    int neededWidth() const;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void fitColumn();
    int itemWidth(const QTreeWidgetItem* item, int column) const;
};
