/*
 * Calls prinAnoijei, if set, before opening, so refreshed entries show.
 */
#include "DriveList.h"

void DriveList::showPopup()
{
    if (prinAnoijei)
        prinAnoijei();
    QComboBox::showPopup();
}
