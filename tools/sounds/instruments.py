# SPDX-License-Identifier: Apache-2.0
"""The few voices the tracks and clips are played on, each note rendered once and reused."""

from functools import lru_cache

from synth import midi_hz, tone


@lru_cache(maxsize=None)
def bell(note, seconds=1.6):
    return tuple(tone(midi_hz(note), seconds, ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06)),
                      attack=0.004, decay=0.45, release=0.3))


@lru_cache(maxsize=None)
def celesta(note, seconds=2.0):
    return tuple(tone(midi_hz(note), seconds, ((1, 1.0), (2, 0.2), (4, 0.08)),
                      attack=0.006, decay=0.8, release=0.4))


@lru_cache(maxsize=None)
def marimba(note, seconds=1.0):
    return tuple(tone(midi_hz(note), seconds, ((1, 1.0), (4, 0.2), (9.9, 0.04)),
                      attack=0.003, decay=0.3, release=0.2))


@lru_cache(maxsize=None)
def flute(note, seconds):
    return tuple(tone(midi_hz(note), seconds, ((1, 1.0), (2, 0.12), (3, 0.04)),
                      attack=0.09, release=min(0.25, seconds / 2)))


@lru_cache(maxsize=None)
def bass(note, seconds):
    return tuple(tone(midi_hz(note), seconds, ((1, 1.0), (2, 0.25)),
                      attack=0.02, decay=1.5, release=0.2))


@lru_cache(maxsize=None)
def pad(note, seconds):
    # Two slightly detuned voices give a slow, soft beating.
    f = midi_hz(note)
    a = tone(f, seconds, ((1, 1.0), (2, 0.2), (3, 0.05)), attack=seconds * 0.3,
             release=seconds * 0.35)
    b = tone(f * 1.003, seconds, ((1, 0.7),), attack=seconds * 0.3, release=seconds * 0.35)
    return tuple(x + y for x, y in zip(a, b))
