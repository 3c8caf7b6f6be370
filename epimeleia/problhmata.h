#pragma once

#include "analysh.h"
#include "mathima.h"

#include <QList>
#include <QString>

// A problem of the lesson being edited, as the checker finds it in the files
// the lesson would be saved to, placed at its row of a table.
struct ProblhmaEpimeleias {
    Barythta barythta = Barythta::Prosoxh;
    EidosPinaka pinakas = EidosPinaka::Lejeis;
    int grammh = 0;   // row of the table from 1; 0 for the title or the whole lesson
    bool titlos = false;
    QString keimeno;  // the checker's words, with where it is in front: "Λέξη 12: …"
};

// The checker's analysis of both files, in the order of the tables: the
// lesson's title and words, then the rules. alloi: where the folder's other
// class files name rules, so that a rule they use is not called unused.
// Rules that no class file names are one entry when they are more than one
// (a folder of one class may leave dozens unused); axrhstoi gets them all.
QList<ProblhmaEpimeleias> problhmataMathimatos(const Mathima& m, const XrhseisKanonwn& alloi,
                                               QList<int>* axrhstoi = nullptr);
// Only the ΣΦΑΛΜΑ entries, found without the costliest checks: what a save
// asks about without waiting for the whole list.
QList<ProblhmaEpimeleias> sfalmataMathimatos(const Mathima& m);
