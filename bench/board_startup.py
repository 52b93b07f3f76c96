#!/usr/bin/env python3
"""Start to the first board frame, and the exit, of the real program in a window.

Each run starts straight on a board (`--board C/I`, the largest catalogue picture by default)
in a fresh data folder with a script that dumps the scene after the first frame and quits. The
dump's modification time splits the run's wall time into the start with the first frame and
the exit. Medians of N runs are reported beside the 100 ms target (a missed target is reported,
not failed), for SDL's default renderer and for its software renderer. Runs under xvfb-run
when there is no DISPLAY.

  bench/board_startup.py [--program PATH] [--runs N] [--board C/I] [--quick]

  --program PATH  the tessera binary (default: build/release/app/tessera)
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


def one_run(program, work, board, renderer):
    data = work / "data"
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir()
    (data / "prefs").write_text("tessera-preferences 1\nremindLater=1\nIsUserLearning=1\n")
    dump = work / "first.json"
    dump.unlink(missing_ok=True)
    env = dict(os.environ)
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    else:
        env.pop("SDL_RENDER_DRIVER", None)
    cmd = [str(program), "--board", board, "--script", str(work / "first.txt"), "--data-dir",
           str(data), "--prefs", str(data / "prefs"), "--size", "540x960"]
    t0 = time.time_ns()
    r = subprocess.run(cmd, cwd=work, capture_output=True, text=True, env=env, timeout=60)
    t1 = time.time_ns()
    if r.returncode != 0 or not dump.is_file():
        sys.exit(f"board_startup.py: the run failed ({r.returncode}):\n{r.stdout}{r.stderr}")
    if json.loads(dump.read_text()).get("screen") != "Main":
        sys.exit("board_startup.py: the first frame is not the board")
    written = dump.stat().st_mtime_ns
    return (written - t0) / 1e6, (t1 - t0) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", type=Path, default=HERE.parent / "build/release/app/tessera")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--board", default="9/0")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    if not args.program.is_file():
        sys.exit(f"board_startup.py: no program at {args.program} (build the release preset)")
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
        (work / "first.txt").write_text("frames 1\ndump first.json\nquit\n")
        print(f"program: {args.program.resolve()}, board {args.board}, 540 x 960")
        for renderer in (None, "software"):
            times = [one_run(args.program.resolve(), work, args.board, renderer)
                     for _ in range(runs)]
            first = statistics.median(t for t, _ in times)
            total = statistics.median(t for _, t in times)
            name = renderer or f"default renderer{' (' + os.environ['SDL_RENDER_DRIVER'] + ')' if os.environ.get('SDL_RENDER_DRIVER') else ''}"
            print(f"start to the first board frame, window, {name}: median {first:.1f} ms of "
                  f"{runs} runs (min {min(t for t, _ in times):.1f}); target {TARGET_MS} ms: "
                  f"{first / TARGET_MS:.2f}x ({'met' if first <= TARGET_MS else 'missed'})")
            print(f"  the whole run to exit: median {total:.1f} ms; the exit {total - first:.1f} ms")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
