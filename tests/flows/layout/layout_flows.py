#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The screens and their panels at one window size: the size table holds on each (no text
overflows or is too small, no control is off the window, under another or under 32 px square),
and at 1920 x 1080 and 960 x 540 each screen matches its reviewed screenshot.

    layout_flows.py --program PATH --source DIR --work DIR WIDTHxHEIGHT
"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from flowlib import FlowError, Run, expect  # noqa: E402
from layout_check import problems  # noqa: E402

HERE = Path(__file__).resolve().parent
# Window sizes whose screens have reviewed screenshots.
SHOT_SIZES = ("1920x1080", "960x540")
# (dump, screen, the panel open in it or None): what the script shows, in its order.
STEPS = [
    ("home", "Home", None),
    ("settings", "Home", "Canvas/SettingPanel"),
    ("leave", "Home", "Canvas/ExitPanel"),
    ("tutorial", "Home", "Canvas/TutorialPanel"),
    ("category", "Category", None),
    ("category_end", "Category", None),
    ("gallery", "Gallery", None),
    ("gallery_end", "Gallery", None),
]


def kept_from_the_phone(line):
    """A portrait window keeps the phone's layout exactly as it is, sizes and all: there only
    overlaps, overflows and controls off the window fail; small sizes are noted."""
    return "px, under 14.7" in line or "under 32 px square" in line


def script(shots):
    def shot(name):
        return f"shot {name}.png\n" if shots else ""
    return ("frames 150\ndump home.json\n" + shot("home")
            + "click Canvas/Home/Buttons/Settings/Button\nwait 1\ndump settings.json\n"
            + shot("settings") + "click Canvas/SettingPanel/Content/Close\nwait 1\n"
            + "key back\nwait 1\ndump leave.json\n" + shot("leave")
            + "click Canvas/ExitPanel/Content/No\nwait 1\n"
            + "click Canvas/Home/Buttons/Tutorial/Button\nwait 1.5\ndump tutorial.json\n"
            + "click Canvas/TutorialPanel/Content/Close\nwait 1\n"
            + "click Canvas/Home/Play\nframes 40\ndump category.json\n" + shot("category")
            + "wheel -40\nwait 1\ndump category_end.json\n"
            + "wheel 40\nwait 1\nclick Canvas/Category/Scroll/Cells/Cell[0]\nframes 240\n"
            + "dump gallery.json\n" + shot("gallery")
            + "wheel -400\nwait 1\ndump gallery_end.json\nquit\n")


def run(program, source, work, size):
    width, height = (int(v) for v in size.split("x"))
    shots = size in SHOT_SIZES
    flow = Run(program, source, work, work, ["--size", size])
    flow.skip_tutorial()
    (flow.work / "walk.txt").write_text(script(shots))
    flow.run("walk.txt")
    portrait = height >= 1.2 * width
    found, notes = [], []
    for name, screen, panel in STEPS:
        dump = flow.dump(f"{name}.json")
        expect(dump.screen == screen, f"{name}: on {dump.screen}, expected {screen}")
        if panel:
            expect(dump.get(panel)["active"], f"{name}: {panel} is not open")
        lines = problems(dump.json, width, height, [panel] if panel else None)
        if portrait:
            notes += [f"{name}: {line}" for line in lines if kept_from_the_phone(line)]
            lines = [line for line in lines if not kept_from_the_phone(line)]
        found += [f"{name}: {line}" for line in lines]
    for line in notes:
        print(f"note (kept from the phone's layout): {line}")
    expect(not found, f"{size}:\n" + "\n".join(found))
    if shots:
        # The tutorial's clip is decoded on a thread of its own: its frame is not fixed.
        for name in ("home", "settings", "leave", "category", "gallery"):
            shot = f"{name}_{size}.png"
            (flow.work / f"{name}.png").rename(flow.work / shot)
            flow.compare_shot(shot, HERE / "reference")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("size")
    args = parser.parse_args()
    try:
        run(args.program, args.source, Path(args.work), args.size)
    except FlowError as e:
        print(e, file=sys.stderr)
        return 1
    print(f"{args.size}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
