#include "utf8locale.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <clocale>
#include <cstdlib>
#include <string>

#include <langinfo.h>
#include <strings.h>
#endif

void useUtf8CharacterType()
{
#ifdef Q_OS_UNIX
    // A locale that is not installed leaves the C locale, whose ASCII
    // character type needs the change all the same.
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0)
        return;

    // The same language in UTF-8 where it is installed, else C.UTF-8.
    std::string language = std::setlocale(LC_CTYPE, nullptr);
    language = language.substr(0, language.find_first_of(".@"));
    std::string chosen;
    for (const std::string& name : {language + ".UTF-8", std::string("C.UTF-8"), std::string("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.c_str())) {
            chosen = name;
            break;
        }
    }
    if (chosen.empty())
        return;
    // Qt sets the locale from the environment again: the choice goes there.
    // LC_ALL would override it, so its value moves to each other category.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        const std::string value = all;
        for (const char* category : {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME",
#ifdef LC_PAPER
                                     "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
                                     "LC_IDENTIFICATION",
#endif
             })
            setenv(category, value.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", chosen.c_str(), 1);
    std::setlocale(LC_ALL, "");
#endif
}
