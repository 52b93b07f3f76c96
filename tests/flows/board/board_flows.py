#!/usr/bin/python3
"""Offscreen flows of the colouring board: the real program, a script, a fresh data folder and
preferences file, then checks on the scene dumps, the saved files and the screenshots.

    board_flows.py --program PATH --source DIR --work DIR FLOW
"""
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
from flowlib import Run, expect, near  # noqa: E402

# Catalogue picture 9/27: 40 x 42 cells, four colours, 457 numbered cells (91 of colour 0).
BOARD = "9/27"
CATEGORY, PICTURE = 9, 27
NUMBERED, COLOUR0 = 457, 91
PROGRESS = f"List/{CATEGORY}/{PICTURE}c.png"
THUMBNAIL = f"List/{CATEGORY}/{PICTURE}.png"


class Dump(flowlib.Dump):
    def overall(self):
        return self.fill("UI/Progress/Fill")

    def ring(self):
        return self.fill("UI/Palette/Strip/Buttons/Color/ColorProgress/Fill")


class Flow(Run):
    dump_class = Dump

    def __init__(self, program, source, work):
        super().__init__(program, source, work, Path(source) / "tests/flows/board/scripts",
                         ["--board", BOARD])

    # Leaving the board opened straight from the command line: the picture list is loaded
    # first (one picture a frame), then shown; the run ends normally.
    def run_leaving(self, script):
        return self.run(script)


def catalogue(source, kind):
    return Image.open(source / f"assets/List/{CATEGORY}/{kind}/{PICTURE}.png").convert("RGBA")


def tenth(byte):
    """A channel as the board rounds it: to tenths, ties to even, stored as a byte."""
    return round(round(byte / 255 * 10) / 10 * 255)


def painted_cells(layer, picture):
    """Cells (x, y from the top) of the colour layer that show their picture colour, rounded."""
    cells = set()
    w, h = picture.size
    for y in range(h):
        for x in range(w):
            p = picture.getpixel((x, y))
            if p[3] < 128:
                continue
            q = layer.getpixel((x, y))
            if all(abs(q[i] - tenth(p[i])) <= 1 for i in range(4)):
                cells.add((x, y))
    return cells


def cell(x, y_up, height=42):
    """Board cell (x, y counted up from the bottom) as an image position (y from the top)."""
    return (x, height - 1 - y_up)


def check_saved_pair(flow, expected_painted):
    """The progress file is the colour layer and the thumbnail the combined picture, pixel by
    pixel: painted cells in their rounded colour, unnumbered cells white, the rest untouched."""
    colour, grey = catalogue(flow.source, "Color"), catalogue(flow.source, "Grey")
    layer, thumb = flow.image(PROGRESS), flow.image(THUMBNAIL)
    expect(layer.size == colour.size and thumb.size == colour.size, "saved files have the wrong size")
    w, h = colour.size
    for y in range(h):
        for x in range(w):
            p, q, t = colour.getpixel((x, y)), layer.getpixel((x, y)), thumb.getpixel((x, y))
            if p[3] < 128:
                want = (255, 255, 255, 255)
            elif (x, y) in expected_painted:
                want = tuple(tenth(c) for c in p)
            else:
                want = (0, 0, 0, 0)
            expect(all(abs(q[i] - want[i]) <= 1 for i in range(4)),
                   f"progress pixel {x},{y} is {q}, expected {want}")
            combined = q if q[3] > 127 else grey.getpixel((x, y))
            expect(t == combined, f"thumbnail pixel {x},{y} is {t}, expected {combined}")


def compare_shot(flow, name):
    flow.compare_shot(name, flow.source / "tests/flows/board/reference")


# --- the flows -----------------------------------------------------------------------------

def flow_tap(flow):
    flow.run("tap.txt")
    tutorial = flow.dump("tutorial.json")
    expect(tutorial.get("UI/Background/TutorialPanel")["active"], "the first board shows the tutorial")
    expect("IsUserLearning=1" in flow.prefs.read_text(), "the tutorial is remembered as seen")
    d = flow.dump("painted.json")
    expect(near(d.overall(), 1 / NUMBERED), f"overall fill {d.overall()}, expected 1/{NUMBERED}")
    expect(near(d.ring(), 1 / COLOUR0), f"colour fill {d.ring()}, expected 1/{COLOUR0}")
    expect(not d.get("UI/Background/TutorialPanel")["active"], "the tutorial closed")
    # quit on the board saved what was painted
    check_saved_pair(flow, {cell(17, 2)})


def flow_hold_drag(flow):
    flow.skip_tutorial()
    flow.run_leaving("hold_drag.txt")
    d = flow.dump("dragged.json")
    expect(near(d.overall(), 5 / NUMBERED), f"overall fill {d.overall()}, expected 5/{NUMBERED}")
    expect(not d.get("UI/Brush")["active"], "the brush hides at the release")
    p = flow.dump("panned.json")
    expect(near(p.overall(), 5 / NUMBERED), "a quick drag painted")
    expect(p.get("Board/Picture")["world"][:2] == [0, 0], "the start view cannot be panned")
    check_saved_pair(flow, {cell(x, 2) for x in range(17, 22)})


