/*
 * Passes each write straight on to a C stream or, where the constructor found that stream to be a
 * Windows console, decodes the UTF-8 and writes it as UTF-16 instead.
 */
#include "exodos.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

ExodosKeimenou::ExodosKeimenou(std::FILE* roh)
    : roh_(roh)
{
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(roh)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        konsola_ = handle;
#endif
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ExodosKeimenou::writeData(const char* data, qint64 len)
{
#ifdef Q_OS_WIN
    if (konsola_) {
        // The decoder keeps a character cut between two writes.
        const QString keimeno = utf8_.decode(QByteArrayView(data, len));
        const auto* w = reinterpret_cast<const wchar_t*>(keimeno.utf16());
        for (qsizetype apo = 0; apo < keimeno.size();) {
            DWORD grafthkan = 0;
            // At most 8192 units go in one call: 10000 units take one of 8192 and one of 1808.
            const DWORD n = DWORD(std::min<qsizetype>(keimeno.size() - apo, 8192));
            if (!WriteConsoleW(konsola_, w + apo, n, &grafthkan, nullptr) || grafthkan == 0)
                return -1;
            apo += grafthkan;
        }
        // The caller counts in bytes, so the byte length goes back, not the UTF-16 units written.
        return len;
    }
#endif
    const size_t n = std::fwrite(data, 1, size_t(len), roh_);
    std::fflush(roh_);
    return n == size_t(len) ? len : -1;
}
