/*
 * Checks the lesson logic without a window: grades, numbers read from text, the locale, decoding
 * and line splitting, the dealing of a question and the judging of an answer. The text tests send
 * the same input down two paths, whole through decodeLessonBytes and splitLines, and line by line
 * through LineSource, and expect equal results. The dealing tests fill a Katastash with numbered
 * rows through grammesGia, mostly script its random values, call KlhrwshErwthshs and read the
 * fields it leaves behind.
 */
#include "katastash.h"
#include "keimeno.h"
#include "moirasma.h"
#include "skripto.h"
#include "utf8locale.h"

#include <QStringDecoder>
#include <QtTest>

#include <clocale>
#include <set>
#include <string>

#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

// The slots share no members: each builds the state it needs. Two of them change the process's
// locale, one also its environment, and both put these back before the next slot runs.
class TestLessonCore : public QObject {
    Q_OBJECT

private slots:
    void grade_data();
    void grade();
    void numberFromText_data();
    void numberFromText();
    void numberFromTextIgnoresTheLocale();
    void utf8CharacterType_data();
    void utf8CharacterType();
    void windows1253Bytes_data();
    void windows1253Bytes();
    void windows1253MatchesTheCodePage();
    void utfFiles_data();
    void utfFiles();
    void lineEnds_data();
    void lineEnds();
    void linesFromFileBytes_data();
    void linesFromFileBytes();
    void everyByteAtEveryPlaceOfALine();
    void randomValuesStayBelowOne();
    void resetSeedsAndZeroesOnlyItsFields();
    void repeatCheckRedrawsTheSameSlot();
    void nineRowsGiveAllNineEveryTime();
    void dealNeverUsesRowZeroOrTheUnfinishedRow();
    void dealRefusesFewerThanNineRows();
    void questionWordsAndRuleNumber_data();
    void questionWordsAndRuleNumber();
    void answerJudging();
};

void TestLessonCore::grade_data()
{
    QTest::addColumn<int>("S");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("grade");
    // The grade is ten times the share of S in S + L, with halves going to the even number: 1/3 is
    // 2.5 and gives 2, 3/1 is 7.5 and gives 8, 9/11 is 4.5 and gives 4. In the last line of rows,
    // 3277 * 10 = 32770 is just beyond what 16 bits with a sign can hold.
    const int table[][3] = {{1, 3, 2}, {3, 1, 8}, {1, 19, 0}, {19, 1, 10}, {9, 11, 4}, {11, 9, 6},
                            {2, 1, 7}, {1, 2, 3}, {1, 0, 10}, {0, 1, 0}, {0, 500, 0}, {7, 0, 10},
                            // beyond 16 bits the grade is still right
                            {30000, 10000, 8}, {3277, 0, 10}, {40000, 40000, 5}};
    for (const auto& row : table)
        QTest::addRow("%d/%d", row[0], row[1]) << row[0] << row[1] << row[2];
}

void TestLessonCore::grade()
{
    QFETCH(int, S);
    QFETCH(int, L);
    QFETCH(int, grade);
    QCOMPARE(YpologismosBaumoy(S, L), grade);
}

void TestLessonCore::numberFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "45" << 45;
    // Halves go to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14.
    QTest::newRow("half down to even") << "12.5" << 12;
    QTest::newRow("half up to even") << "13.5" << 14;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
    QTest::newRow("nearest") << "6.7" << 7;
    QTest::newRow("word after") << "25 λέξεις" << 25;
    QTest::newRow("word before") << "λέξεις 25" << 0;
    // Blanks are skipped even inside a number, so the digits on both sides join.
    QTest::newRow("blanks between digits") << " 1 2" << 12;
    QTest::newRow("leading blank") << " 7" << 7;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("greek letter") << "α" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("exponent") << "1e9" << 1000000000;
    // An e that no digits follow is left out, and the number before it still counts.
    QTest::newRow("e without digits") << "12e" << 12;
    QTest::newRow("comma ends it") << "3,5" << 3;
    QTest::newRow("fraction only") << ".5" << 0;
    // Values outside the range of int stop at its nearest end and do not wrap round.
    QTest::newRow("too big") << "99999999999" << INT_MAX;
    QTest::newRow("too small") << "-99999999999" << INT_MIN;
    // 1e999 is also beyond the range of a double; it has to end at the same limit as a merely
    // large number.
    QTest::newRow("huge exponent") << "1e999" << INT_MAX;
    QTest::newRow("tiny exponent") << "7e-999" << 0;
    QTest::newRow("decimal point, not comma") << "3.7" << 4;
    QTest::newRow("below one") << "0.6" << 1;
    QTest::newRow("negative half to even") << "-2.5" << -2;
    QTest::newRow("negative half away") << "-3.5" << -4;
    // The double nearest to this text is exactly 2.5, which would round to 2. Getting 3 needs the
    // digits themselves to be looked at.
    QTest::newRow("just above the half") << "2.5000000000000001" << 3;
    QTest::newRow("just below the half") << "12.4999999999999999" << 12;
    QTest::newRow("half with trailing zeros") << "2.50000000000000000000" << 2;
    // The exponent is applied before rounding: 25e-1 is 2.5, a half, and goes to the even 2.
    QTest::newRow("exponent makes a half") << "25e-1" << 2;
    QTest::newRow("exponent makes a whole") << "0.0005e4" << 5;
    QTest::newRow("fraction with exponent") << ".5e1" << 5;
    QTest::newRow("largest int") << "2147483647" << INT_MAX;
    QTest::newRow("one above") << "2147483648" << INT_MAX;
    QTest::newRow("smallest int") << "-2147483648" << INT_MIN;
    QTest::newRow("leading zeros") << "000000000000000000042" << 42;
    QTest::newRow("e after a fraction") << "1.5e" << 2;
}

