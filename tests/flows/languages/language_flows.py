#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Every screen and panel in one language at one window size: each text fits its box, and in
the pseudo-language every text a person reads came through the catalogue (it is accented and
bracketed: one without the marks was never translated).

A text fits as the fitting rule lays it out: never wider than its box, and taller only once it
is at the smallest size (14.7 px), where it takes the lines it needs rather than being cut;
those are listed as notes, the boxes a language would need taller.

    language_flows.py --program PATH --source DIR --work DIR LANGUAGE WIDTHxHEIGHT
"""
import os
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from flowlib import Run, expect, run_main  # noqa: E402
from layout_check import MIN_TEXT_PIXELS, SLACK, _shown  # noqa: E402

PSEUDO = "qps"
# Texts that are no message: key names of one or two characters, numbers, the product's name.
NOT_A_MESSAGE = re.compile(r"^([A-Z0-9?]|F\d+|\[  \]|[\d\s/%x.]+|Tessera)$")
# The languages' own names on the language panel stay as they are in every language.
OWN_NAMES = "Canvas/LanguagePanel/Content/Choice"

# (dump, screen, the panel open in it or None), in the order the walk shows them.
WALK = [
    ("home", "Home", None),
    ("settings", "Home", "Canvas/SettingPanel"),
    ("languages", "Home", "Canvas/LanguagePanel"),
    ("leave", "Home", "Canvas/ExitPanel"),
    ("home_keys", "Home", "Canvas/KeysOverlay"),
    ("home_share", "Home", "Canvas/ShareSheet"),
    ("tutorial", "Home", "Canvas/TutorialPanel"),
    ("categories", "Category", None),
    ("pictures", "Gallery", None),
    ("board", "Main", None),
    ("board_keys", "Main", "UI/KeysOverlay"),
    ("board_share", "Main", "UI/ShareSheet"),
    ("resume", "Main", "UI/ResumePanel"),
    ("clear", "Main", "UI/ClearPanel"),
]
WALK_SCRIPT = """frames 150
dump home.json
click Canvas/Home/Buttons/Settings/Button
wait 1
dump settings.json
click Canvas/SettingPanel/Content/Language
wait 1
dump languages.json
key back
wait 1
click Canvas/SettingPanel/Content/Close
wait 1
key back
wait 1
dump leave.json
click Canvas/ExitPanel/Content/No
wait 1
key ?
wait 0.5
dump home_keys.json
key ?
wait 0.5
click Canvas/Home/Buttons/Share/Button
wait 1
dump home_share.json
click Canvas/ShareSheet/Panel/Card/Cancel
wait 1
click Canvas/Home/Buttons/Tutorial/Button
wait 1.5
dump tutorial.json
click Canvas/TutorialPanel/Content/Close
wait 1
click Canvas/Home/Play
frames 40
dump categories.json
click Canvas/Category/Scroll/Cells/Cell[0]
frames 240
dump pictures.json
click Canvas/Content/GridArea/Grid/Rows/0/{cell}
frames 60
dump board.json
key ?
wait 0.5
dump board_keys.json
key ?
wait 0.5
click UI/TopIcons/Share/Button
wait 1
dump board_share.json
click UI/ShareSheet/Panel/Card/Cancel
wait 1
click UI/MiddleIcons/Hint/Button
wait 1
tap {centre}
frames 5
click UI/TopIcons/Back/Button
frames 40
click Canvas/Content/GridArea/Grid/Rows/0/{cell}
frames 60
dump resume.json
click UI/ResumePanel/Box/No
wait 1
dump clear.json
click UI/ClearPanel/Content/Keep
wait 1
quit
"""
# My pictures without any, the camera (a file standing in for it) and a photo dropped on it.
CAMERA = [
    ("no_pictures", "Gallery", None),
    ("camera", "Gallery", None),
    ("camera_preview", "Gallery", None),
]
CAMERA_SCRIPT = """frames 120
click Canvas/Home/MyPictures
frames 30
dump no_pictures.json
click Canvas/Content/Empty/OpenCamera
frames 30
dump camera.json
drop {photo}
frames 30
dump camera_preview.json
quit
"""
# A finished picture (the bucket, colour by colour) and its time-lapse.
FINISHED = [
    ("finished", "Main", None),
    ("timelapse", "Main", "UI/Background/TimelapsePanel"),
]
FINISHED_SCRIPT = "frames 2\n" + "key b\n" * 13 + """wait 2
dump finished.json
click UI/BottomIcons/Timelapse/Button
frames 2
until UI/Background/TimelapsePanel
wait 1
dump timelapse.json
quit
"""


def untranslated(dump):
    """The texts shown that lack the pseudo-language's marks."""
    out = []
    for o in dump.json["objects"]:
        text = o.get("text")
        if not o.get("active") or not text or "font_size" not in o:
            continue
        if o["path"].startswith(OWN_NAMES) and not o["path"].endswith("System/Label"):
            continue
        if all(0xF000 <= ord(c) <= 0xF2FF or c == " " for c in text):  # an icon
            continue
        if NOT_A_MESSAGE.match(text) or ("[" in text and "]" in text):
            continue
        out.append(f"{o['path']}: {text!r}")
    return out


