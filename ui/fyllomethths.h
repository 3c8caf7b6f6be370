#pragma once

#include <QString>
#include <QtGlobal>

// The browser edition: a page, whose file system holds its lessons and
// fonts, in a tab the program cannot close.
#ifdef Q_OS_WASM
inline constexpr bool kStonFyllomethth = true;
#else
inline constexpr bool kStonFyllomethth = false;
#endif

// The page's lesson folder: the one drive its chooser offers.
inline QString fakelosSelidas()
{
    return QStringLiteral("/Μαθήματα");
}

class QWidget;

// Shows a window as large as it gets: maximised on a desktop; in the
// browser the whole page, without a title bar or a close button of Qt's.
void emfanishMegisto(QWidget* parathyro);

// In the browser: adds the page's fonts and makes the lesson folder the
// current one. Nothing elsewhere.
void etoimasiaSelidas();
