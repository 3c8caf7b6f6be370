#!/usr/bin/env python3
"""Writes the notices of the third-party parts linked into the Windows programs.

    notices.py OUT.txt QT_VERSION

The Windows programs link Qt statically, with the libraries Qt carries (zlib, libpng, libjpeg,
FreeType, HarfBuzz, PCRE2, double-conversion and smaller ones), and the MinGW-w64 runtime
(winpthreads among it) and GCC's runtime libraries. Their copyright lines and licence texts come from
the Debian packages the build uses (their copyright files), with the full texts of the common
licences they name. UTF-8 with a byte-order mark, CR LF: Windows' Notepad shows it right.
"""

import os
import re
import subprocess
import sys

DOC = "/usr/share/doc"
COMMON = "/usr/share/common-licenses"


def paragraphs(path):
    text = open(path, encoding="utf-8").read()
    return [p for p in re.split(r"\n\s*\n", text) if p.strip()]


def source_version(package):
    out = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
                         capture_output=True, text=True)
    return out.stdout.strip() or package


def qt_parts():
    """Qt's own paragraph, those of its third-party code and the licence texts, from Debian's file."""
    kept = []
    for p in paragraphs(f"{DOC}/libqt6core6/copyright"):
        first = p.lstrip().splitlines()[0]
        if first.startswith("Files: *") and first.strip() == "Files: *":
            kept.append(p)
        elif first.startswith("Files:") and "src/3rdparty/" in p.split("Copyright:")[0]:
            kept.append(p)
        elif first.startswith("License:"):
            kept.append(p)
    return "\n\n".join(kept)


def main():
    out, qt_version = sys.argv[1:3]
    sections = []
    sections.append(f"""\
Βρες το λάθος — σημειώσεις για τα μέρη τρίτων
Find the mistake — notices of third-party parts

Τα προγράμματα του «Βρες το λάθος» διανέμονται με την άδεια GNU GPL, έκδοση 3 ή νεότερη (το
αρχείο COPYING.txt). Στα προγράμματα των Windows είναι ενσωματωμένα (στατικά) και τα παρακάτω μέρη,
το καθένα με τη δική του άδεια, που ακολουθεί:
The programs are free software under the GNU GPL, version 3 or later (COPYING.txt). The Windows
programs have the following parts linked in statically, each under its own licence, given below:

  1. Qt {qt_version} (Qt Core, Qt Gui, Qt Widgets and the Windows platform plugin), from Debian's
     source {source_version("qt6-base-dev")}: GNU LGPL version 3 (or GNU GPL version 2 or later),
     with the libraries Qt carries: zlib, libpng, libjpeg, FreeType, HarfBuzz, PCRE2,
     double-conversion, md4c, TinyCBOR, SHA-3 and others, each with its own licence (section 1).
  2. The MinGW-w64 runtime, with winpthreads, from {source_version("mingw-w64-x86-64-dev")}: the
     Zope Public License 2.1, public domain and the licences in section 2.
  3. GCC's runtime libraries (libgcc, libstdc++), from {source_version("gcc-mingw-w64-base")}: GNU GPL
     version 3 with the GCC Runtime Library Exception, version 3.1 (section 3).

Ο πηγαίος κώδικας της Qt που χρησιμοποιήθηκε είναι ο {source_version("qt6-base-dev")} του Debian
(https://snapshot.debian.org/package/qt6-base/); όποιος θέλει να συνδέσει τα προγράμματα με άλλη
έκδοση της Qt βρίσκει τον πηγαίο κώδικα του «Βρες το λάθος» όπως λέει το README.md.
Qt's source is Debian's {source_version("qt6-base-dev")}; to relink the programs with another Qt, the
source of this version of the programs is where README.md says.
""")
    sections.append("Section 1. Qt {0}: as Debian's copyright file of {1} records it\n\n{2}".format(
        qt_version, source_version("qt6-base-dev"), qt_parts()))
    sections.append("Section 2. MinGW-w64 runtime and winpthreads: Debian's copyright file of {0}\n\n{1}".format(
        source_version("mingw-w64-x86-64-dev"), open(f"{DOC}/mingw-w64-x86-64-dev/copyright", encoding="utf-8").read()))
    sections.append("Section 3. GCC's runtime libraries: Debian's copyright file of {0}\n\n{1}".format(
        source_version("gcc-mingw-w64-base"), open(f"{DOC}/gcc-mingw-w64-base/copyright", encoding="utf-8").read()))
    # The common licences those files name by their Debian path, in full.
    named = sorted(set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]+[A-Za-z0-9+])", "\n".join(sections))))
    for name in named:
        path = os.path.join(COMMON, name)
        if os.path.isfile(path):
            sections.append(f"{path} (the text the parts above name)\n\n" + open(path, encoding="utf-8").read())
    text = ("\n\n" + "=" * 78 + "\n\n").join(s.rstrip("\n") for s in sections) + "\n"
    with open(out, "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
