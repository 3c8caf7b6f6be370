// The program's own main(), compiled in here under another name, timed from
// the start of main() to the first frame of the start window.
#include "firstpaint.h"

#include <QCoreApplication>

int vresMain(int argc, char* argv[]);

namespace {

std::chrono::steady_clock::time_point mainStart;

// Runs as soon as the program's QApplication exists.
void watchPaints()
{
    qApp->installEventFilter(new FirstPaint(mainStart, qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPaints)

int main(int argc, char* argv[])
{
    mainStart = std::chrono::steady_clock::now();
    return vresMain(argc, argv);
}
