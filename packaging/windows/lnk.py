#!/usr/bin/env python3
"""Checks a Windows shortcut (.lnk): lnk.py SHORTCUT TARGET WORKING_FOLDER

Exit 0 when the shortcut runs TARGET (with its icon) in WORKING_FOLDER, paths
compared as Windows does, without regard to case.
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x01, 0x02, 0x80
STRINGS = [(0x04, "name"), (0x08, "relative path"), (0x10, "working folder"), (0x20, "arguments"),
           (0x40, "icon")]


def read(path):
    data = open(path, "rb").read()
    if len(data) < 0x4C or struct.unpack_from("<I", data)[0] != 0x4C:
        sys.exit(f"{path}: not a shortcut")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & HAS_LINK_INFO:
        size, header = struct.unpack_from("<II", data, at)
        base = struct.unpack_from("<I", data, at + 16)[0]
        if header >= 0x24:  # the Unicode form of the path is there too
            unicode_base = struct.unpack_from("<I", data, at + 28)[0]
            end = data.index(b"\0\0", at + unicode_base)
            end += (end - at - unicode_base) % 2
            target = data[at + unicode_base:end].decode("utf-16-le")
        elif base:
            # Only the ANSI form: letters outside the code page come out as '?' or a look-alike.
            target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
        at += size
    strings = {}
    for flag, name in STRINGS:
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            width = 2 if flags & IS_UNICODE else 1
            raw = data[at:at + count * width]
            # Wine counts the terminating zero too.
            strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            at += count * width
    return target, strings


def same(ansi_or_unicode, expected):
    if len(ansi_or_unicode) != len(expected):
        return False
    return all(not e.isascii() or a.lower() == e.lower() for a, e in zip(ansi_or_unicode, expected))


def main():
    path, target, folder = sys.argv[1:4]
    shown_target, strings = read(path)
    problems = []
    if shown_target is None or not same(shown_target, target):
        problems.append(f"runs {shown_target!r}, not {target!r}")
    if strings.get("working folder", "").lower() != folder.lower():
        problems.append(f"starts in {strings.get('working folder')!r}, not {folder!r}")
    if not strings.get("icon", "").lower() == target.lower():
        problems.append(f"icon from {strings.get('icon')!r}, not {target!r}")
    if problems:
        sys.exit(f"{path}: " + "; ".join(problems))


if __name__ == "__main__":
    main()