# A text drawn scaled with its panel is rasterised at its drawn size, its lines 2 % wider.
SCALED_SLACK = 1.03
ROUNDING = 0.6  # the floor's pixel size is rounded to a whole pixel


def misfits(dump, scope):
    """(failures, notes) for the texts shown: wider than the box, or taller above the floor;
    taller at the floor is a note."""
    failures, notes = [], []
    for o, _ in _shown(dump.json["objects"], scope):
        if not o.get("text") or "extent" not in o or o.get("color", [1, 1, 1, 1])[3] <= 0:
            continue
        (w, h), r = o["extent"], o["rect"]
        what = f"text {o['path']} ({o['text']!r}) is {w:.0f} x {h:.0f}, its box {r[2]:.0f} x {r[3]:.0f}"
        if w > r[2] * SCALED_SLACK + SLACK:
            failures.append(f"{what}: wider")
        elif h > r[3] + SLACK:
            at_floor = o.get("font_pixels", 0) <= MIN_TEXT_PIXELS + ROUNDING
            (notes if at_floor else failures).append(
                f"{what}: taller, {'at' if at_floor else 'above'} the smallest size")
    return failures, notes


def check(flow, steps, language, width, height):
    found = []
    for name, screen, panel in steps:
        dump = flow.dump(f"{name}.json")
        expect(dump.screen == screen, f"{name}: on {dump.screen}, expected {screen}")
        if panel:
            expect(dump.get(panel)["active"], f"{name}: {panel} is not open")
        # The controls' places belong to the layouts; what a language changes is its texts.
        failures, notes = misfits(dump, [panel] if panel else None)
        found += [f"{name}: {line}" for line in failures]
        for line in notes:
            print(f"note: {name}: {line}")
        if language == PSEUDO:
            found += [f"{name}: not translated: {line}" for line in untranslated(dump)]
    return found


def run(program, source, work, language, size):
    width, height = (int(v) for v in size.split("x"))
    env = dict(os.environ, LANGUAGE=language)
    photo = Path(source) / "tests/fixtures/photo/photo.jpg"
    walk = Run(program, source, work / "walk", work / "walk", ["--size", size])
    walk.skip_tutorial()
    # A portrait list has two cells a row, Left and Right; a wide one as many as fit.
    cell = "Left" if height > width else "Cell[0]"
    (walk.work / "walk.txt").write_text(
        WALK_SCRIPT.replace("{centre}", f"{width // 2} {height // 2}").replace("{cell}", cell))
    walk.run("walk.txt", env=env)
    found = check(walk, WALK, language, width, height)
    home = walk.dump("home.json")
    expect(home.get("Canvas/Home/Play/Label")["text"] != "Play",
           f"LANGUAGE={language}: Home's Play is not translated")

    camera = Run(program, source, work / "camera", work / "camera",
                 ["--size", size, "--camera-file", str(photo)])
    camera.skip_tutorial()
    (camera.work / "camera.txt").write_text(CAMERA_SCRIPT.replace("{photo}", str(photo)))
    camera.run("camera.txt", env=env)
    found += check(camera, CAMERA, language, width, height)

    board = Run(program, source, work / "finished", work / "finished",
                ["--size", size, "--board", "3/85", "--pictures-dir", str(work / "Pictures")])
    board.skip_tutorial()
    (board.work / "finished.txt").write_text(FINISHED_SCRIPT)
    board.run("finished.txt", env=env)
    found += check(board, FINISHED, language, width, height)
    expect(not found, f"LANGUAGE={language} at {size}:\n" + "\n".join(found))


if __name__ == "__main__":
    sys.exit(run_main(run, "language", "size"))
