#pragma once

#include <QList>
#include <QString>

// A run of characters in a text: [start, start + length).
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};
using TextRanges = QList<TextRange>;

// The parts of the correct spelling to emphasise against the misspelled form,
// sorted, disjoint and never touching, each made of whole characters as the
// reader sees them (a letter with its combining marks, a surrogate pair).
//
// The two forms are aligned character by character with the least edit cost:
// inserting, dropping or replacing a letter costs 2, replacing it by the same
// letter with other accents or diaeresis costs 1, so an accent-only slip aligns
// letter to letter. Of the equal-cost alignments, the one is taken that marks
// the fewest letters the misspelled form has unchanged in place, then the
// fewest letters ("βοηθώ" against "βοειθώ" marks "η", not "οη"); remaining
// ties go to a replacement, then to a letter the misspelled form dropped.
// From an alignment:
// - a letter of the correct spelling that was replaced or dropped is marked; a
//   dropped letter marks the whole run of that letter beside it, so "γράμμα"
//   against "γράμα" marks "μμ" whichever of the two the alignment dropped;
// - a letter the misspelled form adds has no place in the correct spelling, so
//   a neighbour of the gap is marked: the neighbour it repeats, with that
//   neighbour's run ("φίλος" against "φίλλος" marks "λ"); else the one
//   neighbour of its kind, vowel or consonant ("αγκαλιά" against "αγκαλειά"
//   marks "ι"); else both ("ρολόι" against "ρολόγι" marks "όι");
// - an accent that moved is marked only where it belongs: a letter that lacks
//   an accent the misspelled form gave it stays unmarked when the correct
//   spelling carries that accent at a marked letter ("αύριο" against "άυριο"
//   marks "ύ", not "α"); with nowhere else to show it ("και" against "καί"),
//   the letter is marked.
// Identical forms and an empty correct spelling mark nothing. Forms too long to
// align within a fixed budget, left after their common start and end, have the
// whole differing middle marked.
TextRanges DiaforesLejhs(const QString& sosth, const QString& lauos);

// A differing part of the correct spelling and the part of the misspelled
// form in its place (empty where the misspelled form lacks it).
struct ZeygosDiaforas {
    TextRange sosth;
    TextRange lauos;
    friend bool operator==(const ZeygosDiaforas&, const ZeygosDiaforas&) = default;
};

// The marks of DiaforesLejhs from the same alignment, for saying the mistake:
// each widened to whole pairs of letters said together ("ει", "ου", "αυ"...;
// a diaeresis parts them), with what the misspelled form shows in its place.
QList<ZeygosDiaforas> ZeygaDiaforwn(const QString& sosth, const QString& lauos);

// The text as Qt rich text for a label set to Qt::RichText: HTML-escaped,
// blanks kept as they are, each range in <u><b>...</b></u> so that it keeps
// the label's own colour and font. Ranges outside the text are cut to it.
QString emphasisedRichText(const QString& text, const TextRanges& ranges);

// The correct spelling with its differences from the misspelled form emphasised.
inline QString SosthLejhMeEmfash(const QString& sosth, const QString& lauos)
{
    return emphasisedRichText(sosth, DiaforesLejhs(sosth, lauos));
}
