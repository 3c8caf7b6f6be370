#pragma once

#include <QAccessible>

class QWidget;

// What a screen reader gets from the program's own controls, through
// accessible interfaces of the program's own:
// - frames are groupings, containers whose controls a screen reader follows
//   (Qt offers a plain frame as a window);
// - labels are named by what they show, with their text as text;
// - a list to choose from (a combo box) is named by what it is, its entry
//   being its value;
// - a hidden control stays "visible" and is only not "showing": Qt's bridge
//   signals only the change of "showing", so a control that a screen reader
//   first met hidden would otherwise stay invisible to its review;
// - a control can be offered as unavailable without a change of look;
// - a line of text to edit gives one run of text attributes over its whole
//   text (Qt's own gives each character an empty run, and a screen reader
//   that builds the line from the runs drops its last letter).
// Also the program's own kinds of report: an item view's focus report while
// the keys are elsewhere is not sent, and a list or table that takes the
// focus reports its current entry.
// Call before the control's text is set: an interface Qt made already is
// put aside, but a screen reader may have met it.
void useProgramAccessible(QWidget* control, QAccessible::Role role);

// A control that looks and works as ever, offered as unavailable while
// `unavailable` holds.
void setAccessibleUnavailable(QWidget* control, bool unavailable);
bool accessibleUnavailable(const QWidget* control);

// The application's name for a screen reader. Call before the first window
// is shown.
void setAccessibleApplicationName(const QString& name);

// Says `text` once to a screen reader, where the pupil is, without moving
// the focus: through a notice of the window (an object a screen reader
// speaks when it appears, a pixel with nothing drawn). For news a pupil
// would see on screen: a list that filled, a press that did nothing.
void announce(QWidget* window, const QString& text);
