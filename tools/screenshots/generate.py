#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Makes the screenshots of docs/screenshots/ that README.md shows and the AppStream metainfo
names: Home, the categories, a category's pictures and a board part way through, by running
the program offscreen through a script from a fresh data folder (so they can be made again
after any change to the look). Each set is one window size in one language: the phone-sized
window in English (home.png ...), a 1920 x 1080 desktop window (home-landscape.png ...), and
the phone-sized window in German and Japanese (home-de.png, home-ja.png ...).

    tools/screenshots/generate.py [--program build/release/app/tessera] [--out docs/screenshots]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAMES = ("home.png", "category.png", "board.png", "gallery.png")
# (window size, LANGUAGE, suffix of the file names)
SETS = (("540x960", "en", ""), ("1920x1080", "en", "-landscape"), ("540x960", "de", "-de"),
        ("540x960", "ja", "-ja"))
# Food, picture 3: a picture with many colours. The bucket fills five of them and the next is
# chosen; then the list shows the picture as it was left.
CATEGORY, ROW = 0, 0
SCRIPT = """frames 180
shot home.png
click Canvas/Home/Play
frames 30
shot category.png
click Canvas/Category/Scroll/Cells/Cell[{category}]
frames 150
click Canvas/Content/GridArea/Grid/Rows/{row}/{cell}
frames 60
""" + "click UI/MiddleIcons/Bucket/Button\nwait 0.3\n" * 6 + """click UI/Palette/Strip/Buttons/Color[7]
frames 5
wait 1
shot board.png
click UI/TopIcons/Back/Button
frames 60
shot gallery.png
quit
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(ROOT / "build/release/app/tessera"))
    parser.add_argument("--out", default=str(ROOT / "docs/screenshots"))
    args = parser.parse_args()
    program, out = Path(args.program).resolve(), Path(args.out).resolve()
    if not program.is_file():
        sys.exit(f"no program at {program}: build it first (scripts/run builds build/release)")
    out.mkdir(parents=True, exist_ok=True)
    for size, language, suffix in SETS:
        shoot(program, size, language, out, suffix)


def shoot(program, size, language, out, suffix):
    work = Path(tempfile.mkdtemp(prefix="tessera-shots-"))
    try:
        # A row holds Left and Right in a portrait window, Cell[0]... in a landscape one.
        w, h = (int(v) for v in size.split("x"))
        cell = "Left" if h >= 1.2 * w else "Cell[0]"
        (work / "shots.txt").write_text(SCRIPT.format(category=CATEGORY, row=ROW, cell=cell))
        # The first visit's tutorial would cover the board.
        (work / "prefs").write_text("tessera-preferences 1\nIsUserLearning=1\n")
        env = dict(os.environ, LANGUAGE=language)
        r = subprocess.run([str(program), "--offscreen", "--size", size, "--script",
                            "shots.txt", "--data-dir", str(work / "data"), "--prefs",
                            str(work / "prefs")], cwd=work, capture_output=True, text=True,
                           timeout=300, env=env)
        if r.returncode != 0:
            sys.exit(f"the run at {size} in {language} ended with status {r.returncode}:\n"
                     f"{r.stderr}")
        for name in NAMES:
            target = out / name.replace(".png", f"{suffix}.png")
            shutil.copyfile(work / name, target)
            print(target)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
