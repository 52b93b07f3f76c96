#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Synthesises the background tracks and effect clips and encodes them as Ogg Vorbis.

Usage: generate.py [REPO_ROOT]  (default: two folders above this file)
Writes assets/Music/{n}.ogg and assets/Sounds/{clip}.ogg. Needs oggenc (vorbis-tools). Each
file gets a fixed stream serial number, so running this twice gives identical files.
"""

import os
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ProcessPoolExecutor

from effects import CLIPS
from synth import RATE, to_pcm16
from tracks import TRACKS


def encode(samples, path, serial):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(to_pcm16(samples))
        out = path + ".tmp"
        subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(serial), "-o", out, wav], check=True)
        os.replace(out, path)


def make(job):
    kind, key, path, serial = job
    samples = TRACKS[key]() if kind == "music" else CLIPS[key]()
    encode(samples, path, serial)
    return path


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    jobs = [("music", n, os.path.join(root, "assets/Music", f"{n}.ogg"), 1000 + n)
            for n in range(len(TRACKS))]
    jobs += [("clip", name, os.path.join(root, "assets/Sounds", f"{name}.ogg"), 2000 + k)
             for k, name in enumerate(CLIPS)]
    with ProcessPoolExecutor() as pool:
        for path in pool.map(make, jobs):
            print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