def flow_zoom(flow):
    flow.skip_tutorial()
    flow.run("zoom.txt")
    w = flow.dump("wheel.json")
    expect(near(w.size(), 48 - 2 * 4, 1e-3), f"wheel: view size {w.size()}")
    p = flow.dump("pinch.json")
    expect(near(p.size(), 40 - 150 / 15, 0.05), f"pinch: view size {p.size()}")
    alpha = p.get("Board/Picture")["color"][3]
    expect(near(alpha, (p.size() - 21) / 17, 0.01), f"fade alpha {alpha} at size {p.size()}")
    m = flow.dump("panned.json")
    x, y = m.get("Board/Picture")["world"][:2]
    expect(x < -5 and y > 2, f"the zoomed picture did not pan with the drag: {x}, {y}")
    expect(m.overall() == 0, "zooming and panning painted a cell")
    expect(not flow.file(PROGRESS).exists(), "nothing painted, nothing saved")


def flow_leave(flow):
    flow.skip_tutorial()
    flow.run_leaving("leave.txt")
    d = flow.dump("before_leaving.json")
    # two taps on colour 0, then the bucket paints its other 89 cells
    expect(near(d.overall(), COLOUR0 / NUMBERED), f"overall fill {d.overall()}")
    colour = catalogue(flow.source, "Color")
    first = colour.getpixel(cell(17, 2))
    zero = {(x, y) for y in range(42) for x in range(40)
            if colour.getpixel((x, y))[3] >= 128 and
            all(tenth(a) == tenth(b) for a, b in zip(colour.getpixel((x, y)), first))}
    expect(len(zero) == COLOUR0, f"{len(zero)} cells of colour 0")
    check_saved_pair(flow, zero)
    # The list came in after leaving and shows the picture as coloured, scrolled to its row.
    g = flow.dump("gallery.json")
    expect(g.json["screen"] == "Gallery", f"left for {g.json['screen']}")
    shown = [o for o in g.json["objects"] if o["path"].endswith(f"/{PICTURE}") and o["active"]]
    expect(len(shown) == 1, f"picture {PICTURE} shown {len(shown)} times")
    top = g.get("Canvas/Content/GridArea")["rect"]
    rect = shown[0]["rect"]
    expect(top[1] <= rect[1] < top[1] + top[3], f"picture {PICTURE} not in view: {rect}")


def flow_resume_yes(flow):
    flow.skip_tutorial()
    flow.run("paint_one.txt")
    flow.run("resume_yes.txt")
    asked = flow.dump("asked.json")
    expect(asked.get("UI/ResumePanel")["active"], "the resume question shows")
    expect(not asked.all("UI/Palette/Strip/Buttons/Color"), "the board waits for the answer")
    r = flow.dump("resumed.json")
    expect(not r.get("UI/ResumePanel")["active"], "the question closed")
    expect(near(r.overall(), 1 / NUMBERED), f"resumed fill {r.overall()}")
    check_saved_pair(flow, {cell(17, 2), cell(18, 2)})


def flow_resume_no(flow):
    flow.skip_tutorial()
    flow.run("paint_one.txt")
    expect(flow.file(PROGRESS).exists() and flow.file(THUMBNAIL).exists(), "first run saved")
    flow.run("resume_no.txt")
    d = flow.dump("fresh.json")
    expect(d.overall() == 0, f"fresh board fill {d.overall()}")
    expect(len(d.all("UI/Palette/Strip/Buttons/Color")) == 4, "the board is numbered")
    expect(not flow.file(PROGRESS).exists(), "the progress file is deleted")
    expect(not flow.file(THUMBNAIL).exists(), "the thumbnail is deleted")


def flow_finish(flow):
    flow.skip_tutorial()
    flow.run_leaving("finish.txt")
    c = flow.dump("confetti.json")
    expect(c.get("Confetti")["active"], "confetti shows")
    d = flow.dump("finished.json")
    expect(d.overall() == 1, f"overall fill {d.overall()}")
    expect(d.get("UI/BottomIcons")["scale"][:2] == [1, 1], "the bottom bar shows")
    expect(near(d.get("UI/BottomIcons")["world"][0], 270, 0.5), "the bottom bar slid in")
    for hidden in ("UI/Palette", "UI/MiddleIcons", "Board/Picture/Grid", "Board/Picture/Numbers",
                   "UI/TopIcons/Home", "UI/TopIcons/Preview"):
        expect(not d.get(hidden)["active"], f"{hidden} is hidden in the finished state")
    expect(d.get("UI/TopIcons/Back")["active"], "back stays")
    for n in range(4):
        t = d.get(f"UI/Palette/Strip/Buttons/Color[{n}]/Number")
        expect(t["text"] == "\uf00c" and t["font_size"] == 40, f"button {n}: {t}")
    compare_shot(flow, "finished.png")
    colour = catalogue(flow.source, "Color")
    every = {(x, y) for y in range(42) for x in range(40) if colour.getpixel((x, y))[3] >= 128}
    check_saved_pair(flow, every)


def flow_shots(flow):
    flow.skip_tutorial()
    flow.run("shots.txt")
    d = flow.dump("hint.json")
    button = d.get("UI/Palette/Strip/Buttons/Color[2]")
    expect(button["scale"][0] == 0.85, "palette button 2 is selected")
    expect(near(d.size(), 8), f"the hint zooms to size 8, not {d.size()}")
    compare_shot(flow, "fresh.png")
    compare_shot(flow, "hint.png")


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
