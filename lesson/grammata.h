#pragma once

#include <QString>

// Words said letter by letter, for a pupil who hears the screen: most
// misspellings sound like the word itself, so the letters tell them apart.
// Greek letters by the names a pupil learns ("δέλτα", "γιώτα"), their marks
// with them ("γιώτα με τόνο", "γιώτα με διαλυτικά και τόνο"), a capital as
// "κεφαλαίο άλφα", a blank as "κενό"; a Latin letter is called Latin.

// The letters of a word, comma-separated: "δουλιά" is "δέλτα, όμικρον,
// ύψιλον, λάμδα, γιώτα με τόνο, άλφα". A final ς at the end of a word is
// "σίγμα"; where the two sigmas stand in each other's place it says which
// ("μεσαίο σίγμα" at the end of a word, "τελικό σίγμα" inside one).
QString GrammaGramma(const QString& lejh);

// The letters of a part of a word, space-separated, each sigma called by
// its form ("έψιλον γιώτα", "τελικό σίγμα").
QString GrammataTmhmatos(const QString& tmhma);

// What differs, as the correct spelling's emphasis shows it, in words:
// "έψιλον γιώτα, όχι γιώτα"; parts apart from each other joined by "· ",
// a letter the misspelled form lacks "νι, που λείπει". Empty when the forms
// do not differ.
QString PerigrafhLauous(const QString& sosth, const QString& lauos);

// The result of an answer as a sentence: after a wrong one "Λάθος: η σωστή
// γραφή είναι «δουλειά»: έψιλον γιώτα, όχι γιώτα.", after a right one
// "Σωστά! Η λέξη 6 ήταν γραμμένη «δουλιά»· σωστά «δουλειά»: έψιλον γιώτα,
// όχι γιώτα."
QString ProtashApotelesmatos(bool swsta, int thesh, const QString& sosth, const QString& lauos);
