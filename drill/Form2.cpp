#include "Form2.h"

#include "katastash.h"

// Placeholder so that the tree builds while the drill window is written.
Form2::Form2(Katastash&, DrillSeams, QWidget* parent) : QWidget(parent) {}
Form2::~Form2() = default;
bool Form2::Form_Load() { return false; }
