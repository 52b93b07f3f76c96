#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The first visit of a category in a real window: from the click on its cell to its picture list.

Each run starts the release program in a window (under Xvfb when there is no DISPLAY), in a
fresh data folder, goes from Home to the category list, and clicks the category's cell (sent
with xdotool); the list has loaded when the Gallery screen is built, which the program marks by
writing its scene dump (--dump), so the dump's modification time ends the measurement. The
median, lowest and highest of N runs are reported for each renderer, beside the 0.3 s target (a
missed target is reported, not failed).

  bench/category_window.py [--program PATH] [--runs N] [--category C] [--renderers LIST]
                           [--quick]

  --program PATH    the tessera binary (default: build/release/app/tessera)
  --runs N          runs for each median (default 8); --quick is one run
  --category C      the category (default 0, the largest: 127 pictures)
  --renderers LIST  SDL_RENDER_DRIVER values, comma-separated (default opengl,software)
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from idle_window import App  # noqa: E402  (the same window driver)

TARGET_S = 0.3


def one_run(program, work, env, category):
    app = App(program, work, env)
    try:
        app.screen("Home")
        time.sleep(1)  # past the title's animation
        app.click("Canvas/Home/Play")
        app.screen("Category")
        cell = f"Canvas/Category/Scroll/Cells/Cell[{category}]"
        app.wait_for(lambda d: app.obj_in(d, cell))
        x, y, w, h = app.obj(cell)["rect"]
        t0 = time.time_ns()
        app.xdotool("mousemove", "--window", app.wid, str(round(x + w / 2)),
                    str(round(y + h / 2)), "click", "1")
        app.wait_for(lambda d: d["screen"] == "Gallery", fresh=False)
        return (app.dump_file.stat().st_mtime_ns - t0) / 1e9
    finally:
        app.stop()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--program", type=Path, default=HERE.parent / "build/release/app/tessera")
    p.add_argument("--runs", type=int, default=8)
    p.add_argument("--category", type=int, default=0)
    p.add_argument("--renderers", default="opengl,software")
    p.add_argument("--quick", action="store_true")
    args = p.parse_args()
    if not args.program.is_file():
        sys.exit(f"category_window.py: no program at {args.program} (build the release preset)")
    if args.runs < 1:
        sys.exit("category_window.py: --runs wants a positive whole number")
    if not os.environ.get("DISPLAY"):
        xvfb = shutil.which("xvfb-run")
        if not xvfb:
            print("category window: skipped (no DISPLAY and no xvfb-run)")
            return 0
        return subprocess.run([xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               __file__, *sys.argv[1:]]).returncode
    runs = 1 if args.quick else args.runs
    work = Path(tempfile.mkdtemp(prefix="tessera-category-window-"))
    try:
        print(f"category {args.category}: the click on its cell to its picture list, in a window")
        for renderer in args.renderers.split(","):
            env = dict(os.environ, SDL_RENDER_DRIVER=renderer, SDL_AUDIODRIVER="dummy")
            times = [one_run(args.program.resolve(), work, env, args.category)
                     for _ in range(runs)]
            mid = statistics.median(times)
            print(f"  {renderer}: median {mid * 1e3:.0f} ms of {runs} runs (min "
                  f"{min(times) * 1e3:.0f}, max {max(times) * 1e3:.0f}); target "
                  f"{TARGET_S * 1e3:.0f} ms: {'met' if mid <= TARGET_S else 'missed'}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
