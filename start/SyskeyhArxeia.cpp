#include "SyskeyhArxeia.h"

#include "fyllomethths.h"

#ifdef Q_OS_WASM
#include <emscripten.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

namespace {

std::function<void(int)> anamonh;

} // namespace

// Called by the page once the files are written.
extern "C" EMSCRIPTEN_KEEPALIVE void vres_arxeia_syskeyhs_etoima(int plhthos)
{
    if (!anamonh)
        return;
    // Queued: the page's callback returns before the windows change.
    QMetaObject::invokeMethod(qApp, [etoima = anamonh, plhthos] { etoima(plhthos); }, Qt::QueuedConnection);
}

// The picker is an <input type=file> of the page's own, clicked while the
// pupil's tap or key still counts as theirs (browsers open pickers only
// then). Each file is read whole and written under `fakelos`, replacing a
// file of the same name; a file that cannot be read is left out.
EM_JS(void, vres_epilogh_arxeiwn, (const char* fakelosUtf8), {
    var fakelos = UTF8ToString(fakelosUtf8);
    var input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('change', function() {
        var files = Array.prototype.slice.call(input.files || []);
        input.remove();
        if (files.length === 0)
            return;
        Promise.all(files.map(function(file) {
            return file.arrayBuffer().then(function(buffer) {
                // A name only, never a path (slash or backslash).
                var name = file.name.split('/').join('_').split(String.fromCharCode(92)).join('_');
                if (name.length === 0 || name === '.' || name === '..')
                    return 0;
                FS.mkdirTree(fakelos);
                FS.writeFile(fakelos + '/' + name, new Uint8Array(buffer));
                return 1;
            }).catch(function() { return 0; });
        })).then(function(written) {
            var plhthos = written.reduce(function(a, b) { return a + b; }, 0);
            if (plhthos > 0)
                _vres_arxeia_syskeyhs_etoima(plhthos);
        });
    });
    // A picker closed without a choice leaves no input behind.
    input.addEventListener('cancel', function() { input.remove(); });
    input.click();
});

bool syskeyhDiathesimh()
{
    return true;
}

void anoigmaApoSyskeyh(std::function<void(int)> etoima)
{
    anamonh = std::move(etoima);
    vres_epilogh_arxeiwn(QFile::encodeName(fakelosSyskeyhs()).constData());
}

#else

bool syskeyhDiathesimh()
{
    return false;
}

void anoigmaApoSyskeyh(std::function<void(int)> /*etoima*/) {}

#endif

QString fakelosSyskeyhs()
{
    return fakelosSelidas() + QStringLiteral("/Από τη συσκευή");
}
