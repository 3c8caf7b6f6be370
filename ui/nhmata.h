#pragma once

#include <QtGlobal>

#include <future>

// Whether the program starts work on threads of its own. The browser build's
// Qt has no threads, and a new thread there (std::async's too) aborts the
// program: the work meant for another thread runs in line where its result
// is taken, and not at all where nobody takes it.
inline constexpr bool kMeNhmata = QT_CONFIG(thread);

// The launch policy of work started on another thread while the windows are
// built: a thread of its own where there are threads, else deferred.
inline constexpr std::launch kParallhlh =
    kMeNhmata ? std::launch::async | std::launch::deferred : std::launch::deferred;
