#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""A soak: the real program offscreen, driven by a seeded random script (after a tour of every
category's list) of taps, holds, drags, wheel turns, pinches, keys and back presses, with taps
aimed at the buttons that open panels and change screens (Home, the categories, the lists, the
boards, back), for a set time. Then it is asked to quit (SIGTERM) and must end cleanly: status 0
and no sanitizer report. Its resident memory, sampled from /proc, may not grow by more than 5 %
after the warm-up: the level of the second half against that of the first.

    soak.py --program PATH --source DIR --work DIR [--seconds S] [--seed N]
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

WIDTH, HEIGHT = 540, 960
# Simulated seconds of script per real second: more than any build runs, so the script outlasts
# the soak (a run that reaches its end says so).
SCRIPT_RATE = 60
MAX_GROWTH = 0.05

# Buttons worth aiming at, window pixels at 540 x 960: Home's Play, My pictures and bottom row
# (settings, how to, like, rate, share), the board's top row and tools, the palette bar.
HOT_SPOTS = [(270, 510), (270, 615), (70, 820), (170, 820), (270, 820), (370, 820), (470, 820),
             (45, 65), (135, 65), (225, 65), (315, 65), (405, 65), (495, 65),
             (395, 758), (480, 758), (100, 895), (200, 895), (300, 895), (400, 895)]
# Home's exit question answered Yes ends the program: no press or release lands where its Yes
# button is (285, 530, 160 x 60) or passes while the panel springs open from its middle.
EXIT_YES = (262, 472, 505, 630)
KEYS = ["back", "left", "right", "up", "down", "plus", "minus", "0", "[", "]", "h", "b", "p", "?"]
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def allowed(x, y):
    return not (EXIT_YES[0] <= x <= EXIT_YES[2] and EXIT_YES[1] <= y <= EXIT_YES[3])


def point(rng):
    while True:
        x, y = rng.uniform(0, WIDTH - 1), rng.uniform(0, HEIGHT - 1)
        if allowed(x, y):
            return round(x), round(y)


def action(rng):
    """One script line and the simulated seconds it takes."""
    kind = rng.choices(["tap", "aim", "hold", "drag", "wheel", "pinch", "back", "key", "frames"],
                       [30, 14, 4, 14, 9, 7, 10, 8, 4])[0]
    if kind == "tap":
        x, y = point(rng)
        return f"tap {x} {y}", 2 / 60
    if kind == "aim":
        x, y = rng.choice(HOT_SPOTS)
        return f"tap {x + rng.randint(-8, 8)} {y + rng.randint(-8, 8)}", 2 / 60
    if kind == "hold":
        (x, y), s = point(rng), round(rng.uniform(0.1, 1.0), 2)
        return f"hold {x} {y} {s}", s
    if kind == "drag":
        (x1, y1), (x2, y2), s = point(rng), point(rng), round(rng.uniform(0.05, 1.0), 2)
        return f"drag {x1} {y1} {x2} {y2} {s}", s
    if kind == "wheel":
        return f"wheel {rng.choice([-3, -2, -1, 1, 2, 3])}", 1 / 60
    if kind == "pinch":
        while True:
            (x, y), a, b = point(rng), rng.randint(20, 400), rng.randint(20, 400)
            ends = [(x + s * d / 2, y) for s in (-1, 1) for d in (a, b)]
            if all(allowed(*e) for e in ends):
                s = round(rng.uniform(0.1, 0.8), 2)
                return f"pinch {x} {y} {a} {b} {s}", s
    if kind == "back":
        return "key back", 1 / 60
    if kind == "key":
        return f"key {rng.choice(KEYS[1:])}", 1 / 60
    n = rng.randint(1, 90)
    return f"frames {n}", n / 60


def tour():
    """Every category's list once, from Play, and a camera picture, before the random input: the
    pictures the lists keep are then loaded during the warm-up. The tiles are two a row, 280
    pixels apart; the last two rows show once the list is scrolled to its end. The third list
    opened asks for a rating, which one more back closes."""
    lines = ["frames 30", "tap 270 510", "wait 1"]
    for c in range(10):
        row, x = c // 2, 145 if c % 2 == 0 else 395
        if row >= 3:
            lines += ["drag 270 850 270 150 0.3", "wait 1"]
        lines += [f"tap {x} {280 + 280 * row - (600 if row >= 3 else 0)}", "wait 3"]
        lines += ["key back", "wait 1"] * (2 if c == 2 else 1)
    # Then a camera picture from --camera-file: My pictures opens the camera on an empty list;
    # take, colour it, close the first board's tutorial and go back to Home.
    lines += ["key back", "wait 1", "tap 270 615", "wait 2", "tap 270 814", "wait 1", "tap 388 854",
              "wait 2"]
    return lines + ["key back", "wait 1"] * 3


