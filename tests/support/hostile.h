#pragma once

#include <QString>

// Things a folder can hold in place of a lesson file, for the tests that make
// sure nothing blocks, runs out of memory or crashes on them.
enum class Hostile {
    Fifo,         // a named pipe nobody writes to: opening it waits for ever
    FifoLink,     // a symbolic link to such a pipe
    ZeroLink,     // a symbolic link to /dev/zero, which never ends
    RandomLink,   // a symbolic link to /dev/urandom
    SparseGiant,  // a sparse 3 GiB file: no disk used, far too much to read
    BrokenLink,   // a symbolic link to nothing
};

// Makes it at path. False where the system cannot (no FIFOs or no /dev).
bool makeHostile(Hostile kind, const QString& path);

// Ends the test process with a fatal message when the scope has not ended
// within ms milliseconds, so that a read that blocks fails the test instead
// of hanging the suite.
class Watchdog {
public:
    Watchdog(int ms, const char* what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    State* state_;
};
