/*
 * Looks up words in a Greek hunspell dictionary found on disk. anoigma searches a list of
 * directories and wraps the first handle it gets in a HunspellLejiko, which converts each word to
 * the dictionary's encoding before asking. Built without VRES_HUNSPELL, anoigma returns null and
 * yposthrizetai false.
 */
#include "Lejiko.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStringList>

#include <optional>

#ifdef VRES_HUNSPELL
#include <hunspell/hunspell.h>
#endif

namespace {

#ifdef VRES_HUNSPELL

// Text in ISO 8859-7, the Greek dictionary's encoding; nothing for a
// character it has no byte for.
std::optional<QByteArray> seIso88597(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    // Greek letters sit at a fixed distance from their bytes: α, 0x03B1, less 0x02D0 gives 0xE1.
    // The gaps in the ranges are code points this mapping would turn into a wrong byte. A
    // combining accent is refused too, so accented letters must come precomposed.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out.append(static_cast<char>(u));
        else if (u == 0x0386)
            out.append(static_cast<char>(0xB6));
        else if (u == 0x0384 || u == 0x0385)
            out.append(static_cast<char>(u - 0x0384 + 0xB4));
        else if ((u >= 0x0388 && u <= 0x038A) || u == 0x038C || (u >= 0x038E && u <= 0x03CE && u != 0x03A2))
            out.append(static_cast<char>(u - 0x02D0));
        else
            return std::nullopt;
    }
    return out;
}

// Owns the hunspell handle and destroys it with itself. Any encoding name other than "UTF-8" is
// handled as ISO 8859-7.
class HunspellLejiko final : public Lejiko {
public:
    explicit HunspellLejiko(Hunhandle* h) : h_(h), utf8_(QByteArray(Hunspell_get_dic_encoding(h)) == "UTF-8") {}
    ~HunspellLejiko() override { Hunspell_destroy(h_); }
    bool yparxei(const QString& lejh) const override
    {
        // A word that cannot be encoded, or is empty, counts as not found without hunspell being
        // asked.
        const auto bytes = utf8_ ? std::optional<QByteArray>(lejh.toUtf8()) : seIso88597(lejh);
        return bytes && !bytes->isEmpty() && Hunspell_spell(h_, bytes->constData()) != 0;
    }

private:
    Hunhandle* h_;
    bool utf8_;
};

#endif

} // namespace

bool Lejiko::yposthrizetai()
{
#ifdef VRES_HUNSPELL
    return true;
#else
    return false;
#endif
}

std::unique_ptr<Lejiko> Lejiko::anoigma()
{
#ifdef VRES_HUNSPELL
    QStringList fakeloi{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
                        QStringLiteral("/usr/share/myspell/dicts")};
    // applicationDirPath needs an application object. Its directory goes first, so a dictionary
    // shipped beside the program wins over the system's.
    if (QCoreApplication::instance())
        fakeloi.prepend(QCoreApplication::applicationDirPath() + QStringLiteral("/hunspell"));
    for (const QString& f : fakeloi) {
        const QString aff = QDir(f).filePath(QStringLiteral("el_GR.aff"));
        const QString dic = QDir(f).filePath(QStringLiteral("el_GR.dic"));
        // Both files are needed; a directory with only one of them is passed over.
        if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
            continue;
        if (Hunhandle* h = Hunspell_create(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()))
            return std::make_unique<HunspellLejiko>(h);
    }
#endif
    return nullptr;
}