void TestLessonCore::numberFromText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // The slot of the same name hides the function inside the class; the leading colons reach the
    // global one.
    QCOMPARE(::numberFromText(text), value);
}

void TestLessonCore::numberFromTextIgnoresTheLocale()
{
    // A Greek desktop writes decimals with a comma; the lesson files do not.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, since a later setlocale call may overwrite the string it returned.
    const std::string before = saved ? saved : "C";
    // Systems spell the name of the same locale in either way.
    if (!std::setlocale(LC_NUMERIC, "el_GR.UTF-8") && !std::setlocale(LC_NUMERIC, "el_GR.utf8"))
        QSKIP("no el_GR.UTF-8 locale here (test.sh makes one)");
    // The results are only collected here and compared after the locale is back, because a failing
    // comparison returns at once and would leave Greek numbers to the later tests. A reader that
    // stopped at the point would give 3, 0 and 13, so each of the three values tells the
    // difference.
    const int a = ::numberFromText(QStringLiteral("3.7"));
    const int b = ::numberFromText(QStringLiteral("0.6"));
    const int c = ::numberFromText(QStringLiteral("13.5"));
    std::setlocale(LC_NUMERIC, before.c_str());
    QCOMPARE(a, 4);
    QCOMPARE(b, 1);
    QCOMPARE(c, 14);
}

void TestLessonCore::utf8CharacterType_data()
{
    QTest::addColumn<QByteArrayList>("environment"); // the locale variables set, the others unset
    QTest::addColumn<QByteArray>("numbers");         // the numeric category's locale after
    QTest::addColumn<bool>("changed");               // whether the environment changed
    QTest::addColumn<bool>("installed");             // whether the environment names installed locales
    // LC_ALL outranks the variables of single categories, so the numbers stay in the C locale
    // although LC_NUMERIC names the Greek one.
    QTest::newRow("LC_ALL=C") << QByteArrayList{"LC_ALL=C", "LC_NUMERIC=el_GR.UTF-8"} << QByteArray("C") << true << true;
    QTest::newRow("LANG=POSIX") << QByteArrayList{"LANG=POSIX"} << QByteArray("C") << true << true;
    // Without LC_ALL the category's own variable wins over LANG, and the Greek numbers have to
    // survive the change of character type.
    QTest::newRow("LANG=C, Greek numbers") << QByteArrayList{"LANG=C", "LC_NUMERIC=el_GR.UTF-8"}
                                           << QByteArray("el_GR.UTF-8") << true << true;
    QTest::newRow("LC_ALL=C, Greek numbers") << QByteArrayList{"LC_ALL=C", "LANG=el_GR.UTF-8"} << QByteArray("C")
                                             << true << true;
    // Nothing needs to change here, so the environment must be left exactly as it was.
    QTest::newRow("already UTF-8") << QByteArrayList{"LC_ALL=C.UTF-8"} << QByteArray("C.UTF-8") << false << true;
    QTest::newRow("nothing set") << QByteArrayList{} << QByteArray("C") << true << true;
    // The C library then keeps the C locale, for every category.
    QTest::newRow("a locale not installed") << QByteArrayList{"LANG=xx_YY.UTF-8"} << QByteArray("C") << true
                                            << false;
}

// In a locale of another character set the character type becomes UTF-8,
// also when the locale is read from the environment again (Qt does), and the
// other categories stay as they were.
void TestLessonCore::utf8CharacterType()
{
#ifndef Q_OS_UNIX
    QSKIP("the character type of Windows programs is not the C library's");
#else
    QFETCH(QByteArrayList, environment);
    QFETCH(QByteArray, numbers);
    QFETCH(bool, changed);
    QFETCH(bool, installed);
    // Only a row that expects Greek numbers needs that locale installed. The trial is undone
    // before the skip, and nothing else has been changed yet.
    if (numbers.startsWith("el_GR")) {
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        const bool greek = std::setlocale(LC_NUMERIC, numbers.constData());
        std::setlocale(LC_NUMERIC, saved.c_str());
        if (!greek)
            QSKIP("no el_GR.UTF-8 locale here (test.sh makes one)");
    }
    // All of these are cleared first, so that the settings of the machine running the test cannot
    // alter a row's outcome.
    const QByteArrayList names{"LC_ALL", "LANG", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",
                               "LC_NUMERIC", "LC_TIME", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE",
                               "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    QList<std::pair<QByteArray, QByteArray>> saved;
    for (const QByteArray& name : names) {
        // Only variables that exist are saved, so that restoring can tell an unset one from an
        // empty one.
        if (qEnvironmentVariableIsSet(name.constData()))
            saved << std::pair{name, qgetenv(name.constData())};
        qunsetenv(name.constData());
    }
    const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    // A guard, because a failing comparison leaves the function early. It clears all the names
    // before putting the saved ones back, which also removes variables that were set during the
    // test. The locale comes last.
    const auto restore = qScopeGuard([&] {
        for (const QByteArray& name : names)
            qunsetenv(name.constData());
        for (const auto& [name, value] : saved)
            qputenv(name.constData(), value);
        std::setlocale(LC_ALL, savedLocale.c_str());
    });
    for (const QByteArray& assignment : environment) {
        const qsizetype eq = assignment.indexOf('=');
        qputenv(assignment.left(eq).constData(), assignment.mid(eq + 1));
    }
    // Lists the set variables in the fixed order of names, so two lists are equal exactly when the
    // same variables hold the same values.
    const auto variables = [&names] {
        QByteArrayList set;
        for (const QByteArray& name : names) {
            if (qEnvironmentVariableIsSet(name.constData()))
                set << name + '=' + qgetenv(name.constData());
        }
        return set;
    };
    const QByteArrayList before = variables();

    std::setlocale(LC_ALL, "C"); // as a program starts
    useUtf8CharacterType();
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), numbers);
    // An empty name makes the C library read the environment again. It returns null when a locale
    // named there is not installed, and then leaves the current locale alone.
    QCOMPARE(std::setlocale(LC_ALL, "") != nullptr, installed);
    // The second reading must not undo the first result. With LC_ALL=C still in the environment it
    // would bring the old character set back, which is why most rows expect the environment itself
    // to have changed.
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), numbers);
    QCOMPARE(variables() != before, changed);
