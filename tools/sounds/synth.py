# SPDX-License-Identifier: Apache-2.0
"""Small additive synthesiser on plain Python lists of float samples (-1..1)."""

import array
import math
import operator
import sys

RATE = 44100


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def tone(freq, seconds, partials=((1, 1.0),), attack=0.01, decay=None, release=0.05):
    """A note as a list of samples: partials are (multiple, level); decay is the e-folding
    time of an exponential fade (None holds the level until the release)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for mult, level in partials:
        f = freq * mult
        if f >= RATE / 2:
            continue
        w = 2 * math.pi * f / RATE
        # Higher partials fade faster, as on struck instruments.
        d = decay / mult ** 0.5 if decay else None
        for i in range(n):
            out[i] += level * math.sin(w * i) * (math.exp(-i / (d * RATE)) if d else 1.0)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def mix_into(buf, sound, start, gain=1.0, wrap=True):
    """Adds sound into buf at start; with wrap, what runs past the end continues at the start,
    so a looping buffer has no seam."""
    n = len(buf)
    pos, k = start % n if wrap else start, 0
    while k < len(sound):
        if pos >= n:
            if not wrap:
                return
            pos = 0
        m = min(len(sound) - k, n - pos)
        part = sound[k:k + m] if gain == 1.0 else [s * gain for s in sound[k:k + m]]
        buf[pos:pos + m] = list(map(operator.add, buf[pos:pos + m], part))
        pos, k = pos + m, k + m


def echo(buf, taps, wrap=True):
    """Adds delayed, quieter copies: taps are (seconds, gain). Circular for loops."""
    src = list(buf)
    for seconds, gain in taps:
        d = int(seconds * RATE)
        if wrap:
            delayed = src[-d:] + src[:-d]
        else:
            delayed = [0.0] * d + src[:-d]
        buf[:] = list(map(lambda a, b: a + gain * b, buf, delayed))


def lowpass(buf, cutoff, wrap=True):
    """One-pole low-pass; for a loop it runs twice round so the seam carries the same state."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    if wrap:
        for s in buf:
            y += k * (s - y)
    out = [0.0] * len(buf)
    for i, s in enumerate(buf):
        y += k * (s - y)
        out[i] = y
    buf[:] = out


def normalise(buf, peak_db):
    peak = max(abs(s) for s in buf) or 1.0
    g = 10 ** (peak_db / 20) / peak
    buf[:] = [s * g for s in buf]


def to_pcm16(buf):
    pcm = array.array("h", (max(-32767, min(32767, round(s * 32767))) for s in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()
