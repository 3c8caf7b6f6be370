#include "fyllomethths.h"

#include <QDir>
#include <QFontDatabase>

void etoimasiaSelidas()
{
    if constexpr (kStonFyllomethth) {
        // Qt's page has DejaVu Sans only; the windows are laid out in
        // Liberation Sans, whose widths the checker measures.
        const QDir fonts(QStringLiteral("/fonts"));
        for (const QString& font : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
        QDir::setCurrent(fakelosSelidas());
    }
}
