#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows of the camera view, with a photo-like fixture as the camera
(`--camera-file`): the real program, a script, a fresh data folder and preferences file, then
checks on the scene dumps and the files written.

    capture_flows.py --program PATH --source DIR --work DIR road
    capture_flows.py --program PATH --source DIR --work DIR colours
"""
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
import layout_check  # noqa: E402
from flowlib import Run, expect  # noqa: E402

SCRIPTS = Path(__file__).resolve().parent / "scripts"
REFERENCE = Path(__file__).resolve().parent / "reference"
VIEW = "Canvas/Content/CameraView"
SIZE_SLIDER = f"{VIEW}/SizeRow/Slider"
COLOUR_SLIDER = f"{VIEW}/Previewing/ColourRow/Slider"
STOPS = [0, 48, 32, 24, 16, 12, 8]
CELL = "Canvas/Content/GridArea/Grid/Rows/0/Left"


def slider_point(dump, path, value):
    """The window point (from the top-left) at `value` along a slider, from its dumped rect."""
    x, y, w, h = dump.get(path)["rect"]
    return round(x + w * value), round(y + h / 2)


def drag_slider(dump, path, value):
    """A script line that drags a slider from its middle to `value`."""
    x0, y = slider_point(dump, path, 0.5)
    x1, _ = slider_point(dump, path, value)
    return f"drag {x0} {y} {x1} {y} 0.3"


def open_camera(flow):
    """Runs Home -> My pictures and returns the dump of the live camera, for the sliders'
    places."""
    flow.run("open_camera.txt")
    return flow.dump("live.json")


def flow_road(flow):
    live = open_camera(flow)
    empty = flow.dump("empty.json")
    expect(empty.get("Canvas/Content/Empty")["active"], "an empty list does not say what to do")
    expect(not empty.get(VIEW)["active"], "the camera opened unasked")
    expect(live.screen == "Gallery", f"My pictures opened {live.screen}")
    expect(live.get(VIEW)["active"], "Open the camera opened nothing")
    expect(not live.get("Canvas/Content/Empty")["active"], "the empty list's words over the camera")
    image = live.get(f"{VIEW}/Card/ImageParent/CameraImage")
    expect(image["active"] and image["sprite"] == [75, 75], f"the live picture: {image}")
    expect(live.get(f"{VIEW}/SizeRow/Value")["text"] == "75 x 75", "the size beside the slider")
    # The widest size the slider gives fits beside it on one line (the offscreen window is
    # 540 x 960).
    value = live.get(f"{VIEW}/SizeRow/Value")
    needs = flowlib.text_width("100 x 100", flow.source / "assets/fonts/DejaVuSans-Bold.ttf",
                               value["font_size"] * flowlib.canvas_scale(540, 960))
    expect(needs <= value["rect"][2], f"'100 x 100' needs {needs:.0f} px, it has {value['rect'][2]}")
    expect(not live.get(f"{VIEW}/Card/Message")["active"], "a camera file is a camera")
    expect(not live.get(f"{VIEW}/Capturing/Switch")["active"], "one camera: no switch")

    # Freeze, 95 x 95 cells, 16 colours, accept; paint two cells; back to the list.
    script = flow.work / "road.txt"
    lines = (SCRIPTS / "open_camera.txt").read_text().splitlines()
    lines += ["click Canvas/Content/CameraView/Capturing/Take/Button", "frames 5",
              "dump preview.json",
              drag_slider(live, SIZE_SLIDER, 0.9), "frames 5",
              drag_slider(live, COLOUR_SLIDER, 4 / 6), "frames 5",
              "dump preview_set.json", "shot preview.png",
              "click Canvas/Content/CameraView/Previewing/Accept", "frames 40",
              "dump board.json"]
    lines += (SCRIPTS / "paint_and_leave.txt").read_text().splitlines()
    script.write_text("\n".join(lines) + "\n")
    flow.run(script)

    preview = flow.dump("preview.json")
    expect(preview.get(f"{VIEW}/Previewing")["active"], "take froze the picture")
    expect(preview.get(f"{VIEW}/Previewing/ColourRow/Value")["text"] == "24",
           "75 x 75 starts on 24 colours")
    expect(not preview.get(f"{VIEW}/Capturing")["active"], "the capture controls went")
    chosen = flow.dump("preview_set.json")
    expect(chosen.get(f"{VIEW}/SizeRow/Value")["text"] == "95 x 95",
           f"size {chosen.get(f'{VIEW}/SizeRow/Value')['text']}")
    expect(chosen.get(f"{VIEW}/Card/ImageParent/CameraImage")["sprite"] == [95, 95],
           "the frozen picture at its new size")
    expect(chosen.get(f"{VIEW}/Previewing/ColourRow/Value")["text"] == "16", "16 colours")

    board = flow.dump("board.json")
    expect(board.screen == "Main", f"accept opened {board.screen}")
    expect(board.get("Board/Picture")["sprite"] == [95, 95], "the board shows the new picture")
    palette = board.all("UI/Palette/Strip/Buttons/Color")
    expect(12 <= len(palette) <= 16, f"the palette has {len(palette)} colours")
    colour = Image.open(flow.file("Camera/Color/0.png"))
    grey = Image.open(flow.file("Camera/Greyscale/0.png"))
    expect(colour.mode == "RGBA" and colour.size == (95, 95), f"colour {colour.mode} {colour.size}")
    expect(grey.mode == "RGB" and grey.size == (95, 95), f"greyscale {grey.mode} {grey.size}")
    expect(len(set(colour.getdata())) == len(palette), "the palette's colours saved")
    expect("counter=1" in flow.prefs.read_text(), "the counter moved on")

    painted = flow.dump("board_painted.json")
    expect(painted.fill("UI/Progress/Fill") > 0, "cells painted")
    listed = flow.dump("list.json")
    expect(listed.screen == "Gallery", f"back went to {listed.screen}")
    expect(not listed.get(VIEW)["active"], "the list, not the camera")
    expect(listed.get(f"{CELL}/0")["active"], "the new picture is in the list")
    expect(listed.get(f"{CELL}/Delete")["active"], "with its delete control")
    for name in ("Camera/List/0.png", "Camera/List/0c.png"):
        expect(flow.file(name).exists(), f"{name} saved on leaving the board")
    # The camera picture's card: its cells sharp, its corners inside the card's round ones.
    flow.compare_shot("list.png", REFERENCE)

    # The next run lists it from its files; deleting it takes all four.
    flow.run("delete.txt")
    again = flow.dump("listed_again.json")
    expect(again.get(f"{CELL}/0")["active"] and not again.get(VIEW)["active"],
           "a later run lists the picture instead of opening the camera")
    deleted = flow.dump("deleted.json")
    expect(not deleted.get(f"{CELL}")["active"], "the list is empty again")
    for name in ("Camera/Color/0.png", "Camera/Greyscale/0.png", "Camera/List/0.png",
                 "Camera/List/0c.png"):
        expect(not flow.file(name).exists(), f"{name} deleted with the picture")


def flow_colours(flow):
    """Accepts the same frozen photo at every colour stop: the board's palette has at most that
    many colours, and nearly that many for a photo (all of the sampled colours, rounded, at the
    first stop)."""
    live = open_camera(flow)
    counts = {}
    for stop, count in enumerate(STOPS):
        data = flow.work / f"stop{stop}" / "data"
        script = flow.work / f"stop{stop}.txt"
        lines = (SCRIPTS / "open_camera.txt").read_text().splitlines()
        lines += ["click Canvas/Content/CameraView/Capturing/Take/Button", "frames 5",
                  drag_slider(live, COLOUR_SLIDER, stop / 6), "frames 5",
                  f"dump stop{stop}_preview.json",
                  "click Canvas/Content/CameraView/Previewing/Accept", "frames 40",
                  f"dump stop{stop}_board.json", f"shot stop{stop}_board.png"]
        script.write_text("\n".join(lines) + "\n")
        flow.data = data
        flow.run(script)
        label = flow.dump(f"stop{stop}_preview.json").get(
            f"{VIEW}/Previewing/ColourRow/Value")["text"]
        expect(label == ("all" if count == 0 else str(count)), f"stop {stop} reads {label}")
        palette = len(flow.dump(f"stop{stop}_board.json").all("UI/Palette/Strip/Buttons/Color"))
        counts[label] = palette
        if count:
            expect(count * 3 // 4 <= palette <= count,
                   f"{count} colours asked, the board has {palette}")
    expect(counts["all"] > 200, f"every sampled colour kept: {counts['all']}")

    # Untouched, the slider starts on the count for the size: the board of a 75 x 75 photo
    # with 24 colours, against its reviewed reference.
    flow.data = flow.work / "default" / "data"
    script = flow.work / "default.txt"
    lines = (SCRIPTS / "open_camera.txt").read_text().splitlines()
    lines += ["click Canvas/Content/CameraView/Capturing/Take/Button", "frames 5",
              "dump default_preview.json",
              "click Canvas/Content/CameraView/Previewing/Accept", "frames 40",
              "dump default_board.json", "shot default_board.png"]
    script.write_text("\n".join(lines) + "\n")
    flow.run(script)
    label = flow.dump("default_preview.json").get(f"{VIEW}/Previewing/ColourRow/Value")["text"]
    expect(label == "24", f"75 x 75 starts on {label} colours")
    palette = len(flow.dump("default_board.json").all("UI/Palette/Strip/Buttons/Color"))
    expect(18 <= palette <= 24, f"the default board has {palette} colours")
    flow.compare_shot("default_board.png", REFERENCE)
    print("palette sizes:", counts)


def flow_landscape_board(flow):
    """The board of a camera picture beside the side column, at the two reviewed landscape
    sizes: the picture fits the card, the palette's grid holds every colour, and nothing
    overflows, overlaps or reads too small."""
    camera = flow.extra
    for size in ("1920x1080", "960x540"):
        w, h = (int(v) for v in size.split("x"))
        flow.data = flow.work / size / "data"
        flow.extra = [*camera, "--size", size]
        script = flow.work / f"board_{size}.txt"
        lines = (SCRIPTS / "open_camera.txt").read_text().splitlines()
        lines += ["click Canvas/Content/CameraView/Capturing/Take/Button", "frames 5",
                  "click Canvas/Content/CameraView/Previewing/Accept", "frames 40",
                  f"dump board_{size}.json", f"shot board_{size}.png"]
        script.write_text("\n".join(lines) + "\n")
        flow.run(script)
        board = flow.dump(f"board_{size}.json")
        expect(board.screen == "Main", f"{size}: accept opened {board.screen}")
        found = layout_check.problems(board.json, w, h)
        expect(not found, f"{size}:\n  " + "\n  ".join(found))
        card = board.get("UI/LastCells")["rect"]
        expect(card[0] + card[2] <= board.get("UI/Palette")["rect"][0],
               f"{size}: the card runs into the side column")
        flow.compare_shot(f"board_{size}.png", REFERENCE)


FLOWS = {"road": flow_road, "colours": flow_colours, "landscape_board": flow_landscape_board}


class Flow(Run):
    def __init__(self, program, source, work):
        photo = Path(source) / "tests/fixtures/photo/photo.jpg"
        super().__init__(program, source, work, SCRIPTS, ["--camera-file", str(photo)])
        # No tutorial on the first board.
        self.prefs.write_text("tessera-preferences 1\nIsUserLearning=1\n")


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
