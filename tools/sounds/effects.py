# SPDX-License-Identifier: Apache-2.0
"""The four short effect clips."""

import math
import random

import instruments as I
from synth import RATE, mix_into, normalise, tone

PEAK_DB = -3.0


def _silence(seconds):
    return [0.0] * int(seconds * RATE)


def click():
    """A soft, dry tick for buttons."""
    rnd = random.Random(4)
    n = int(0.04 * RATE)
    noise = [rnd.uniform(-1, 1) * math.exp(-i / (0.004 * RATE)) for i in range(n)]
    buf = [0.0] * n
    mix_into(buf, noise, 0, 0.3, wrap=False)
    mix_into(buf, tone(1800, 0.04, ((1, 1.0),), attack=0.001, decay=0.008, release=0.005), 0, 0.7,
             wrap=False)
    normalise(buf, PEAK_DB - 4)
    return buf


def color_button():
    """A round little blip that rises, for choosing a colour."""
    n = int(0.16 * RATE)
    buf, phase = [], 0.0
    for i in range(n):
        f = 520 + 380 * min(1.0, i / (0.05 * RATE))
        phase += 2 * math.pi * f / RATE
        env = min(1.0, i / (0.004 * RATE)) * math.exp(-i / (0.045 * RATE))
        buf.append(env * (math.sin(phase) + 0.15 * math.sin(2 * phase)))
    normalise(buf, PEAK_DB - 2)
    return buf


def color_completed():
    """Two bright chime notes: one colour is done."""
    buf = _silence(1.0)
    mix_into(buf, I.bell(88, 0.9), 0, 0.6, wrap=False)
    mix_into(buf, I.bell(95, 0.8), int(0.12 * RATE), 0.6, wrap=False)
    normalise(buf, PEAK_DB)
    return buf


def picture_completed():
    """A rising arpeggio that settles on a shimmering chord: the whole picture is done."""
    buf = _silence(2.4)
    for k, n in enumerate((72, 76, 79, 84, 88)):
        mix_into(buf, I.celesta(n, 1.6), int(k * 0.11 * RATE), 0.5, wrap=False)
    for n in (72, 76, 79, 84):
        mix_into(buf, I.bell(n, 1.8), int(0.6 * RATE), 0.3, wrap=False)
    normalise(buf, PEAK_DB)
    return buf


CLIPS = {"click": click, "color_button": color_button, "color_completed": color_completed,
         "picture_completed": picture_completed}
