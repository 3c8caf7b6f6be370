#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the shipped lessons plus
hand-made edge files. Run again after the shipped lessons change."""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
LESSONS = HERE.parent / "lessons"
TAJH = HERE / "corpus" / "tajh"
KANONES = HERE / "corpus" / "kanones"


def cp(text: str) -> bytes:
    return text.encode("cp1253")


def rows(count: int, start: int = 1) -> str:
    return "".join(f"σωστή{i},λάθος{i},{i % 5},\r\n" for i in range(start, start + count))


def write(folder: pathlib.Path, name: str, data: bytes) -> None:
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def tajh(name: str, orio: str, body: bytes) -> None:
    write(TAJH, name, orio.encode("utf-8") + b"\n" + body)


def main() -> None:
    for old in list(TAJH.glob("*")) + list(KANONES.glob("*")):
        old.unlink()

    for number, path in enumerate(sorted(LESSONS.glob("Τάξη*.txt")), start=1):
        data = path.read_bytes()
        body = data.decode("cp1253").split("\r\n")[2:]
        fields = [line.split(",")[0] for line in body if "," in line]
        tajh(f"shipped{number}-no-limit", "", data)
        tajh(f"shipped{number}-row5", fields[4], data)
        tajh(f"shipped{number}-row30", fields[29], data)
        tajh(f"shipped{number}-not-found", "ανύπαρκτη", data)
    write(KANONES, "shipped", (LESSONS / "kanones.txt").read_bytes())

    title = "Ορθογραφία\r\n"
    plain = title + "12\r\n" + rows(12)
    tajh("lf-only", "σωστή3", cp(plain.replace("\r\n", "\n")))
    tajh("cr-only", "σωστή3", cp(plain.replace("\r\n", "\r")))
    tajh("utf8", "σωστή3", plain.encode("utf-8"))
    tajh("utf8-bom", "σωστή3", b"\xef\xbb\xbf" + plain.encode("utf-8"))
    tajh("utf8-decomposed", "σωστή3", plain.replace("ή", "η\u0301").encode("utf-8"))
    tajh("utf8-wide", "σωστή3", (plain + "€,😀,0,\r\n").encode("utf-8"))
    tajh("utf16le", "σωστή3", b"\xff\xfe" + plain.encode("utf-16-le"))
    tajh("utf16be", "", b"\xfe\xff" + plain.encode("utf-16-be"))
    tajh("nul-undefined", "\x00", cp(title + "3\r\n") + b"\x00\x81,\xd2\xff,0,\x00,\xaa,\r\n\xff\xff,\x81,1,\r\n")
    for count, name in (("-5", "neg"), ("1e9", "1e9"), ("99999999999", "huge"), ("12.5", "half"), ("abc", "word")):
        tajh(f"count-{name}", "", cp(title + count + "\r\n" + rows(12)))
    tajh("no-commas", "", cp(title + "30\r\n" + "λέξη λάθος 3\r\n" * 20))
    tajh("partial-last-row", "", cp(title + "10\r\n" + rows(10) + "μισή,σειρά"))
    tajh("text-after-last-comma", "", cp(title + "10\r\n" + rows(10) + "ουρά"))
    tajh("limit-row30-third", "κ30", cp(title + "40\r\n" + rows(40).replace("λάθος30,0,", "λάθος30,κ30,")))
    tajh("limit-row30-first", "σωστή30", cp(title + "40\r\n" + rows(40)))
    tajh("limit-row25-mid", "λάθος25", cp(title + "40\r\n" + rows(40)))
    tajh("only-title", "λέξη", cp("Μόνο τίτλος"))
    tajh("empty", "", b"")
    tajh("fields-across-lines", "", cp(title + "3\r\nαβγ\r\nδεζ,λάθος,\r\n1,,, 3,\r\n\r\nα,β,0,"))

    rule = "Κανόνας {0}, με κόμμα.\r\nπαράδειγμα {0}\r\nεξαίρεση {0}\r\n"
    three = "3\r\n" + "".join(rule.format(i) for i in range(1, 4))
    write(KANONES, "lf-only", cp(three.replace("\r\n", "\n")))
    write(KANONES, "cr-only", cp(three.replace("\r\n", "\r")))
    write(KANONES, "utf8", three.encode("utf-8"))
    write(KANONES, "utf8-bom", b"\xef\xbb\xbf" + three.encode("utf-8"))
    write(KANONES, "utf8-wide", (three + "€ 😀\r\n").encode("utf-8"))
    write(KANONES, "utf16le", b"\xff\xfe" + three.encode("utf-16-le"))
    write(KANONES, "shorter-than-count", cp("5\r\n" + "".join(rule.format(i) for i in range(1, 3)) + "μισός"))
    for count, name in (("-3", "neg"), ("abc", "word"), ("40000", "40000"), ("2.5", "half"), ("3.5", "half-up"),
                        ("99999999999", "huge"), ("1e9", "1e9")):
        write(KANONES, f"count-{name}", cp(count + "\r\n" + "".join(rule.format(i) for i in range(1, 5))))
    write(KANONES, "nul-undefined", b"2\r\n\x00\x81\r\n\xd2\xff\r\n\r\n\xaa\r\n")
    write(KANONES, "empty-lines", cp("2\r\n\r\n\r\n\r\n\r\n\r\n\r\n"))
    write(KANONES, "empty", b"")
    # An input the fuzzer found: UTF-16 with lone surrogates, which PCRE
    # cannot match in.
    write(KANONES, "utf16le-lone-surrogate", bytes.fromhex(
    "fffe33000d000a009a03b1bd03cc0303bd03b103c203200031002c002000bc03b5032000ba03cc03bc03bc03b1032e00"
    "0d000a00c003b103c103ac03b403b503b903b303bc03b103200031000d000a00b503be03b103af03c103b503c303b703"
    "200031000d000a009a03b103bd03cc03bd03b103c203200032002c002000bc03b5032000ba03cc03bc03bc03b1032e00"
    "0d000a00c003b103c103ac03b403b503b903b303bc03b103200032000d000a00b503be03b103af03c103b503c303b703"
    "2000ccfff2fff5ff65fcb103bd03cc03bd03b103c203200033002c002000bc03b5032000ba03cc03bc03bc03b1032e00"
    "0dfcede1f220342c20ece5200d0af0e1f1dce4e5eafcec03200033000d000a00b503be03b103affeff03b503c303b703"
    "200033000d000a00"))


if __name__ == "__main__":
    main()
