#include "fyllomethths.h"

#include <QWidget>

#ifdef Q_OS_WASM
#include "selida.h"

#include <QDir>
#include <QFontDatabase>
#endif

void emfanishMegisto(QWidget* parathyro)
{
    if constexpr (kStonFyllomethth)
        parathyro->showFullScreen();
    else
        parathyro->showMaximized();
}

void etoimasiaSelidas()
{
#ifdef Q_OS_WASM
    pedioGiaPlhktrologio();
    // Qt's page has DejaVu Sans only; the windows are laid out in Liberation
    // Sans, whose widths the checker measures.
    const QDir fonts(QStringLiteral("/fonts"));
    for (const QString& font : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(font));
    QDir::setCurrent(fakelosSelidas());
#endif
}
