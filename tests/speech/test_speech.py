"""Whether what the drill says of the words can be told apart by ear.

For every row of the shipped class files, through espeak-ng's Greek voice
(its phonemes, `-x`): most misspelled forms sound as the correct ones, so
the spellings letter by letter must not; the mistake said after an answer
must not name the same sounds on both sides of its "όχι". A few results are
rendered to WAV files and measured with sox, to listen to.

    test_speech.py SAY_LESSON LESSONS_FOLDER OUT_FOLDER
Exit 77 (skipped) without espeak-ng or sox, unless CI is set.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

SAY, LESSONS, OUT = sys.argv[1:4]
END = "ώρα ώρα ώρα"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def phonemes(texts):
    """espeak-ng's Greek phonemes of each text, in one run."""
    marker = subprocess.run(["espeak-ng", "-v", "el", "-q", "-x", END + "."],
                            capture_output=True, text=True, check=True).stdout.split()
    stdin = "".join(f"{t}. {END}.\n" for t in texts)
    out = subprocess.run(["espeak-ng", "-v", "el", "-q", "-x", "--stdin"], input=stdin,
                         capture_output=True, text=True, check=True).stdout.split()
    said, current = [], []
    i = 0
    while i < len(out):
        if out[i:i + len(marker)] == marker:
            said.append(" ".join(current))
            current = []
            i += len(marker)
        else:
            current.append(out[i])
            i += 1
    return said


def sox_stats(path):
    """Length (s) and RMS amplitude of a WAV file."""
    stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
    value = lambda name: float(re.search(name + r":\s+([0-9.eE+-]+)", stat).group(1))
    return value("Length \\(seconds\\)"), value("RMS     amplitude")


def main():
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            print(f"test_speech: no {tool}", file=sys.stderr)
            return 1 if os.environ.get("CI") else 77
    rows = []
    for path in sorted(glob.glob(os.path.join(LESSONS, "Τάξη*.txt"))):
        out = subprocess.run([SAY, path], capture_output=True, text=True, check=True).stdout
        rows += [(os.path.basename(path), *line.split("\t")) for line in out.splitlines()]
    check(len(rows) > 500, f"the shipped lessons read: {len(rows)} rows")

    words = phonemes([r[1] for r in rows] + [r[2] for r in rows])
    spelled = phonemes([r[3] for r in rows] + [r[4] for r in rows])
    n = len(rows)
    check(len(words) == 2 * n and len(spelled) == 2 * n, "espeak-ng said every text")
    homophones = 0
    for i, (tajh, sosth, lauos, *_rest) in enumerate(rows):
        if words[i] == words[n + i]:
            homophones += 1
        check(spelled[i] != spelled[n + i],
              f"{tajh}: «{sosth}» and «{lauos}» spelled sound the same: {spelled[i]}")

    # "X, όχι Y" of each mistake: X and Y said differently.
    parts = []
    for tajh, sosth, lauos, _, _, result in rows:
        mistake = result.split("»: ", 1)[1].rstrip(".") if "»: " in result else ""
        check(mistake, f"{tajh}: the result for «{lauos}» names no mistake: {result}")
        for part in mistake.split("· "):
            if ", όχι " in part:
                parts.append((tajh, lauos, *part.split(", όχι ")))
    said = phonemes([p[2] for p in parts] + [p[3] for p in parts])
    for i, (tajh, lauos, right, wrong) in enumerate(parts):
        check(said[i] != said[len(parts) + i], f"{tajh}: for «{lauos}» «{right}» sounds as «{wrong}»")

    # A few results to listen to, measured.
    os.makedirs(OUT, exist_ok=True)
    for i, row in enumerate(rows[:: max(1, n // 5)][:5]):
        wav = os.path.join(OUT, f"result{i + 1}.wav")
        text = f"{row[2]}: {row[4]}. {row[5]}"
        subprocess.run(["espeak-ng", "-v", "el", "-w", wav, text], check=True)
        length, rms = sox_stats(wav)
        print(f"{wav}: {length:.1f} s, RMS {rms:.3f}, {len(text.split())} words: {text}")
        check(rms > 0.01 and length > 0.3 * len(text.split()), f"{wav} is speech of its length")

    print(f"{n} rows; {homophones} misspelled forms sound as the correct one "
          f"({100 * homophones / n:.0f} %), none when spelled" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