#endif
}

void TestLessonCore::windows1253Bytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("letter");
    QTest::newRow("Ά") << 0xA2 << "Ά";
    QTest::newRow("ά") << 0xDC << "ά";
    QTest::newRow("ώ") << 0xFE << "ώ";
    QTest::newRow("Σ") << 0xD3 << "Σ";
    QTest::newRow("ς") << 0xF2 << "ς";
    QTest::newRow("Α") << 0xC1 << "Α";
    QTest::newRow("ΐ") << 0xC0 << "ΐ";
    QTest::newRow("euro") << 0x80 << "€";
    QTest::newRow("ASCII") << 0x41 << "A";
    QTest::newRow("undefined D2") << 0xD2 << QString(QChar(0xFFFD));
    QTest::newRow("undefined FF") << 0xFF << QString(QChar(0xFFFD));
}

void TestLessonCore::windows1253Bytes()
{
    QFETCH(int, byte);
    QFETCH(QString, letter);
    // One byte from 0x80 up is no complete UTF-8 sequence, so the decoder has to settle on the
    // code page; the ASCII row counts as the code page too.
    const LessonText decoded = decodeLessonBytes(QByteArray(1, static_cast<char>(byte)));
    QCOMPARE(decoded.encoding, TextEncoding::Windows1253);
    QCOMPARE(decoded.text, letter);
}

void TestLessonCore::windows1253MatchesTheCodePage()
{
    // The undefined bytes of the code page, and only they, give U+FFFD.
    const std::set<int> undefined = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                                     0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};
    std::set<char16_t> seen;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QChar c = decodeWindows1253(static_cast<unsigned char>(b));
        // The set above is the common measure for two functions: the one that names undefined
        // bytes and the one that decodes them must agree with it for each byte.
        QCOMPARE(isUndefinedInWindows1253(static_cast<unsigned char>(b)), undefined.count(b) == 1);
        QCOMPARE(c == QChar(0xFFFD), undefined.count(b) == 1);
        // Two bytes with the same letter would leave no single way back from letter to byte.
        if (c != QChar(0xFFFD))
            QVERIFY2(seen.insert(c.unicode()).second, "two bytes decode to one letter");
    }
    // The whole Greek alphabet from Α to ώ but the hole at 0xD2.
    for (int b = 0xC1; b <= 0xFE; ++b) {
        // The letters lie in the same order in both: 0xE1 is 0x20 after 0xC1, and 0x0391 + 0x20 is
        // 0x03B1, the small alpha. The hole at 0xD2 falls on U+03A2, which Unicode leaves
        // unassigned.
        if (b != 0xD2)
            QCOMPARE(decodeWindows1253(static_cast<unsigned char>(b)).unicode(), char16_t(0x0391 + (b - 0xC1)));
    }
}

