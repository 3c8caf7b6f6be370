#pragma once

#include <QIcon>

// The folder tree's closed and open folder: the style's own icon at the
// sizes it has, drawn as a shape at the larger sizes a window laid out at a
// large factor asks for, where the style's small picture would be blurred.
QIcon folderIcon(bool open);
