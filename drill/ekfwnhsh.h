#pragma once

#include <QString>
#include <QStringList>

// What the drill's focus moves say to a screen reader: the focus lands where
// the pupil's attention goes, so the news rides on the control it lands on.

// An answer button while its word is shown: "1, νίκη".
QString onomaKoumpiouApanthshs(int thesh, const QString& lejh);

// "ΕΠΟΜΕΝΟ" after an answer: the result, the rule when the panel opened
// (rule, examples, exceptions; empty when it did not), the counts and the
// grade, then what the button does.
QString onomaEpomenouMetaApanthsh(bool swsta, const QString& swsthLejh, const QStringList& kanonas,
                                  int sostes, int lauh, int baumos);

// What an answer button says it does, while a question waits and while none does.
QString perigrafhKoumpiouApanthshs(int thesh, bool perimenei);
