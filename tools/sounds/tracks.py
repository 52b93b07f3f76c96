# SPDX-License-Identifier: Apache-2.0
"""The three background tracks: each a whole number of bars rendered into a looping buffer."""

import random

import instruments as I
from synth import RATE, echo, lowpass, mix_into, normalise

PEAK_DB = -3.0


class Track:
    def __init__(self, bpm, beats_per_bar, bars, seed):
        self.beat = round(RATE * 60 / bpm)  # whole samples, so the loop length is exact
        self.bpb = beats_per_bar
        self.bars = bars
        self.buf = [0.0] * (self.beat * beats_per_bar * bars)
        self.rnd = random.Random(seed)

    def at(self, bar, beat):
        return int((bar * self.bpb + beat) * self.beat)

    def play(self, sound, bar, beat, gain):
        mix_into(self.buf, sound, self.at(bar, beat), gain)

    def seconds(self, beats):
        return beats * self.beat / RATE

    def finish(self, cutoff, taps):
        lowpass(self.buf, cutoff)
        echo(self.buf, taps)
        normalise(self.buf, PEAK_DB)
        return self.buf


def melody(rnd, chords, scale, slots, rest=0.3, start=None):
    """A singable line: chord tones on the strong slots, steps along the scale in between."""
    notes = []
    prev = start if start is not None else scale[len(scale) // 2]
    for bar, chord in enumerate(chords):
        for s in range(slots):
            if s and rnd.random() < rest:
                notes.append(None)
                continue
            if s % (slots // 2) == 0:
                pitches = [n for n in scale if n % 12 in {c % 12 for c in chord}]
                prev = min(pitches, key=lambda n: (abs(n - prev), n))
            else:
                i = scale.index(prev) + rnd.choice((-2, -1, -1, 1, 1, 2))
                prev = scale[max(0, min(len(scale) - 1, i))]
            notes.append(prev)
    return notes


def sunny():
    """Bright and light: a music box over soft chords in C major, 84 beats a minute."""
    t = Track(84, 4, 32, seed=1)
    prog = [[60, 64, 67], [55, 59, 62], [57, 60, 64], [53, 57, 60]] * 2 + \
           [[53, 57, 60], [55, 59, 62], [60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62],
            [60, 64, 67], [60, 64, 67]]
    scale = [n for n in range(67, 92) if n % 12 in (0, 2, 4, 7, 9)]
    phrase_a = melody(t.rnd, prog[:8], scale, 8, rest=0.35)
    phrase_b = melody(t.rnd, prog[8:], scale, 8, rest=0.4)
    line = phrase_a + phrase_b + phrase_a + phrase_b
    chords = prog + prog
    for bar, chord in enumerate(chords):
        for n in chord:
            t.play(I.pad(n, t.seconds(4.2)), bar, 0, 0.05)
        t.play(I.bass(chord[0] - 12, t.seconds(2)), bar, 0, 0.22)
        t.play(I.bass(chord[0] - 12, t.seconds(2)), bar, 2, 0.16)
    for k, n in enumerate(line):
        if n is not None:
            t.play(I.bell(n), k // 8, (k % 8) / 2, 0.16)
    return t.finish(5000, ((0.357, 0.25), (0.714, 0.12)))


def evening():
    """Calm and a little wistful: marimba arpeggios and a slow flute in A minor, 68 a minute."""
    t = Track(68, 4, 24, seed=2)
    prog = [[57, 60, 64], [53, 57, 60], [48, 52, 55], [55, 59, 62],
            [57, 60, 64], [52, 55, 59], [53, 57, 60], [55, 59, 62]]
    scale = [n for n in range(64, 86) if n % 12 in (9, 11, 0, 2, 4, 5, 7)]
    chords = prog * 3
    line = melody(t.rnd, prog, scale, 2, rest=0.25)
    for bar, chord in enumerate(chords):
        for n in chord:
            t.play(I.pad(n, t.seconds(4.3)), bar, 0, 0.06)
        t.play(I.bass(chord[0] - 12, t.seconds(4)), bar, 0, 0.25)
        arp = [chord[0], chord[1], chord[2], chord[1] + 12, chord[2] + 12, chord[1] + 12,
               chord[2], chord[1]]
        for k, n in enumerate(arp):
            t.play(I.marimba(n), bar, k / 2, 0.1)
        if bar >= 8:  # the flute comes in on the second time round
            for k in range(2):
                n = line[(bar % 8) * 2 + k]
                if n is not None:
                    t.play(I.flute(n, t.seconds(1.9)), bar, k * 2, 0.09)
    return t.finish(3500, ((0.441, 0.22), (0.882, 0.1)))


def dream():
    """Floating and sleepy: celesta in three-four over open major sevenths in D, 90 a minute."""
    t = Track(90, 3, 48, seed=3)
    prog = [[50, 54, 57, 61], [47, 50, 54, 57], [43, 47, 50, 54], [45, 49, 52, 55]]
    chords = prog * 12
    scale = [n for n in range(69, 93) if n % 12 in (2, 4, 6, 9, 11)]
    phrase = melody(t.rnd, prog * 2, scale, 3, rest=0.45)
    for bar, chord in enumerate(chords):
        if bar % 2 == 0:
            for n in chord[1:]:
                t.play(I.pad(n + 12, t.seconds(6.2)), bar, 0, 0.045)
        t.play(I.bass(chord[0] - 12, t.seconds(3)), bar, 0, 0.22)
        for k, n in enumerate((chord[1] + 12, chord[2] + 12, chord[3] + 12)):
            t.play(I.celesta(n), bar, k, 0.05)
        if 8 <= bar < 40:
            for k in range(3):
                n = phrase[(bar % 8) * 3 + k]
                if n is not None:
                    t.play(I.celesta(n), bar, k, 0.13)
    return t.finish(4500, ((0.667, 0.3), (1.333, 0.15)))


TRACKS = [sunny, evening, dream]
