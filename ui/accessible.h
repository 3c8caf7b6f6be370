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
// - a control can be offered as unavailable without a change of look.
// Call before the control's text is set: the first notice of a change fixes
// the interface a screen reader gets.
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
