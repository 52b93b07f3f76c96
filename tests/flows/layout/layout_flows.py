#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The screens and their panels at one window size: the size table holds on each (no text
overflows or is too small, no control is off the window, under another or under 32 px square),
and at 1920 x 1080 and 960 x 540 each screen matches its reviewed screenshot.

    layout_flows.py --program PATH --source DIR --work DIR WIDTHxHEIGHT[@SCALE]
"""
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from flowlib import Run, expect, run_main  # noqa: E402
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
    ("share", "Home", "Canvas/ShareSheet"),
    ("keys", "Home", "Canvas/KeysOverlay"),
    ("category", "Category", None),
    ("category_end", "Category", None),
    ("loading", "Category", "Canvas/LoadingPanel"),
    ("gallery", "Gallery", None),
    ("gallery_end", "Gallery", None),
    ("rating", "Gallery", "Canvas/RatingPanel"),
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
            + "click Canvas/Home/Buttons/Share/Button\nwait 1\ndump share.json\n" + shot("share")
            + "click Canvas/ShareSheet/Panel/Card/Cancel\nwait 1\n"
            + "key question\nwait 1\ndump keys.json\n" + shot("keys") + "key question\nwait 1\n"
            + "click Canvas/Home/Play\nframes 40\ndump category.json\n" + shot("category")
            + "wheel -40\nwait 1\ndump category_end.json\n"
            + "wheel 40\nwait 1\nclick Canvas/Category/Scroll/Cells/Cell[0]\nframes 2\n"
            + "dump loading.json\nframes 240\ndump gallery.json\n" + shot("gallery")
            + "wheel -400\nwait 1\ndump gallery_end.json\n"
            # The third list opened in a run asks for a rating.
            + "click Canvas/TopBar/Back/Button\nframes 40\n" + OPEN_ANIMALS
            + "click Canvas/TopBar/Back/Button\nframes 40\n" + OPEN_ANIMALS
            + "wait 1\ndump rating.json\n" + shot("rating") + "quit\n")


OPEN_ANIMALS = "click Canvas/Category/Scroll/Cells/Cell[0]\nframes 60\n"


# The same for My pictures, with a photo file as the camera: the empty list, the live camera,
# the frozen picture, the list with the picture made from it and the panel that deletes it.
CAMERA_STEPS = [
    ("empty", "Gallery", None),
    ("camera", "Gallery", None),
    ("preview", "Gallery", None),
    ("mine", "Gallery", None),
    ("delete", "Gallery", "Canvas/DeletePanel"),
]
CAMERA_SHOTS = ("empty", "preview", "delete")


def camera_script(shots, portrait):
    def shot(name):
        return f"shot {name}.png\n" if shots else ""
    cell = "Left" if portrait else "Cell[0]"
    view = "Canvas/Content/CameraView"
    return ("frames 150\nclick Canvas/Home/MyPictures\nframes 30\ndump empty.json\n"
            + shot("empty") + "click Canvas/Content/Empty/OpenCamera\nframes 30\n"
            + "dump camera.json\n" + f"click {view}/Capturing/Take/Button\nframes 5\n"
            + "dump preview.json\n" + shot("preview")
            + f"click {view}/Previewing/Accept\nframes 40\n"
            + "click UI/TopIcons/Back/Button\nframes 60\ndump mine.json\n"
            + f"click Canvas/Content/GridArea/Grid/Rows/0/{cell}/Delete\nwait 1\n"
            + "dump delete.json\n" + shot("delete") + "quit\n")


def card_problems(dump, panel, width, height):
    """An open panel's card lies inside the window (a sheet's card may reach below its lower
    edge, which hides the card's lower corners)."""
    cards = [o for o in dump.json["objects"] if o["active"] and o["path"].startswith(panel + "/")
             and o["path"].rsplit("/", 1)[-1] in ("Content", "Card")]
    out = []
    for o in cards[:1]:
        x, y, w, h = o["rect"]
        below = y + h > height + 1 and not o["path"].endswith("/Card")
        if x < -1 or y < -1 or x + w > width + 1 or below:
            out.append(f"card {o['path']} at {[round(v) for v in o['rect']]} leaves the "
                       f"{width} x {height} window")
    return out


def walk(flow, steps, width, height):
    """The size table's faults and notes over the dumps of `steps`."""
    portrait = height >= 1.2 * width
    found, notes = [], []
    for name, screen, panel in steps:
        dump = flow.dump(f"{name}.json")
        expect(dump.screen == screen, f"{name}: on {dump.screen}, expected {screen}")
        if panel:
            expect(dump.get(panel)["active"], f"{name}: {panel} is not open")
        lines = problems(dump.json, width, height, [panel] if panel else None)
        if panel:
            lines += card_problems(dump, panel, width, height)
        if portrait:
            notes += [f"{name}: {line}" for line in lines if kept_from_the_phone(line)]
            lines = [line for line in lines if not kept_from_the_phone(line)]
        found += [f"{name}: {line}" for line in lines]
    return found, notes


def compare(flow, names, size):
    for name in names:
        shot = f"{name}_{size}.png"
        (flow.work / f"{name}.png").rename(flow.work / shot)
        flow.compare_shot(shot, HERE / "reference")


def run(program, source, work, size):
    """`size` is WIDTHxHEIGHT in points, with "@SCALE" for a desktop scale (pixels a point)."""
    points, _, scale = size.partition("@")
    width, height = (int(v) for v in points.split("x"))
    shots = size in SHOT_SIZES
    options = ["--size", points] + (["--scale", scale] if scale else [])
    flow = Run(program, source, work / "browse", work, options)
    flow.skip_tutorial()
    (flow.work / "walk.txt").write_text(script(shots))
    # The share sheet's actions depend on the desktop it finds (a display to copy to, the
    # desktop's tools on PATH): none, so that the shots are the same on every machine.
    (work / "no-tools").mkdir(parents=True, exist_ok=True)
    bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    bare["PATH"] = str(work / "no-tools")
    flow.run(flow.work / "walk.txt", env=bare)
    found, notes = walk(flow, STEPS, width, height)
    photo = Path(source).resolve() / "tests/fixtures/photo/photo.jpg"
    mine = Run(program, source, work / "camera", work, options + ["--camera-file", str(photo)])
    mine.skip_tutorial()
    (mine.work / "walk.txt").write_text(camera_script(shots, height >= 1.2 * width))
    mine.run(mine.work / "walk.txt", env=bare)
    more, more_notes = walk(mine, CAMERA_STEPS, width, height)
    for line in notes + more_notes:
        print(f"note (kept from the phone's layout): {line}")
    expect(not found + more, f"{size}:\n" + "\n".join(found + more))
    if shots:
        # The tutorial's clip is decoded on a thread of its own: its frame is not fixed.
        compare(flow, ("home", "settings", "leave", "share", "keys", "category", "gallery", "rating"),
                size)
        compare(mine, CAMERA_SHOTS, size)


if __name__ == "__main__":
    sys.exit(run_main(run, "size"))
