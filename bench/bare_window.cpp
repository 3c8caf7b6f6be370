// The floor for the start-up figure: an empty maximised window; with --text,
// one that also shows a line of text, so that the fonts are loaded as any
// window with text must.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    const auto mainStart = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    FirstPaint watcher(mainStart);
    app.installEventFilter(&watcher);
    QWidget window;
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Βρες το λάθος")));
    window.showMaximized();
    return app.exec();
}
