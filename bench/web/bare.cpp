// The floor of the browser's start-up figures: an empty maximised window,
// linked as the drill is.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.showMaximized();
    return app.exec();
}
