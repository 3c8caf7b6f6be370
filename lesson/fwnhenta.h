#pragma once

// The letters of a Greek word as the proposals see them: vowels with and
// without their accent, and the vowel sounds of a word.

#include <QList>
#include <QString>
#include <QStringView>

namespace fwnhenta {

// Accented vowels and their bare forms; the diaeresis stays part of the letter.
constexpr char16_t kMeTono[] = u"άέήίόύώΐΰ";
constexpr char16_t kXwrisTono[] = u"αεηιουωϊϋ";

inline QChar xwrisTono(QChar c)
{
    for (int i = 0; kMeTono[i]; ++i)
        if (c == QChar(kMeTono[i]))
            return QChar(kXwrisTono[i]);
    return c;
}

inline QChar meTono(QChar c)
{
    for (int i = 0; kXwrisTono[i]; ++i)
        if (c == QChar(kXwrisTono[i]))
            return QChar(kMeTono[i]);
    return c;
}

inline bool exeiTono(QChar c)
{
    return xwrisTono(c) != c;
}

inline bool fwnhen(QChar c)
{
    return QStringView(u"αεηιουωϊϋ").contains(xwrisTono(c));
}

// A vowel sound: its letters [arxh, telos) and where it takes the accent.
struct Pyrhnas {
    int arxh, telos, tonos;
};

// The vowel sounds of the word. Two vowels make one sound (αι, ει, οι, ου,
// υι, αυ, ευ, ηυ) unless the first carries the accent or the second a diaeresis.
inline QList<Pyrhnas> pyrhnes(const QString& w)
{
    QList<Pyrhnas> p;
    for (int i = 0; i < w.size(); ++i) {
        if (!fwnhen(w[i]))
            continue;
        if (i + 1 < w.size() && !exeiTono(w[i])) {
            const QChar b = xwrisTono(w[i]);
            const QChar c = xwrisTono(w[i + 1]);
            const bool diplo = (c == u'ι' && (b == u'α' || b == u'ε' || b == u'ο' || b == u'υ'))
                || (c == u'υ' && (b == u'α' || b == u'ε' || b == u'ο' || b == u'η'));
            if (diplo) {
                p.append({i, i + 2, i + 1});
                ++i;
                continue;
            }
        }
        p.append({i, i + 1, i});
    }
    return p;
}

// Lower-case letters keep their case; accents go, the diaeresis stays.
inline QString bare(const QString& w)
{
    QString b = w;
    for (QChar& c : b)
        c = xwrisTono(c);
    return b;
}

} // namespace fwnhenta
