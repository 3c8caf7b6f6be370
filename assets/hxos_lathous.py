#!/usr/bin/env python3
"""Synthesises the drill's mistake sound: a soft falling "uh-oh" of two notes.

Writes hxos_lathous.wav beside this script (or to the path given): 16-bit PCM,
mono, 44.1 kHz, 0.36 s, peak at -8 dBFS. The output is the same on every run.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK_DBFS = -8.0
# (start s, length s, frequency Hz): D5 then B4, a minor third down.
NOTES = [(0.0, 0.15, 587.33), (0.13, 0.23, 493.88)]
LENGTH = 0.36
# A rounded timbre: the fundamental with a little of the next two harmonics.
HARMONICS = [(1, 1.0), (2, 0.18), (3, 0.05)]
ATTACK = 0.012
RELEASE = 0.06


def envelope(t, length):
    """Raised-cosine attack and release around a gentle decay: no clicks."""
    if t < 0.0 or t >= length:
        return 0.0
    attack = 0.5 - 0.5 * math.cos(math.pi * min(t / ATTACK, 1.0))
    release = 0.5 - 0.5 * math.cos(math.pi * min((length - t) / RELEASE, 1.0))
    return attack * math.exp(-2.5 * t / length) * release


def render():
    count = int(round(LENGTH * RATE))
    samples = [0.0] * count
    for start, length, freq in NOTES:
        first = int(round(start * RATE))
        for i in range(first, min(count, first + int(round(length * RATE)))):
            t = (i - first) / RATE
            env = envelope(t, length)
            if env == 0.0:
                continue
            tone = sum(a * math.sin(2.0 * math.pi * freq * h * t) for h, a in HARMONICS)
            samples[i] += env * tone
    top = max(abs(s) for s in samples)
    scale = 10.0 ** (PEAK_DBFS / 20.0) * 32767.0 / top
    return [int(round(s * scale)) for s in samples]


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_suffix(".wav")
    pcm = render()
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))
    peak = max(abs(s) for s in pcm)
    print("%s  %.3f s, peak %.1f dBFS" % (out.name, len(pcm) / RATE, 20 * math.log10(peak / 32768.0)))


if __name__ == "__main__":
    main()
