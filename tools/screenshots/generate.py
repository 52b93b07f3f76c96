#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Makes the screenshots of docs/screenshots/ that README.md shows and the AppStream metainfo
names: Home, the categories, a category's pictures and a board part way through, by running
the program offscreen through a script from a fresh data folder (so they can be made again
after any change to the look).

    tools/screenshots/generate.py [--program build/release/app/tessera] [--out docs/screenshots]
"""
import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAMES = ("home.png", "category.png", "board.png", "gallery.png")
# Food, picture 3: a picture with many colours. The bucket fills five of them and the next is
# chosen; then the list shows the picture as it was left.
CATEGORY, ROW, SIDE = 0, 0, "Left"
SCRIPT = f"""frames 180
shot home.png
click Canvas/Home/Play
frames 30
shot category.png
click Canvas/Category/Scroll/Cells/Cell[{CATEGORY}]
frames 150
click Canvas/Content/GridArea/Grid/Rows/{ROW}/{SIDE}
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
    work = Path(tempfile.mkdtemp(prefix="tessera-shots-"))
    try:
        (work / "shots.txt").write_text(SCRIPT)
        # The first visit's tutorial would cover the board.
        (work / "prefs").write_text("tessera-preferences 1\nIsUserLearning=1\n")
        r = subprocess.run([str(program), "--offscreen", "--size", "540x960", "--script",
                            "shots.txt", "--data-dir", str(work / "data"), "--prefs",
                            str(work / "prefs")], cwd=work, capture_output=True, text=True,
                           timeout=300)
        if r.returncode != 0:
            sys.exit(f"the run ended with status {r.returncode}:\n{r.stderr}")
        out.mkdir(parents=True, exist_ok=True)
        for name in NAMES:
            shutil.copyfile(work / name, out / name)
            print(out / name)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