void TestLessonCore::utfFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const QString word = QStringLiteral("παιδί");
    QTest::newRow("utf-8 with BOM") << (QByteArray("\xEF\xBB\xBF") + word.toUtf8()) << int(TextEncoding::Utf8) << word;
    QTest::newRow("utf-8 without BOM") << word.toUtf8() << int(TextEncoding::Utf8) << word;
    // ί typed as ι + combining acute is normalised to the one letter.
    QTest::newRow("utf-8 decomposed") << QStringLiteral("παιδι\u0301").toUtf8() << int(TextEncoding::Utf8) << word;
    // The UTF-16 bytes are laid down by hand behind their byte-order marks: the letter π, U+03C0,
    // becomes C0 03 in the first array and 03 C0 in the second.
    QByteArray le("\xFF\xFE");
    QByteArray be("\xFE\xFF");
    for (const QChar c : word) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("utf-16 LE") << le << int(TextEncoding::Utf16LE) << word;
    QTest::newRow("utf-16 BE") << be << int(TextEncoding::Utf16BE) << word;
    // Plain ASCII is the code page's too.
    QTest::newRow("ascii") << QByteArray("abc") << int(TextEncoding::Windows1253) << "abc";
    // Windows-1253 Greek is not valid UTF-8 and is never guessed as such.
    QTest::newRow("cp1253 greek") << QByteArray("\xF0\xE1\xE9\xE4\xDF") << int(TextEncoding::Windows1253) << word;
    // UTF-8 of ASCII, two-byte sequences and three-byte ones led by E1..EC
    // is decoded by the program's own loop, all else by Qt's decoder, and
    // text of letters that NFC keeps is not normalised: either way the text
    // is Qt's decoding, normalised to NFC.
    const int utf8 = int(TextEncoding::Utf8);
    const int cp1253 = int(TextEncoding::Windows1253);
    QTest::newRow("greek and ascii") << QStringLiteral("λέξη, άλλη\r\nΏρα").toUtf8() << utf8 << "λέξη, άλλη\r\nΏρα";
    // The first and last characters that take two bytes, U+0080 and U+07FF.
    QTest::newRow("two-byte edges") << QByteArray("a\xC2\x80\xDF\xBF") << utf8 << QStringLiteral("a\u0080\u07FF");
    // The ends of the range of three-byte sequences named above: E1 80 80 is U+1000 and EC BF BF
    // is U+CFFF.
    QTest::newRow("three-byte edges E1 and EC") << QByteArray("\xE1\x80\x80\xEC\xBF\xBF") << utf8
                                                << QStringLiteral("\u1000\uCFFF");
    QTest::newRow("quotes, dash, dots, euro") << QStringLiteral("‘α’ – «β»… 5 €").toUtf8() << utf8
                                              << QStringLiteral("‘α’ – «β»… 5 €");
    QTest::newRow("E0 lead") << QByteArray("\xCE\xB1\xE0\xA0\x80") << utf8 << QStringLiteral("α\u0800");
    QTest::newRow("ED lead") << QByteArray("\xCE\xB1\xED\x80\x80") << utf8 << QStringLiteral("α\uD000");
    QTest::newRow("EF lead") << QByteArray("\xCE\xB1\xEF\xBF\xBD") << utf8 << QStringLiteral("α\uFFFD");
    QTest::newRow("byte-order mark inside") << QByteArray("\xCE\xB1\xEF\xBB\xBF\xCE\xB2") << utf8
                                            << QStringLiteral("α\uFEFFβ");
    QTest::newRow("four-byte") << QByteArray("\xCE\xB1\xF0\x9F\x98\x80") << utf8 << QStringLiteral("α\U0001F600");
    // From this row to the missing continuation byte, one bad sequence sends the whole file to the
    // code page, the sound letter before it included: CE B1, an alpha in UTF-8, then reads as Ξ±.
    QTest::newRow("surrogate") << QByteArray("\xCE\xB1\xED\xA0\x80") << cp1253 << QStringLiteral("Ξ±ν\u00A0€");
    QTest::newRow("overlong C0") << QByteArray("\xCE\xB1\xC0\x80") << cp1253 << QStringLiteral("Ξ±ΐ€");
    QTest::newRow("overlong E0") << QByteArray("\xCE\xB1\xE0\x80\x80") << cp1253 << QStringLiteral("Ξ±ΰ€€");
    QTest::newRow("overlong C1") << QByteArray("\xCE\xB1\xC1\xBF") << cp1253 << QStringLiteral("Ξ±ΑΏ");
    QTest::newRow("two-byte cut at the end") << QByteArray("\xCE\xB1\xCE") << cp1253 << QStringLiteral("Ξ±Ξ");
    QTest::newRow("three-byte cut at the end") << QByteArray("\xCE\xB1\xE2\x80") << cp1253 << QStringLiteral("Ξ±β€");
    QTest::newRow("continuation missing") << QByteArray("\xCE\xB1\xCE\x41") << cp1253 << QStringLiteral("Ξ±ΞA");
    QTest::newRow("decomposed accent") << QByteArray("\xCE\xB9\xCC\x81") << utf8 << QStringLiteral("ί");
    // The 200 lines before the accent take 4400 bytes and need no normalising, so looking only at
    // the start of a file would miss it.
    QTest::newRow("decomposed accent far in")
        << (QStringLiteral("άλφα,βήτα,1,\r\n").repeated(200).toUtf8() + "\xCE\xB9\xCC\x81") << utf8
        << QString(QStringLiteral("άλφα,βήτα,1,\r\n").repeated(200) + QStringLiteral("ί"));
    // Characters that NFC replaces by others, each alone among Greek letters.
    QTest::newRow("ano teleia") << QByteArray("\xCE\xB1\xCE\x87\xCE\xB2") << utf8 << QStringLiteral("α\u00B7β");
    QTest::newRow("greek question mark") << QByteArray("\xCE\xB1\xCD\xBE") << utf8 << QStringLiteral("α;");
    QTest::newRow("greek numeral sign") << QByteArray("\xCE\xB1\xCD\xB4") << utf8 << QStringLiteral("α\u02B9");
    QTest::newRow("en quad") << QByteArray("\xCE\xB1\xE2\x80\x80\xCE\xB2") << utf8 << QStringLiteral("α\u2002β");
    QTest::newRow("byte-order mark, then greek") << QByteArray("\xEF\xBB\xBF\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7") << utf8
                                                 << QStringLiteral("λέξη");
    // The mark settles the encoding, so the cut letter becomes U+FFFD; the same cut without a
    // mark, some rows above, turns the file over to the code page.
    QTest::newRow("byte-order mark, then an error") << QByteArray("\xEF\xBB\xBF\xCE\xB1\xCE") << utf8
                                                    << QStringLiteral("α\uFFFD");
    // Both leading marks are dropped, unlike the mark between two letters in an earlier row, which
    // stays in the text.
    QTest::newRow("byte-order mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xCE\xB1") << utf8 << QStringLiteral("α");
}

