#pragma once

#include <QComboBox>

#include <functional>

// A drive list that looks for newly mounted drives (a stick put in after the
// program started) each time it opens.
class DriveList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> prinAnoijei;

    void showPopup() override;
};
