#pragma once

#include <QString>

// Where the programs start: the sample lessons installed with them, and the
// teacher's own lesson folder.

// The sample lessons installed with the programs: "lessons" beside the
// program (Windows, the portable ZIP), else the installed data folder;
// empty when there are none.
QString fakelosDeigmatwn();

// "lessons" beside the program when it holds class files, else empty.
QString deigmataDiplaStoProgramma();

// Whether a folder holds a class file the start window lists.
bool exeiTajeis(const QString& fakelos);

// The name of the teacher's folder in the documents folder.
inline const QString kFakelosDaskalou = QStringLiteral("Βρες το λάθος");

// The teacher's own lesson folder "Βρες το λάθος" in `eggrafa` (the
// documents folder), made when it does not exist, with copies of the
// lessons of `deigmata` that the teacher may change. Empty when it could not
// be made.
QString fakelosDaskalou(const QString& eggrafa, const QString& deigmata);

// The same in the user's documents folder, with the installed samples.
QString fakelosDaskalou();