void TestLessonCore::utfFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const LessonText decoded = decodeLessonBytes(bytes);
    QCOMPARE(int(decoded.encoding), encoding);
    QCOMPARE(decoded.text, text);
    if (decoded.encoding == TextEncoding::Utf8) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        // Qt's own decoder serves as a second opinion on the expected text. Stateless makes it
        // treat a sequence cut off at the end as an error at once and not wait for more bytes.
        QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString byQt = qt.decode(bom ? bytes.mid(3) : bytes);
        // Without a mark, UTF-8 may be chosen only for bytes that are valid throughout; with one,
        // errors are allowed and show as U+FFFD.
        if (!bom)
            QVERIFY(!qt.hasError());
        QCOMPARE(decoded.text, byQt.normalized(QString::NormalizationForm_C));
    }
    // Starts with a value that all rows but the UTF-16 BE one contradict, so a result that was
    // never written is noticed.
    TextEncoding found = TextEncoding::Utf16BE;
    LineSource source = LineSource::fromLessonBytes(bytes, &found);
    QCOMPARE(int(found), encoding);
    QStringList read;
    while (!source.atEnd())
        read << source.next();
    // LineSource must give the lines of the expected text whichever encoding the bytes had.
    QCOMPARE(read, splitLines(text));
}

void TestLessonCore::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The end after the last line does not open another, empty one.
    QTest::newRow("crlf") << "α\r\nβ\r\n" << QStringList{"α", "β"};
    QTest::newRow("lf") << "α\nβ\n" << QStringList{"α", "β"};
    QTest::newRow("cr") << "α\rβ\r" << QStringList{"α", "β"};
    QTest::newRow("no final end") << "α\r\nβ" << QStringList{"α", "β"};
    QTest::newRow("empty lines kept") << "α\r\n\r\nβ\r\n" << QStringList{"α", "", "β"};
    QTest::newRow("lf cr is two ends") << "α\n\rβ" << QStringList{"α", "", "β"};
    // No text means no lines at all, not one empty line.
    QTest::newRow("empty") << "" << QStringList{};
    // Three ends in a row: the CR LF pair, the LF and the CR, each closing an empty line.
    QTest::newRow("only line ends") << "\r\n\n\r" << QStringList{"", "", ""};
    QTest::newRow("crlf at the very end") << "α\r\n" << QStringList{"α"};
    // A run of CRs counts as one end only if an LF closes it. The last row shows the same two CRs
    // without the LF, where each ends a line.
    QTest::newRow("cr cr lf is one end") << "α\r\r\nβ\r\r\n" << QStringList{"α", "β"};
    QTest::newRow("cr cr cr lf is one end") << "α\r\r\r\nβ" << QStringList{"α", "β"};
    QTest::newRow("cr cr lf on an empty line") << "α\r\r\n\r\r\nβ" << QStringList{"α", "", "β"};
    QTest::newRow("cr cr without lf is two ends") << "α\r\rβ" << QStringList{"α", "", "β"};
}

void TestLessonCore::lineEnds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(splitLines(text), lines);

    // The readers take their lines from a source over the whole text.
    LineSource source = LineSource::fromText(text);
    QStringList read;
    // Alternates the two ways of taking a line, to show that they advance the source alike and can
    // be mixed. The view is copied before the source moves on.
    for (int i = 0; !source.atEnd(); ++i)
        read << (i % 2 ? source.next() : source.nextView().toString());
    QCOMPARE(read, lines);
    // Asking past the end is allowed and gives an empty string.
    QCOMPARE(source.next(), QString());
}

