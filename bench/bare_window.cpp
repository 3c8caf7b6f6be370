// The floor for the start-up figure: an empty maximised window; with --text,
// one that also shows a line of text, so that the fonts are loaded as any
// window with text must; with --picture FILE as well, also that picture
// decoded for a box of 465 x 472, the start window's first frame done plainly.
#include "firstpaint.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    const auto mainStart = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    FirstPaint watcher(mainStart);
    app.installEventFilter(&watcher);
    QWidget window;
    const QStringList args = app.arguments();
    const qsizetype picture = args.indexOf(QStringLiteral("--picture"));
    if (args.contains(QStringLiteral("--text")) || picture >= 0) {
        auto* layout = new QVBoxLayout(&window);
        if (picture >= 0 && picture + 1 < args.size()) {
            QImageReader reader(args[picture + 1]);
            reader.setScaledSize(QSize(465, 472));
            auto* label = new QLabel;
            label->setPixmap(QPixmap::fromImage(reader.read()));
            layout->addWidget(label);
        }
        if (args.contains(QStringLiteral("--text")))
            layout->addWidget(new QLabel(QStringLiteral("Βρες το λάθος")));
    }
    window.showMaximized();
    return app.exec();
}
