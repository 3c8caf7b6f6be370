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
