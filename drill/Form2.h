#pragma once

#include "seams.h"

#include <QWidget>

struct Katastash;

// The drill window. (Interface agreed between the two windows; the drill
// window's implementation fills in the rest.)
class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(Katastash& k, DrillSeams seams = {}, QWidget* parent = nullptr);
    ~Form2() override;

    // The lesson start-up: the limit-word prompt, both lesson files, the
    // messages. Runs before the window is shown; false when it must not be
    // shown (the class file could not be read, or has too few words).
    bool Form_Load();

signals:
    // "Αρχική Σελίδα" was pressed: counters and answer flag are zeroed and
    // this window deletes itself once the click has been handled; the start
    // window shows itself again.
    void epistrofhArxikh();
};
