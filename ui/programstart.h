#pragma once

// What the window programs do before their first window exists.

// Answers --help, -h and --version on standard output, with no display
// needed; true when one was answered and the program should end.
bool answerInfoOptions(int argc, char* argv[], const char* program, const char* help);

// From here until releaseHeldMessages(), Qt's messages are held back. If
// QApplication cannot connect to a display, Qt ends the process with a fatal
// message and an abort, advising to reinstall; instead the user reads one
// line, in Greek and English, and the exit code is 1.
void holdMessagesUntilConnected(const char* program);
void releaseHeldMessages();

// The programs keep nothing between runs, and no settings under another
// maker's name. Qt's file dialog writes its last folder and history under
// Qt's own ("QtProject": HKCU\Software\QtProject on Windows,
// ~/.config/QtProject.conf elsewhere) and nothing turns that off: while this
// lives, what it writes there is removed at the end, unless settings were
// there before (another Qt program's). Also sets the organisation name.
class NoSettingsLeft {
public:
    NoSettingsLeft();
    ~NoSettingsLeft();
    NoSettingsLeft(const NoSettingsLeft&) = delete;
    NoSettingsLeft& operator=(const NoSettingsLeft&) = delete;

private:
    bool htan_ = false;
};
