#!/usr/bin/env python3
"""Packs the Windows install tree.

    pack.py STAGE BUILD ZIP

Writes BUILD/installer-files.nsh and BUILD/uninstaller-files.nsh, the installer's
and the uninstaller's commands for each file and folder of STAGE (so that the
uninstaller removes exactly what the installer put there), and ZIP, the
portable archive: STAGE in one folder named after the archive.
"""

import os
import sys
import zipfile


def nsis(text):
    """A text inside an NSIS double-quoted string."""
    return text.replace("$", "$$").replace('"', '$\\"')


def windows(relative):
    return relative.replace("/", "\\")


def tree(stage):
    """The folders (parents first) and the files of the tree, as relative paths."""
    folders, files = [], []
    for root, dirnames, filenames in os.walk(stage):
        dirnames.sort()
        relative_root = os.path.relpath(root, stage)
        if relative_root != ".":
            folders.append(relative_root.replace(os.sep, "/"))
        for name in sorted(filenames):
            files.append(os.path.join(relative_root, name).replace(os.sep, "/").removeprefix("./"))
    return folders, files


def main():
    stage, build, archive = sys.argv[1:4]
    folders, files = tree(stage)
    size = sum(os.path.getsize(os.path.join(stage, f)) for f in files)

    install = [f"!define INSTALLED_KB {(size + 1023) // 1024}"]
    by_folder = {}
    for f in files:
        by_folder.setdefault(os.path.dirname(f), []).append(f)
    for folder in [""] + folders:
        target = "$INSTDIR" + ("\\" + nsis(windows(folder)) if folder else "")
        install.append(f'SetOutPath "{target}"')
        for f in by_folder.get(folder, []):
            install.append(f'File "{nsis(os.path.abspath(os.path.join(stage, f)))}"')
    install.append('SetOutPath "$INSTDIR"')

    uninstall = [f'Delete "$INSTDIR\\{nsis(windows(f))}"' for f in files]
    # Deepest first; RMDir leaves a folder that still holds something.
    uninstall += [f'RMDir "$INSTDIR\\{nsis(windows(d))}"' for d in reversed(folders)]

    for name, lines in (("installer-files.nsh", install), ("uninstaller-files.nsh", uninstall)):
        with open(os.path.join(build, name), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")

    top = os.path.splitext(os.path.basename(archive))[0]
    with zipfile.ZipFile(archive + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for f in files:
            # Non-ASCII names are stored as UTF-8 and flagged so, as Windows reads them.
            z.write(os.path.join(stage, f), f"{top}/{f}")
    os.replace(archive + ".part", archive)


if __name__ == "__main__":
    main()
