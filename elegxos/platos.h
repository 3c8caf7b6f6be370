#pragma once

// How the drill window will show a text, told without a font engine: the
// checker is Qt Core only. Widths come from a table of advance widths of
// Liberation Sans, the face the drill's design fonts map to, in its own
// units (2048 to the em), and the boxes from the drill's labels at 96 dpi.
// The test test_platos measures both again through Qt Gui on the drill
// window itself and fails when they drift; it also writes a fresh table.

#include <QString>

// The revision of the font the table was measured on, as its "head" table
// holds it (16.16): Liberation Sans 1.07.4 of Debian 12. Debian 13 and
// Ubuntu 24.04 ship 2.1.5, which has the same letters but other widths for
// punctuation (the ano teleia), signs and polytonic Greek.
quint32 ekdoshPinakaPlatous();

// The advance of one character in font units (2048 to the em); a character
// the table lacks counts as wide as "Ω".
int platosGrammatos(QChar c, bool entona);
// What the pair a, b adds to their two advances (negative where b moves closer).
int kerning(QChar a, QChar b, bool entona);

// The width in pixels at 96 dpi of one line of text, kerning included;
// hinting at the size drawn moves it by about 1%.
double platosKeimenou(const QString& keimeno, bool entona, double points);

// A one-line word box of the drill, with the fitting it does: a word too wide
// is drawn at the largest smaller size in quarter points that fits, down to
// kMikroterhGrammatoseira, and elided in the middle below that.
struct KoytiLejhs {
    bool entona;
    double points;
    double xwros; // pixels the text may take
};
constexpr double kMikroterhGrammatoseira = 9;
// The words of a question ("Arial" 14.25 bold) and the correct spelling
// beside the misspelled one (18 regular).
constexpr KoytiLejhs kKoytiLejhs{true, 14.25, 177};
constexpr KoytiLejhs kKoytiSwsths{false, 18, 177};

struct EmfanishLejhs {
    double points;      // the size the word is drawn at
    bool kobetai = false; // elided even at the smallest size
};
EmfanishLejhs emfanishLejhs(const QString& lejh, const KoytiLejhs& koyti);

// A rule-panel box: text wrapped at blanks, cut off below the box, and a
// word wider than the box cut off at its right.
struct PlaisioKeimenou {
    bool entona;
    double platos; // pixels
    double ypsos;  // pixels
};
constexpr PlaisioKeimenou kPlaisioKanona{false, 209, 145};
constexpr PlaisioKeimenou kPlaisioParadeigmatwn{true, 209, 97};
constexpr PlaisioKeimenou kPlaisioEjairesewn{true, 209, 145};
// The class title above the words (12 bold italic, centred, one line high):
// a title that wraps is cut through its second line. Italic letters advance
// as upright ones.
constexpr PlaisioKeimenou kPlaisioTitlou{true, 525, 29};
constexpr double kGrammatoseiraTitlou = 12;

// Lines the text takes in the box at that size, and whether one word alone
// is wider than the box.
struct Anaptyjh {
    int grammes = 0;
    bool lejhPlateia = false;
    int xwroynGrammes = 0; // lines the box has room for
    bool kobetai() const { return lejhPlateia || grammes > xwroynGrammes; }
};
Anaptyjh anaptyjhKeimenou(const QString& keimeno, const PlaisioKeimenou& plaisio, double points);
