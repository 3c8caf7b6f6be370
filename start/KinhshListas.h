#pragma once

#include <QObject>

class QListWidget;

// The class list is filled with no current row, so that the focus alone
// marks nothing; Qt then starts every first move at the first class. End
// and PageDown go to the last one instead.
class KinhshListas : public QObject {
public:
    explicit KinhshListas(QListWidget* lista);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* lista_;
};
