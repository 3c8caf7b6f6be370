#pragma once

class QAbstractItemView;
class QTableView;

// A table of the editor for a teacher who works by keys and ears:
// - Tab and Shift+Tab move from cell to cell and leave the table past its
//   last or before its first cell; Ctrl+Tab and Ctrl+Shift+Tab leave it at
//   once, as in other editors;
// - an edit committed in the cell with the focus and left with Tab is said
//   with its column's name ("Λάθος γραφή: μερα"); left with Enter, the
//   cell itself is read again.
// The cells' names for a screen reader (the row and the column with the
// value) come from the model.
void prosbashPinaka(QTableView* pinakas);

// A list whose current entry is read as it takes the focus: with none, its
// first becomes current (not selected), so a screen reader reads an entry,
// also the only one, instead of the bare list.
void trexonSthnEisodo(QAbstractItemView* lista);
