#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Start to the first board frame, and the exit, of the real program in a window.

Each run starts straight on a board (`--board C/I`) in a fresh data folder, dumping the scene
(`--dump`) once the board's first frame is drawn and presented, and quits after it. The dump's
modification time splits the run's wall time into the start with the first frame and the exit. Medians of N runs (with the lowest and highest) are reported beside the 100 ms target
(a missed target is reported, not failed), for SDL's default renderer and for its software
renderer. Beside them, in alternate runs, SDL alone opening the same window and renderer and
presenting once (bench_bare_window): the floor that the machine's video stack sets, which
varies by the hour. Runs under xvfb-run when there is no DISPLAY.

  bench/board_startup.py [--program PATH] [--also PATH] [--bare PATH] [--runs N] [--board C/I]
                         [--quick]

  --program PATH  the tessera binary (default: build/release/app/tessera)
  --also PATH     another tessera binary timed in alternate runs (an earlier build, say)
  --bare PATH     the bare SDL program (default: bench_bare_window beside the default program's
                  build, when it is there)
  --runs N        runs for each median (default 20); --quick is one run
  --board C/I     the picture to start on (default 9/0, 100 x 100 cells)
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
TARGET_MS = 100


def renderer_env(renderer):
    """The environment with SDL's renderer chosen, or left to SDL when `renderer` is None."""
    env = dict(os.environ)
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    else:
        env.pop("SDL_RENDER_DRIVER", None)
    return env


def one_run(program, work, board, renderer):
    data = work / "data"
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir()
    (data / "prefs").write_text("tessera-preferences 1\nremindLater=1\nIsUserLearning=1\n")
    dump = work / "first.json"
    dump.unlink(missing_ok=True)
    env = renderer_env(renderer)
    cmd = [str(program), "--board", board, "--script", str(work / "first.txt"), "--dump",
           str(dump), "--data-dir", str(data), "--prefs", str(data / "prefs"), "--size", "540x960"]
    t0 = time.time_ns()
    r = subprocess.run(cmd, cwd=work, capture_output=True, text=True, env=env, timeout=60)
    t1 = time.time_ns()
    if r.returncode != 0 or not dump.is_file():
        sys.exit(f"board_startup.py: the run failed ({r.returncode}):\n{r.stdout}{r.stderr}")
    if json.loads(dump.read_text()).get("screen") != "Main":
        sys.exit("board_startup.py: the first frame is not the board")
    written = dump.stat().st_mtime_ns
    return (written - t0) / 1e6, (t1 - t0) / 1e6


def bare_run(bare, work, renderer):
    mark = work / "bare.json"
    mark.unlink(missing_ok=True)
    env = renderer_env(renderer)
    t0 = time.time_ns()
    r = subprocess.run([str(bare), str(mark)], cwd=work, capture_output=True, text=True, env=env,
                       timeout=60)
    t1 = time.time_ns()
    if r.returncode != 0 or not mark.is_file():
        sys.exit(f"board_startup.py: the bare run failed ({r.returncode}):\n{r.stdout}{r.stderr}")
    return (mark.stat().st_mtime_ns - t0) / 1e6, (t1 - t0) / 1e6


def report(name, times, target):
    first = [t for t, _ in times]
    mid = statistics.median(first)
    total = statistics.median(t for _, t in times)
    verdict = (f"; target {TARGET_MS} ms: {mid / TARGET_MS:.2f}x "
               f"({'met' if mid <= TARGET_MS else 'missed'})" if target else "")
    print(f"  {name}: median {mid:.1f} ms of {len(times)} runs "
          f"(min {min(first):.1f}, max {max(first):.1f}){verdict}")
    print(f"    the whole run to exit: median {total:.1f} ms; the exit {total - mid:.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", type=Path, default=HERE.parent / "build/release/app/tessera")
    parser.add_argument("--also", type=Path, action="append", default=[])
    parser.add_argument("--bare", type=Path)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--board", default="9/0")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    programs = [args.program, *args.also]
    for program in programs:
        if not program.is_file():
            sys.exit(f"board_startup.py: no program at {program} (build the release preset)")
    bare = args.bare or args.program.resolve().parent.parent / "bench/bench_bare_window"
    if args.bare and not bare.is_file():
        sys.exit(f"board_startup.py: no bare SDL program at {bare}")
    if args.runs < 1:
        sys.exit("board_startup.py: --runs wants a positive whole number")
    if not os.environ.get("DISPLAY"):
        xvfb = shutil.which("xvfb-run")
        if not xvfb:
            print("board start-up: skipped (no DISPLAY and no xvfb-run)")
            return 0
        return subprocess.run([xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               __file__, *sys.argv[1:]]).returncode
    runs = 1 if args.quick else args.runs
    work = Path(tempfile.mkdtemp(prefix="tessera-board-start-"))
    try:
        # The screen is built in the first frame and drawn in the second, which --dump follows.
        (work / "first.txt").write_text("frames 2\nquit\n")
        print(f"board {args.board}, 540 x 960, start to the first board frame in a window")
        for renderer in (None, "software"):
            times = {p: [] for p in programs}
            bare_times = []
            # Alternate runs, so that a change in the machine's speed meets every program alike,
            # each round in another order: a run right after another starts faster.
            order = [None, *programs] if bare.is_file() else list(programs)
            for i in range(runs):
                for p in order[i % len(order):] + order[:i % len(order)]:
                    if p is None:
                        bare_times.append(bare_run(bare.resolve(), work, renderer))
                    else:
                        times[p].append(one_run(p.resolve(), work, args.board, renderer))
            name = renderer or f"default renderer{' (' + os.environ['SDL_RENDER_DRIVER'] + ')' if os.environ.get('SDL_RENDER_DRIVER') else ''}"
            print(f"{name}:")
            for p in programs:
                report(str(p.resolve()), times[p], True)
            if bare_times:
                report("SDL alone (window, renderer, one present)", bare_times, False)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
