#!/usr/bin/env python3
"""Build the shipped lesson files from their UTF-8 sources.

Each source in this folder (kanones.txt and every Τάξη*.txt) is checked and
written to ../lessons/ under the same name, in cp1253 with CR LF line ends,
which is what the program reads. Nothing is written unless every file passes.

Usage: make_lessons.py [SRC_DIR [OUT_DIR]]
"""

import os
import re
import sys

ENCODING = "cp1253"
RULES_NAME = "kanones.txt"
CLASS_PREFIX = "Τάξη"
# The program always drills at least this many rows.
MIN_ROWS = 20

# One row: three fields, each ended by a comma, nothing after the last one.
ROW_RE = re.compile(r"^([^,]*),([^,]*),([^,]*),$")


class LessonError(Exception):
    pass


def read_source(path):
    """Return the lines of a UTF-8, LF-ended source file."""
    name = os.path.basename(path)
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        raise LessonError(f"{name}: not valid UTF-8 at byte {e.start}")
    if text.startswith("\ufeff"):
        raise LessonError(f"{name}: starts with a byte order mark")
    if "\r" in text:
        raise LessonError(f"{name}: sources must use LF line ends, found CR")
    if not text.endswith("\n"):
        raise LessonError(f"{name}: last line has no line end")
    lines = text[:-1].split("\n")
    for no, line in enumerate(lines, 1):
        for col, ch in enumerate(line, 1):
            try:
                ch.encode(ENCODING)
            except UnicodeEncodeError:
                raise LessonError(
                    f"{name}:{no}:{col}: character U+{ord(ch):04X} {ch!r} "
                    f"does not exist in {ENCODING}")
    return lines


def check_rules(lines, name=RULES_NAME):
    """Check the rules file and return the number of rules M."""
    if not lines or not re.fullmatch(r"[0-9]+", lines[0]):
        raise LessonError(f"{name}:1: the rule count must be a number")
    m = int(lines[0])
    if m < 1:
        raise LessonError(f"{name}:1: there must be at least one rule")
    if len(lines) != 1 + 3 * m:
        raise LessonError(
            f"{name}: {m} rules need {1 + 3 * m} lines, found {len(lines)}")
    for k in range(1, m + 1):
        if not lines[3 * k - 2].strip():
            raise LessonError(f"{name}:{3 * k - 1}: rule {k} has no text")
    return m


def check_class(lines, rule_count, name):
    """Check a class file; return its rows as (correct, wrong, rule)."""
    if len(lines) < 2:
        raise LessonError(f"{name}: needs a title line and a row count line")
    if not lines[0].strip():
        raise LessonError(f"{name}:1: the title is empty")
    if not re.fullmatch(r"[0-9]+", lines[1]):
        raise LessonError(f"{name}:2: the row count must be a number")
    declared = int(lines[1])

    rows = []
    first_seen = {}
    for no, line in enumerate(lines[2:], 3):
        where = f"{name}:{no}"
        match = ROW_RE.match(line)
        if not match:
            raise LessonError(
                f"{where}: a row is exactly three fields each ended by a "
                f"comma, got {line!r}")
        correct, wrong, rule = match.groups()
        for field in (correct, wrong, rule):
            if not field or field != field.strip():
                raise LessonError(
                    f"{where}: empty field or blanks around a field "
                    f"in {line!r}")
        if wrong == correct:
            raise LessonError(
                f"{where}: the misspelled form equals the correct one")
        if correct in first_seen:
            raise LessonError(
                f"{where}: {correct!r} is already on line "
                f"{first_seen[correct]}")
        first_seen[correct] = no
        if not re.fullmatch(r"[0-9]+", rule):
            raise LessonError(f"{where}: the rule number {rule!r} is not a number")
        if int(rule) > rule_count:
            raise LessonError(
                f"{where}: rule {rule} does not exist (there are "
                f"{rule_count})")
        rows.append((correct, wrong, int(rule), no))

    if declared != len(rows):
        raise LessonError(
            f"{name}:2: says {declared} rows but the body has {len(rows)}")
    if len(rows) < MIN_ROWS:
        raise LessonError(
            f"{name}: {len(rows)} rows, the program needs at least {MIN_ROWS}")
    # A misspelling that is another row's correct word would teach the
    # pupil to "correct" a right spelling.
    for correct, wrong, _, no in rows:
        if wrong in first_seen:
            raise LessonError(
                f"{name}:{no}: misspelled {wrong!r} is the correct word of "
                f"line {first_seen[wrong]}")
    return [(c, w, r) for c, w, r, _ in rows]


def encode(lines):
    return "".join(line + "\r\n" for line in lines).encode(ENCODING)


def build(src_dir, out_dir):
    """Check every source, then write all outputs. Returns a summary."""
    rules_path = os.path.join(src_dir, RULES_NAME)
    if not os.path.isfile(rules_path):
        raise LessonError(f"{RULES_NAME} is missing in {src_dir}")
    rule_lines = read_source(rules_path)
    rule_count = check_rules(rule_lines)

    class_names = sorted(n for n in os.listdir(src_dir)
                         if n.startswith(CLASS_PREFIX) and n.endswith(".txt"))
    if not class_names:
        raise LessonError(f"no {CLASS_PREFIX}*.txt file in {src_dir}")

    outputs = {RULES_NAME: encode(rule_lines)}
    summary = [f"{RULES_NAME}: {rule_count} rules"]
    for name in class_names:
        lines = read_source(os.path.join(src_dir, name))
        rows = check_class(lines, rule_count, name)
        outputs[name] = encode(lines)
        summary.append(f"{name}: {len(rows)} rows")

    os.makedirs(out_dir, exist_ok=True)
    for name, data in outputs.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    return summary


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src_dir = argv[1] if len(argv) > 1 else here
    out_dir = argv[2] if len(argv) > 2 else os.path.join(here, "..", "lessons")
    try:
        summary = build(src_dir, out_dir)
    except LessonError as e:
        print(f"make_lessons: error: {e}", file=sys.stderr)
        return 1
    for line in summary:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