void TestLessonCore::linesFromFileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("lines");
    const int cp1253 = int(TextEncoding::Windows1253);
    // The literals here are UTF-8 in the source, so they are turned into code page bytes, one for
    // each letter.
    const auto greek = [](const QString& text) { return toWindows1253(text); };
    QTest::newRow("crlf") << greek("λέξη\r\nάλλη\r\n") << cp1253 << QStringList{"λέξη", "άλλη"};
    QTest::newRow("lf") << greek("λέξη\nάλλη\n") << cp1253 << QStringList{"λέξη", "άλλη"};
    QTest::newRow("cr") << greek("λέξη\rάλλη\r") << cp1253 << QStringList{"λέξη", "άλλη"};
    QTest::newRow("cr cr lf is one end") << greek("λέξη\r\r\nάλλη\r\r\r\n") << cp1253 << QStringList{"λέξη", "άλλη"};
    QTest::newRow("cr cr without lf is two ends") << greek("λέξη\r\rάλλη") << cp1253 << QStringList{"λέξη", "", "άλλη"};
    QTest::newRow("lf cr is two ends") << greek("λέξη\n\rάλλη") << cp1253 << QStringList{"λέξη", "", "άλλη"};
    QTest::newRow("no final end") << greek("λέξη\r\nάλλη") << cp1253 << QStringList{"λέξη", "άλλη"};
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r") << cp1253 << QStringList{"", "", ""};
    QTest::newRow("empty") << QByteArray() << cp1253 << QStringList{};
    QTest::newRow("cr at the very end") << greek("λέξη\r") << cp1253 << QStringList{"λέξη"};
    // Lines are decoded sixteen bytes at a time: ends on either side of a
    // block's edge, a CR and its LF in two blocks, runs of CR across one.
    const QString fifteen = QStringLiteral("αβγδεζηθικλμνξο");
    QTest::newRow("end at byte 15, 16, 17")
        << greek(fifteen + "\r\n" + fifteen + "π\r\n" + fifteen + "πρ\r\n") << cp1253
        << QStringList{fifteen, fifteen + "π", fifteen + "πρ"};
    // Counting from 0, the CR is byte 15, the last of the first block, and the LF is byte 16.
    // Taken apart, they would give an empty line between the two.
    QTest::newRow("cr ending a block, lf starting the next")
        << greek(fifteen + "\r\n" + "ω") << cp1253 << QStringList{fifteen, "ω"};
    // Thirteen letters put the first CRs at bytes 13 to 17, across the edge at 16; the run still
    // has to count as one end.
    QTest::newRow("cr run across a block's edge")
        << greek("αβγδεζηθικλμν\r\r\r\r\r\nω\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\nψ") << cp1253
        << QStringList{"αβγδεζηθικλμν", "ω", "ψ"};
    // A short line after a long one shows none of the long one's letters.
    const QString longLine = fifteen.repeated(5) + "ς";
    QTest::newRow("long line, then short ones")
        << greek(longLine + "\r\nα\r\n\r\n" + longLine + "\r\nβγ") << cp1253
        << QStringList{longLine, "α", "", longLine, "βγ"};
    QTest::newRow("cr only, lines longer than a block")
        << greek(fifteen + fifteen + "\r" + fifteen + "\r" + "α\r") << cp1253
        << QStringList{fifteen + fifteen, fifteen, "α"};
    // Bytes that are not ASCII or small Greek letters, within blocks.
    QTest::newRow("capitals, symbols and undefined bytes in a block")
        << QByteArray("\xC1\xE2\xA2\xB8\xBB\x80\xD2\xFF\xE1\xB4\xA1\x96\xE1\xE2\xE3\xE4\xE5\r\n\xFF\xD2\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF")
        << cp1253
        << QStringList{QStringLiteral("Αβ\u0386\u0388\u00BB\u20AC\uFFFD\uFFFDα\u0384\u0385\u2013αβγδε"),
                       QStringLiteral("\uFFFD\uFFFDαβγδεζηθικλμνξο")};
    // The length is given because the data holds a zero byte, where a plain literal would end. The
    // 19 bytes are 17 of text and the CR LF, and the expected string gives its 17 for the same
    // reason.
    QTest::newRow("nul and control bytes")
        << QByteArray("\xE1\x00\x01\x09\x0B\x0C\x0E\x1F\x7F\xE1\xE1\xE1\xE1\xE1\xE1\xE1\xE1\r\n", 19) << cp1253
        << QStringList{QString::fromUtf16(u"α\u0000\u0001\t\u000B\u000C\u000E\u001F\u007Fαααααααα", 17)};
    QTest::newRow("ascii") << QByteArray("abc,def,1,\r\nxyz") << cp1253 << QStringList{"abc,def,1,", "xyz"};
    QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF" + QStringLiteral("λέξη\r\nάλλη").toUtf8())
                                    << int(TextEncoding::Utf8) << QStringList{"λέξη", "άλλη"};
    QTest::newRow("utf-8 without BOM") << QStringLiteral("λέξη\nάλλη\n").toUtf8() << int(TextEncoding::Utf8)
                                       << QStringList{"λέξη", "άλλη"};
    QByteArray le("\xFF\xFE");
    for (const QChar c : QStringLiteral("λέξη\r\nάλλη")) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
    }
    QTest::newRow("utf-16 LE") << le << int(TextEncoding::Utf16LE) << QStringList{"λέξη", "άλλη"};
}

void TestLessonCore::linesFromFileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QStringList, lines);
    // No row here expects this value, so it shows whether fromLessonBytes wrote the encoding.
    TextEncoding found = TextEncoding::Utf16BE;
    LineSource source = LineSource::fromLessonBytes(bytes, &found);
    QCOMPARE(int(found), encoding);
    QStringList read;
    QList<qsizetype> offsets;
    for (int i = 0; !source.atEnd(); ++i) {
        // Taken before the line is read, so it is where that line begins.
        offsets << source.offset();
        read << (i % 2 ? source.next() : source.nextView().toString());
    }
    QCOMPARE(read, lines);
    QCOMPARE(source.next(), QString());
    // The same lines, where they start, as the decoded text gives them.
    const LessonText whole = decodeLessonBytes(bytes);
    QCOMPARE(int(whole.encoding), encoding);
    QCOMPARE(splitLines(whole.text), lines);
    LineSource fromText = LineSource::fromText(whole.text);
    QList<qsizetype> textOffsets;
    for (; !fromText.atEnd(); fromText.nextView())
        textOffsets << fromText.offset();
    // Offsets count characters of the decoded text, not bytes of the file. For λέξη, CR LF, άλλη
    // the second line starts at 6, also in UTF-8, where its first byte is number 10.
    QCOMPARE(offsets, textOffsets);
}

