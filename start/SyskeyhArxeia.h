#pragma once

#include <QString>

#include <functional>

// Lesson files from the pupil's own device, where the program runs in a
// browser: the browser's file picker, and the files chosen copied into a
// folder of the page's file system. Nothing leaves the device.

// Whether the platform offers it (the browser only).
bool syskeyhDiathesimh();
// The folder of the page's file system the files go to.
QString fakelosSyskeyhs();
// Opens the picker for one or more files; once the files chosen are in the
// folder, `etoima` gets how many they were. Nothing is called when the
// pupil chose none. Only one picker is waited for at a time: a newer call
// replaces the older one's `etoima`.
void anoigmaApoSyskeyh(std::function<void(int plhthos)> etoima);