def write_script(path, seed, seconds):
    rng, simulated = random.Random(seed), 0.0
    with open(path, "w") as out:
        out.writelines(line + "\n" for line in tour())
        while simulated < seconds * SCRIPT_RATE:
            line, duration = action(rng)
            out.write(line + "\n")
            # a frame between actions, as a person's hand never moves twice in one frame
            out.write("frames 1\n")
            simulated += duration + 1 / 60
        out.write("dump script_end.json\nquit\n")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-growth", type=float, default=MAX_GROWTH * 100,
                        help="percent the RSS level may grow after the warm-up (default 5)")
    parser.add_argument("--warm-up", type=float, default=None,
                        help="seconds before memory is judged (default: half the run, at most 300)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 32)
    source, work = Path(args.source).resolve(), Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    (work / "pictures").mkdir(parents=True)
    script = work / "soak.txt"
    write_script(script, seed, args.seconds)
    # The lists, the boards and the allocator's own pools fill up over the first minute or so.
    warm_up = args.warm_up if args.warm_up is not None else min(300.0, args.seconds / 2)
    print(f"soak: seed {seed}, {args.seconds:.0f} s, warm-up {warm_up:.0f} s", flush=True)

    # ASan keeps freed blocks aside (256 MiB by default) to catch their use; that quarantine,
    # filling and draining, would swing the resident memory by hundreds of MiB and hide a real
    # growth. A small one still catches a block used soon after it was freed.
    asan = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, TESSERA_URL_LOG=str(work / "urls.log"),
               TESSERA_SHARE_LOG=str(work / "share.log"),
               ASAN_OPTIONS=(asan + ":" if asan else "") + "quarantine_size_mb=16")
    command = [str(Path(args.program).resolve()), "--offscreen", "--script", str(script), "--data-dir", str(work / "data"),
               "--prefs", str(work / "prefs"), "--pictures-dir", str(work / "pictures"),
               "--camera-file", str(source / "tests/fixtures/photo/photo.jpg")]
    with open(work / "stderr.txt", "w") as err:
        process = subprocess.Popen(command, cwd=work, stdout=subprocess.DEVNULL, stderr=err, env=env)
    began, samples = time.monotonic(), []
    while process.poll() is None and time.monotonic() - began < args.seconds:
        time.sleep(0.5)
        kib = rss_kib(process.pid) if process.poll() is None else None
        if kib:
            samples.append((time.monotonic() - began, kib))
    ran = time.monotonic() - began
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        status = process.wait(timeout=120)
    except subprocess.TimeoutExpired:
        process.kill()
        status = "no exit within 120 s of SIGTERM"
    stderr = (work / "stderr.txt").read_text(errors="replace")

    problems = []
    if (work / "script_end.json").exists():
        problems.append(f"the script ran out after {ran:.0f} s; raise SCRIPT_RATE")
    elif ran < args.seconds - 1:
        problems.append(f"the program ended by itself after {ran:.0f} s")
    if status != 0:
        problems.append(f"exit status {status}")
    if any(report in stderr for report in SANITIZER_REPORTS):
        problems.append("a sanitizer report on stderr")
    # Memory: the level most samples stay under (the 90th percentile) in the second half after
    # the warm-up against the first. A moment's spike (a large picture decoded) does not count;
    # a level that keeps rising does.
    middle = (warm_up + ran) / 2
    first = sorted(k for t, k in samples if warm_up <= t < middle)
    second = sorted(k for t, k in samples if t >= middle)
    if first and second:
        level = [half[int(0.9 * (len(half) - 1))] for half in (first, second)]
        growth = level[1] / level[0] - 1
        print(f"soak: RSS level {level[0] / 1024:.1f} MiB in the first half after the warm-up, "
              f"{level[1] / 1024:.1f} MiB in the second ({growth * 100:+.1f} %), peak "
              f"{max(first + second) / 1024:.1f} MiB")
        if growth * 100 > args.max_growth:
            problems.append(f"RSS grew by {growth * 100:.1f} % after the warm-up (at most "
                            f"{args.max_growth:.0f} %)")
    else:
        problems.append("too few memory samples")
    with open(work / "rss.tsv", "w") as out:
        out.writelines(f"{t:.1f}\t{k}\n" for t, k in samples)

    # What the random input reached, from what it left behind.
    def count(pattern, folder="data"):
        return sum(1 for _ in (work / folder).glob(pattern)) if (work / folder).exists() else 0

    def lines(name):
        return len((work / name).read_text().splitlines()) if (work / name).exists() else 0

    print(f"soak: left {count('List/*/*c.png')} catalogue boards painted, "
          f"{count('Camera/Color/*.png')} camera pictures, {count('Tessera/*.png', 'pictures')} "
          f"pictures saved, {lines('share.log')} share sheet lines, {lines('urls.log')} links")
    if problems:
        print(stderr[-6000:], file=sys.stderr)
        print(f"soak: failed (seed {seed}; script {script}): " + "; ".join(problems), file=sys.stderr)
        return 1
    print(f"soak: ok, {ran:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