void TestLessonCore::everyByteAtEveryPlaceOfALine()
{
    // Each byte but CR and LF at each place of a line of 48 small Greek
    // letters (three blocks of sixteen), and a few bytes at each place of
    // lines of each length up to 48: whole and line by line, every byte
    // decodes as the code page says.
    QByteArray base;
    // The 25 values from 0xE1 to 0xF9 are the small letters from alpha to omega, the final sigma
    // among them, and they repeat until the line is full.
    for (int i = 0; i < 48; ++i)
        base += char(0xE1 + i % 25);
    QList<QByteArray> lines;
    // 254 byte values at 48 places give 12192 lines. CR and LF are left out because they would
    // split the line they stand in.
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        for (int at = 0; at < base.size(); ++at) {
            QByteArray line = base;
            line[at] = char(b);
            lines << line;
        }
    }
    // Nine bytes at each place of each length: 9 * (1 + 2 + ... + 48) = 10584 more lines, which
    // cover the ends of lines that do not fill a block.
    for (const char b : QByteArray("\x41\x80\xA2\xB8\xBF\xC0\xD2\xFE\xFF")) {
        for (int length = 1; length <= base.size(); ++length) {
            for (int at = 0; at < length; ++at) {
                QByteArray line = base.left(length);
                line[at] = b;
                lines << line;
            }
        }
    }
    // E1 followed by E2 cannot be UTF-8, so the first line already settles the code page. It also
    // shifts the lines after it by four bytes.
    QByteArray bytes = "\xE1\xE2\r\n";
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";

    const LessonText whole = decodeLessonBytes(bytes);
    QCOMPARE(whole.encoding, TextEncoding::Windows1253);
    // The code page gives one character for each byte, line ends included; only then can the loop
    // below use one index for both.
    QCOMPARE(whole.text.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A plain test, with the message built only on a mismatch, since the loop runs over nearly
        // a million bytes.
        if (whole.text[i] != decodeWindows1253(static_cast<unsigned char>(bytes[i])))
            QFAIL(qPrintable(QStringLiteral("byte %1 at %2").arg(int(static_cast<unsigned char>(bytes[i]))).arg(i)));
    }

    LineSource source = LineSource::fromLessonBytes(bytes);
    QCOMPARE(source.nextView(), QStringView(u"αβ"));
    for (const QByteArray& line : lines) {
        QVERIFY(!source.atEnd());
        const QStringView read = source.nextView();
        // Compared first, so that the loop below cannot read past the end of a view that came out
        // too short.
        QCOMPARE(read.size(), line.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (read[i] != decodeWindows1253(static_cast<unsigned char>(line[i])))
                QFAIL(qPrintable(QStringLiteral("byte %1 at %2 of %3").arg(int(static_cast<unsigned char>(line[i]))).arg(i).arg(QString::fromLatin1(line.toHex()))));
        }
    }
    // The CR LF after the last line must not leave an empty line behind.
    QVERIFY(source.atEnd());
}

