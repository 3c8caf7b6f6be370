/*
 * Provides two separate helpers for tests on awkward files. makeHostile puts the asked kind of
 * file or link at a path and reports false as soon as one step fails. Watchdog starts a thread
 * that sleeps until its destructor sets a flag, and stops the process if the time runs out first.
 */
#include "hostile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

bool makeHostile(Hostile kind, const QString& path)
{
    const QString beside = QFileInfo(path).dir().filePath(QStringLiteral(".target-") + QFileInfo(path).fileName());
    switch (kind) {
    case Hostile::Fifo:
#ifdef Q_OS_UNIX
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
#else
        return false;
#endif
    case Hostile::FifoLink:
        return makeHostile(Hostile::Fifo, beside) && QFile::link(beside, path);
    case Hostile::ZeroLink:
        return QFileInfo::exists(QStringLiteral("/dev/zero")) && QFile::link(QStringLiteral("/dev/zero"), path);
    case Hostile::RandomLink:
        return QFileInfo::exists(QStringLiteral("/dev/urandom")) && QFile::link(QStringLiteral("/dev/urandom"), path);
    case Hostile::SparseGiant: {
        QFile file(path);
        // 3 << 30 is 3221225472, more than a 32-bit int holds, hence the cast before the shift.
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(3) << 30);
    }
    case Hostile::BrokenLink:
#ifdef Q_OS_UNIX
        return QFile::link(beside, path);
#else
        return false; // QFile::link makes a shortcut file on Windows, not a link
#endif
    }
    return false;
}

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable done;
    bool over = false;
    std::thread thread;
};

Watchdog::Watchdog(int ms, const char* what) : state_(new State)
{
    state_->thread = std::thread([s = state_, ms, text = std::string(what)] {
        std::unique_lock lock(s->mutex);
        // The flag is tested before sleeping too, so a scope that ends before the thread gets here
        // is not missed.
        if (!s->done.wait_for(lock, std::chrono::milliseconds(ms), [s] { return s->over; }))
            qFatal("%s did not end within %d ms", text.c_str(), ms);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->over = true;
    }
    state_->done.notify_one();
    // The thread still uses the State, so it must end before the State is deleted.
    state_->thread.join();
    delete state_;
}
