#pragma once

#include <QString>
#include <QStringList>

// What the drill's focus moves say to a screen reader: the focus lands where
// the pupil's attention goes, so the news rides on the control it lands on,
// said once; what stays on a control afterwards is short.

// An answer button while its word is shown: the number, the word, then the
// word letter by letter, since most misspellings sound like the word:
// "1, νίκη: νι, γιώτα με τόνο, κάπα, ήτα".
QString onomaKoumpiouApanthshs(int thesh, const QString& lejh);

// The counts and the grade: "Σωστές 7, λάθος 2, βαθμός 8."
QString baumologia(int sostes, int lauh, int baumos);

// "ΕΠΟΜΕΝΟ" when the window opens: "Ορθογραφία Γ΄, 155 λέξεις. Πάτα Επόμενη ερώτηση."
QString onomaEpomenouStoAnoigma(const QString& titlos, int lejeis);

// "ΕΠΟΜΕΝΟ" as the focus lands on it after an answer: the result with the
// mistake in words, the counts and the grade, the rule when the panel
// opened (rule, examples, exceptions; empty when it did not), then what the
// button does. The rule comes last but the button's name, so moving on skips it.
QString onomaEpomenouMetaApanthsh(const QString& apotelesma, const QStringList& kanonas,
                                  int sostes, int lauh, int baumos);

// What an answer button says it does, while a question waits (on button 1
// at the first question only: the rest is plain) and while none does.
QString perigrafhKoumpiouApanthshs(int thesh, bool perimenei, bool prwthErwthsh);