void TestLessonCore::randomValuesStayBelowOne()
{
    // The source oversteps its range on purpose. Values of 1 and above have to come out below 1,
    // the negative one as 0, and 0.25 unchanged.
    SkriptoTyxaia skripto({1.0, 1.5, -0.2, 0.25});
    Katastash k(skripto);
    QVERIFY(k.tyxaiosAriumos() < 1.0);
    QVERIFY(k.tyxaiosAriumos() < 1.0);
    QCOMPARE(k.tyxaiosAriumos(), 0.0);
    QCOMPARE(k.tyxaiosAriumos(), 0.25);

    Katastash real;
    // The reset is what seeds the source, so it comes before the draws.
    ArxikhEpanafora(real);
    // Each starts at the far end, so the first draw replaces both.
    double lowest = 1.0, highest = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double r = real.tyxaiosAriumos();
        QVERIFY(r >= 0.0 && r < 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Values kept in range but bunched together would pass the loop. Among 100000 even draws, the
    // chance that none falls below 0.01 is practically zero.
    QVERIFY(lowest < 0.01 && highest > 0.99);
}

void TestLessonCore::resetSeedsAndZeroesOnlyItsFields()
{
    SkriptoTyxaia skripto;
    Katastash k(skripto);
    // All fields start away from zero, so that a cleared one can be told from one left alone: the
    // first three are cleared, the file name and the row number are kept.
    k.AnamonhApanthshs = 1;
    k.Sostes = 4;
    k.Lauh = 2;
    k.ArxeioTajhs = QStringLiteral("/x/Τάξη.txt");
    k.Grammh = 7;
    ArxikhEpanafora(k);
    QCOMPARE(skripto.sporeis, 1);
    QCOMPARE(k.AnamonhApanthshs, 0);
    QCOMPARE(k.Sostes, 0);
    QCOMPARE(k.Lauh, 0);
    QCOMPARE(k.ArxeioTajhs, QStringLiteral("/x/Τάξη.txt"));
    QCOMPARE(k.Grammh, 7);
}

namespace {

// Fills rows 1 to complete, and one more that stands for the unfinished row, to which Grammh then
// points. For 9 complete rows the table is made with 11, row 10 is the unfinished one and row 0
// stays empty. The words carry their row's number, σ3 and λ3 in row 3, so a test can tell where a
// word came from.
void grammesGia(Katastash& k, int complete)
{
    k.Pinakas = PinakasKeimenwn(complete + 2);
    for (int r = 1; r <= complete + 1; ++r)
        k.Pinakas[r] = {QString(), QStringLiteral("σ%1").arg(r), QStringLiteral("λ%1").arg(r), QStringLiteral("%1").arg(r)};
    k.Grammh = complete + 1;
}

} // namespace

void TestLessonCore::repeatCheckRedrawsTheSameSlot()
{
    const int K = 20;
    // Rows 3, 3 (repeat), 5, 3 (repeat), 7..13, then the position.
    QList<double> times{giaGrammh(3, K), giaGrammh(3, K), giaGrammh(5, K), giaGrammh(3, K)};
    for (int r = 7; r <= 13; ++r)
        times << giaGrammh(r, K);
    // The last value picks one of the nine places: 3.5 / 9 gives place 4.
    times << giaGrammh(4, 9);
    SkriptoTyxaia skripto(times);
    Katastash k(skripto);
    grammesGia(k, K);
    QVERIFY(KlhrwshErwthshs(k));
    // A repeated row is drawn again for the same slot: slot 2 refuses 3 and takes 5, slot 3
    // refuses 3 and takes 7. Entry 0 is not used.
    const std::array<int, 10> expected{0, 3, 5, 7, 8, 9, 10, 11, 12, 13};
    QCOMPARE(k.Epiloges, expected);
    QCOMPARE(k.UeshLauous, 4);
    // Nine rows, two repeats and the position make twelve draws; fewer or more would mean that the
    // script was read differently.
    QCOMPARE(skripto.dothhkan, 12);
    QCOMPARE(k.Deikths, 10);
}

void TestLessonCore::nineRowsGiveAllNineEveryTime()
{
    Katastash k;
    ArxikhEpanafora(k);
    grammesGia(k, 9);
    std::array<int, 10> positions{};
    for (int question = 0; question < 2000; ++question) {
        QVERIFY(KlhrwshErwthshs(k));
        // Entry 0 is skipped. A set drops duplicates, so it equals the full one only if each of
        // the nine rows was dealt once.
        std::set<int> rows(k.Epiloges.begin() + 1, k.Epiloges.end());
        QCOMPARE(rows, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QVERIFY(k.UeshLauous >= 1 && k.UeshLauous <= 9);
        ++positions[k.UeshLauous];
    }
    // Every position comes up, roughly equally (expected 222 each).
    for (int p = 1; p <= 9; ++p)
        QVERIFY2(positions[p] > 120 && positions[p] < 330, qPrintable(QString::number(positions[p])));
}

void TestLessonCore::dealNeverUsesRowZeroOrTheUnfinishedRow()
{
    // The highest values a source can give still land on row K, not K + 1.
    SkriptoTyxaia skripto;
    Katastash k(skripto);
    // The unfinished row then has the number 32767, the largest that 16 bits with a sign can hold.
    const int K = 32766;
    grammesGia(k, K);
    QList<double> times;
    for (int r = K; r > K - 9; --r)
        times << (r == K ? 1.0 : giaGrammh(r, K));
    // The lowest value gives the first position.
    times << 0.0;
    skripto.prosthese(times);
    QVERIFY(KlhrwshErwthshs(k));
    QCOMPARE(k.Epiloges[1], K);
    QCOMPARE(k.UeshLauous, 1);
    for (int p = 1; p <= 9; ++p)
        QVERIFY(k.Epiloges[p] >= 1 && k.Epiloges[p] <= K);
}

void TestLessonCore::dealRefusesFewerThanNineRows()
{
    SkriptoTyxaia skripto;
    Katastash k(skripto);
    grammesGia(k, 8);
    // Eight rows cannot fill nine slots with different ones, and drawing until a new row turns up
    // would not end. The slots are filled beforehand so that the last check can see them
    // untouched; no random value may be used either.
    k.Epiloges = {0, 1, 2, 3, 4, 5, 6, 7, 8, 1};
    QVERIFY(!KlhrwshErwthshs(k));
    QCOMPARE(skripto.dothhkan, 0);
    QCOMPARE(k.Epiloges[9], 1);
}

void TestLessonCore::questionWordsAndRuleNumber_data()
{
    QTest::addColumn<QString>("ruleField");
    QTest::addColumn<int>("rule");
    // The field is read by the same rules as numberFromText: leading blanks are skipped, a word
    // after the number is ignored, text without a leading number gives 0 and halves go to the even
    // number.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("greek letter first") << "α7" << 0;
    QTest::newRow("blank then 7") << " 7" << 7;
    QTest::newRow("12 then a word") << "12 κανόνας" << 12;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("3.5") << "3.5" << 4;
}

void TestLessonCore::questionWordsAndRuleNumber()
{
    QFETCH(QString, ruleField);
    QFETCH(int, rule);
    Katastash k;
    grammesGia(k, 9);
    // Slot p holds row 10 - p, so mixing up slots and rows would show. Slot 2 holds row 8, and
    // that row supplies the wrong word, its right spelling and the rule.
    k.Epiloges = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    k.UeshLauous = 2;
    k.Pinakas[8][3] = ruleField;
    const auto words = LejeisErwthshs(k);
    // The words count from 0 and the slots from 1: words[0] belongs to slot 1, which holds row 9.
    QCOMPARE(words[0], QStringLiteral("σ9"));
    QCOMPARE(words[1], QStringLiteral("λ8"));
    QCOMPARE(words[8], QStringLiteral("σ1"));
    QCOMPARE(k.SosthLejh, QStringLiteral("σ8"));
    QCOMPARE(k.AriumosKanona, rule);
}

void TestLessonCore::answerJudging()
{
    Katastash k;
    // The wrong word stands at position 5, so picking 5 is the right answer: the call returns
    // false and adds to Sostes. Another position returns true, adds to Lauh and sets
    // DeikthsEikonas to 1.
    k.UeshLauous = 5;
    k.AnamonhApanthshs = 1;
    k.Apanthsh = 5;
    QVERIFY(!ElegxosApanthshs(k));
    QCOMPARE(k.AnamonhApanthshs, 0);
    QCOMPARE(k.DeikthsEikonas, 0);
    QCOMPARE(k.Sostes, 1);
    QCOMPARE(k.Lauh, 0);

    // Set again because judging the first answer cleared it. The counts are not reset in between,
    // so Sostes has to stay at 1 while Lauh rises.
    k.AnamonhApanthshs = 1;
    k.Apanthsh = 3;
    QVERIFY(ElegxosApanthshs(k));
    QCOMPARE(k.AnamonhApanthshs, 0);
    QCOMPARE(k.DeikthsEikonas, 1);
    QCOMPARE(k.Sostes, 1);
    QCOMPARE(k.Lauh, 1);
}

QTEST_GUILESS_MAIN(TestLessonCore)
#include "test_lesson_core.moc"
