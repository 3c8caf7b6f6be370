#!/usr/bin/env python3
"""Texts for the installer.

    nsis-texts.py SOURCE OUT

OUT/Greek.nlf and OUT/Greek.nsh: NSIS's own Greek strings with the project's quotes, «…», where
they quote a name ('$(^NameDA)', "$0") or a button (κάντε κλικ στο «Επόμενο»); the installer loads
them instead of NSIS's. OUT/adeia.txt: the licence page's text, a word in Greek and the GPL.
"""

import os
import re
import sys

NSIS_LANGUAGES = "/usr/share/nsis/Contrib/Language files"
BUTTONS = "Αναζήτηση|Απεγκατάσταση|Εγκατάσταση|Επόμενο|Συμφωνώ|Τέλος"


def quoted(text):
    text = re.sub(r"'(\$\(\^Name(?:DA)?\))'", r"«\1»", text)
    text = text.replace('\\t"$0"', "\\t«$0»")
    text = re.sub(r"(κλικ στο) (" + BUTTONS + r")\b", r"\1 «\2»", text)
    return text


def main():
    source, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    for name in ("Greek.nlf", "Greek.nsh"):
        raw = open(os.path.join(NSIS_LANGUAGES, name), "rb").read()
        text = raw.decode("utf-8-sig")
        fixed = quoted(text)
        if "'$(^Name" in fixed:
            sys.exit(f"{name}: a name is still in single quotes")
        open(os.path.join(out, name), "wb").write(b"\xef\xbb\xbf" + fixed.encode("utf-8"))
    gpl = open(os.path.join(source, "COPYING"), encoding="utf-8").read()
    intro = (
        "Το «Βρες το λάθος» είναι ελεύθερο λογισμικό: μπορείτε να το χρησιμοποιείτε σε όσους υπολογιστές "
        "θέλετε, να το αντιγράφετε, να το μοιράζεστε και να το αλλάζετε, με τους όρους της άδειας GNU GPL, "
        "έκδοση 3 ή νεότερη, που ακολουθεί (στα αγγλικά). Δεν δίνεται καμία εγγύηση.\n\n"
        "Τα μέρη τρίτων που περιέχουν τα προγράμματα (η Qt, το MinGW-w64) και οι άδειές τους είναι στο "
        "αρχείο NOTICES.txt του φακέλου της εγκατάστασης.\n\n")
    with open(os.path.join(out, "adeia.txt"), "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write(intro + gpl)


if __name__ == "__main__":
    main()
