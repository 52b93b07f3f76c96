#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows of the colouring board: the real program, a script, a fresh data folder and
preferences file, then checks on the scene dumps, the saved files and the screenshots.

    board_flows.py --program PATH --source DIR --work DIR FLOW
"""
import math
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
import layout_check  # noqa: E402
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


def _f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


# The byte the board stores for t tenths: the float t / 10 times 255, rounded half away from
# zero, all in 32-bit floats (so 3 tenths is 77 and 9 tenths 229, not 76 and 230).
_TENTH_BYTES = [math.floor(_f32(_f32(t / 10) * 255) + 0.5) for t in range(11)]


def tenth(byte):
    """A channel as the board rounds it: to tenths, ties to even, stored as a byte."""
    return _TENTH_BYTES[round(byte / 255 * 10)]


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
    compare_shot(flow, "tutorial.png")  # the kit's panel: rounded card, pill button, bold title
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
    compare_shot(flow, "resume.png")  # in the look of every other panel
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
    a = flow.dump("asked.json")
    expect(a.get("UI/ClearPanel")["active"], "Start over does not ask first")
    expect(a.get("UI/ClearPanel/Content/Question")["text"] == "Clear this painting?",
           "the question")
    d = flow.dump("fresh.json")
    expect(d.overall() == 0, f"fresh board fill {d.overall()}")
    expect(len(d.all("UI/Palette/Strip/Buttons/Color")) == 4, "the board is numbered")
    expect(not flow.file(PROGRESS).exists(), "the progress file is still there")
    expect(flow.file(PROGRESS + ".cleared").exists(), "the cleared painting is not kept aside")
    expect(not flow.file(THUMBNAIL).exists(), "the thumbnail is deleted")


def flow_finish(flow):
    flow.skip_tutorial()
    flow.run_leaving("finish.txt")
    c = flow.dump("confetti.json")
    expect(c.get("UI/Finished")["active"], "the finished moment shows")
    expect(c.get("UI/Finished/Label")["text"] == "Finished!", "the line over the picture")
    compare_shot(flow, "confetti.png")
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
    # the picture's four oranges and yellows are a tenth apart: each looks like a neighbour
    for n in range(4):
        expect(d.get(f"UI/Palette/Strip/Buttons/Color[{n}]/LookAlike")["active"],
               f"palette button {n} has no look-alike mark")
    pair = [d.get(f"UI/Palette/LookAlikePair/{side}/Number")["text"] for side in ("This", "That")]
    expect(d.get("UI/Palette/LookAlikePair")["active"] and pair == ["2", "3"],
           f"colour 2 is shown beside {pair}, not beside 3")
    compare_shot(flow, "fresh.png")
    compare_shot(flow, "hint.png")


# --- the board polished: input that never misfires, feedback that shows ---------------------

ACCENT = (0.35, 0.55, 0.93, 1)


def picture_at(d):
    return d.get("Board/Picture")["world"][:2]


def flow_panels(flow):
    flow.run("panels.txt")
    behind = flow.dump("behind_tutorial.json")
    expect(behind.get("UI/Background/TutorialPanel")["active"], "the tutorial shows")
    expect(behind.overall() == 0, "a tap on the tutorial card painted the cell below it")
    expect(near(behind.size(), 48), f"a wheel turn behind the tutorial zoomed: {behind.size()}")
    closed = flow.dump("tutorial_closed.json")
    expect(closed.screen == "Main", f"the back key left the board for {closed.screen}")
    expect(not closed.get("UI/Background/TutorialPanel")["active"], "the back key closed the tutorial")
    zoomed = flow.dump("zoomed.json")
    expect(near(zoomed.size(), 40, 1e-3), f"view size {zoomed.size()} after 2 notches")
    band = flow.dump("band_drag.json")
    expect(picture_at(band) == picture_at(zoomed),
           f"a drag from the top band panned: {picture_at(zoomed)} -> {picture_at(band)}")
    painted = flow.dump("painted.json")
    expect(near(painted.overall(), 1 / NUMBERED), f"the tap after the wheel: fill {painted.overall()}")
    check_saved_pair(flow, {cell(17, 2)})


def flow_resume_once(flow):
    flow.skip_tutorial()
    flow.run("paint_one.txt")
    flow.run("resume_once.txt")
    behind = flow.dump("behind.json")
    expect(behind.get("UI/ResumePanel")["active"], "the resume question shows")
    expect(near(behind.size(), 48) and picture_at(behind) == [0, 0],
           f"the board moved behind the question: size {behind.size()}, at {picture_at(behind)}")
    r = flow.dump("resumed.json")
    buttons = r.all("UI/Palette/Strip/Buttons/Color")
    expect(len(buttons) == 4, f"{len(buttons)} palette buttons after two presses of Continue")
    texts = r.all("Board/Picture/Numbers/Font")
    expect(len(texts) == 1, f"{len(texts)} number layers")
    x, y = texts[0]["world"][:2]
    expect(near(x, -20) and near(y, 0.285 - 21, 1e-3), f"the numbers are off their cells: {x}, {y}")
    p = flow.dump("painted.json")
    expect(near(p.overall(), 2 / NUMBERED), f"resumed and painted: fill {p.overall()}")
    check_saved_pair(flow, {cell(17, 2), cell(18, 2)})


def flow_resume_idle(flow):
    flow.skip_tutorial()
    flow.run("paint_one.txt")
    before = {name: flow.file(name).stat().st_mtime_ns for name in (PROGRESS, THUMBNAIL)}
    flow.run("resume_idle.txt")
    after = {name: flow.file(name).stat().st_mtime_ns for name in (PROGRESS, THUMBNAIL)}
    expect(before == after, "resuming without painting wrote the files again")
    check_saved_pair(flow, {cell(17, 2)})


def flow_autosave_fails(flow):
    flow.skip_tutorial()
    flow.data.write_text("a file where the data folder should be\n")
    r = flow.run("autosave_fails.txt")
    d = flow.dump("failed.json")
    message = d.get("UI/Toast/Message")["text"]
    expect(message == "Could not save, try again ", f"the toast says {message!r}")
    complaints = [line for line in r.stderr.splitlines() if line.startswith("tessera:")]
    # one autosave at 15 s, one save when the window closes: not one a frame
    expect(1 <= len(complaints) <= 2, f"{len(complaints)} failed saves reported:\n{r.stderr[:2000]}")


def flow_wheel(flow):
    flow.skip_tutorial()
    flow.run("wheel.txt")
    palette = flow.dump("over_palette.json")
    expect(near(palette.size(), 48), f"the wheel over the palette zoomed the board: {palette.size()}")
    board = flow.dump("over_board.json")
    expect(near(board.size(), 40, 1e-3), f"the wheel over the board: size {board.size()}")
    # The board point under the pointer (300, 420) stays: at 10 pixels a unit it was (3, 6),
    # at 12 it is (2.5, 5), so the picture moved by (-0.5, -1).
    x, y = picture_at(board)
    expect(near(x, -0.5, 1e-3) and near(y, -1, 1e-3), f"the zoom was not about the pointer: {x}, {y}")
    painted = flow.dump("painted.json")
    expect(near(painted.overall(), 1 / NUMBERED), f"the tap after the wheel: fill {painted.overall()}")


def flow_keys(flow):
    flow.skip_tutorial()
    flow.run("keys.txt")
    z = flow.dump("zoomed.json")
    expect(near(z.size(), 48 - 2 * 4, 1e-3), f"+ twice: view size {z.size()}")
    x, _ = picture_at(z)
    expect(x > 0, f"left did not move the view left (the picture right): {x}")
    listed = flow.dump("list.json")
    expect(listed.get("UI/KeysOverlay/Panel")["active"], "? did not show the keys")
    behind = flow.dump("list_hint.json")
    expect(near(behind.size(), z.size(), 1e-3), f"h reached the board through the list: {behind.size()}")
    t = flow.dump("tools.json")
    expect(not t.get("UI/KeysOverlay/Panel")["active"], "? again did not close the list")
    expect(near(t.overall(), COLOUR0 / NUMBERED), f"b: fill {t.overall()}")
    r = flow.dump("reset.json")
    expect(near(r.size(), 48, 1e-3), f"0 did not reset the view: size {r.size()}")
    rx, ry = picture_at(r)
    expect(near(rx, 0, 1e-3) and near(ry, 0, 1e-3), f"0 left the picture at {rx}, {ry}")


def flow_keys_fit(flow):
    """Each key and each action of the list of keys fits its column on one line, at the window
    sizes the layout must suit (a wrapped line would run into the next row)."""
    flow.skip_tutorial()
    font = flow.source / "assets/fonts/DejaVuSans.ttf"
    for size in ("400x700", "540x960", "960x540", "1080x1920", "360x640"):
        flow.extra = ["--board", BOARD, "--size", size]
        flow.run("keys_list.txt")
        d = flow.dump("keys_list.json")
        labels = [o for o in d.json["objects"] if o["path"].startswith("UI/KeysOverlay/Panel/Content/Row")
                  and o["path"].rsplit("/", 1)[1] in ("Keys", "Action")]
        expect(len(labels) >= 20, f"{size}: {len(labels)} labels in the list of keys")
        for o in labels:
            # The size the text is drawn at: the canvas's scale differs in a landscape window.
            needs = flowlib.text_width(o["text"], font, o["font_pixels"])
            expect(needs <= o["rect"][2],
                   f"{size}: {o['text']!r} needs {needs:.0f} px, its column is {o['rect'][2]}")


def flow_wrong_cell(flow):
    flow.skip_tutorial()
    flow.run("wrong_cell.txt")
    d = flow.dump("flash.json")
    flash = d.get("Board/Picture/Numbers/Flash")
    expect(flash["active"], "no flash on the wrong cell")
    expect(flash["text"] == "  3  ", f"the flash shows {flash['text']!r}")
    expect(all(near(a, b, 1e-3) for a, b in zip(flash["color"], ACCENT)), f"flash colour {flash['color']}")
    x, y = flash["world"][:2]
    expect(near(x, 18 - 20) and near(y, 4 + 0.285 - 21, 1e-3), f"the flash is off its cell: {x}, {y}")
    expect(d.overall() == 0, "the wrong cell was painted")
    after = flow.dump("after.json")
    expect(not after.get("Board/Picture/Numbers/Flash")["active"], "the flash stays on")
    expect(not flow.file(PROGRESS).exists(), "nothing painted, nothing saved")


def flow_board_range(flow):
    for argument, says in (("0/999", "category 0 has pictures 0-126"),
                           ("9/200", "category 9 has pictures 0-"),
                           ("12/0", "categories are 0-9"),
                           ("nine", "C/I")):
        flow.extra = ["--board", argument]
        flow.run(flow.work / "none.txt", expect_status=2, expect_stderr=says)


def flow_command_line(flow):
    """Values joined with '=' as well as given apart, -h and -V, and a bad command line told in
    one line with status 2, before any window."""
    script = flow.work / "shot.txt"
    script.write_text("frames 2\ndump board.json\nshot board.png\nquit\n")
    flow.extra = [f"--board={BOARD}", "--size=360x640", "--touch"]
    flow.run(script)
    expect(flow.dump("board.json").screen == "Main", "--board=C/I did not open the board")
    expect(Image.open(flow.work / "board.png").size == (360, 640), "--size=360x640 not taken")
    for flag, starts in (("-h", "Usage: tessera"), ("-V", "tessera ")):
        r = subprocess.run([flow.program, flag], capture_output=True, text=True, timeout=60)
        expect(r.returncode == 0 and r.stdout.startswith(starts),
               f"{flag}: status {r.returncode}, {r.stdout!r}")
    for extra, says in ((["--fly"], "unknown option '--fly'"),
                        (["--p", "x"], "option '--p' is ambiguous: --prefs, --pictures-dir"),
                        (["--offscreen=1"], "--offscreen takes no value"),
                        (["--board="], "--board wants C/I")):
        flow.extra = extra
        r = flow.run(script, expect_status=2, expect_stderr=says)
        expect(len(r.stderr.splitlines()) == 1, f"{extra}: more than one line:\n{r.stderr}")


# --- legibility and looks -------------------------------------------------------------------

def pixel(image, x, y):
    return image.getpixel((int(x), int(y)))[:3]


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def flow_first_frame(flow):
    """The first frame drawn of a fresh board is the board as set up, not an empty card with
    the tools' badges: it looks like the board a second later."""
    flow.skip_tutorial()
    flow.run("first_frame.txt")
    settled = Image.open(flow.work / "settled.png").convert("RGB")
    for n in range(4):
        shot = Image.open(flow.work / f"frame{n}.png").convert("RGB")
        if shot.getextrema() == ((0, 0), (0, 0), (0, 0)):
            continue  # nothing drawn yet
        a, b = shot.tobytes(), settled.tobytes()
        differ = sum(1 for i in range(0, len(a), 3) if distance(a[i:i + 3], b[i:i + 3]) > 26)
        expect(differ < 500, f"the first frame drawn (frame {n}) differs from the settled board "
                             f"in {differ} pixels")
        return
    raise flowlib.FlowError("no frame drawn in the first three")


def flow_layout(flow):
    """A fresh board at the window sizes the layout must suit, reviewed by eye: a narrow window
    without white strips at the sides, a landscape window with the card beside the side column
    and the background around them, and the reference size."""
    flow.skip_tutorial()
    for size, name in (("400x700", "narrow.png"), ("960x540", "landscape.png"),
                       ("1920x1080", "wide.png"), ("1080x1920", "large.png")):
        flow.extra = ["--board", BOARD, "--size", size]
        flow.run("layout.txt")
        (flow.work / "layout.png").rename(flow.work / name)
        d = flow.dump("layout.json")
        # The top bar's buttons stand evenly spread, and their captions clear of each other.
        buttons = [o["rect"] for o in d.json["objects"]
                   if o["path"].startswith("UI/TopIcons/") and o["path"].endswith("/Button")
                   and o["path"].count("/") == 3]
        expect(len(buttons) >= 4, f"{name}: {len(buttons)} buttons in the top bar")
        centres = sorted(r[0] + r[2] / 2 for r in buttons)
        steps = [b - a for a, b in zip(centres, centres[1:])]
        expect(max(steps) - min(steps) < 1.5, f"{name}: top bar steps {steps}")
        width = Image.open(flow.work / name).size[0]
        # Centred on the window in portrait, over the card beside the side column.
        card = d.get("UI/LastCells")["rect"]
        middle = card[0] + card[2] / 2 if name in ("landscape.png", "wide.png") else width / 2
        expect(abs((centres[0] + centres[-1]) / 2 - middle) < 1.5, f"{name}: top bar off centre")
        for hint in ("Hint", "Bucket"):
            expect(d.get(f"UI/MiddleIcons/{hint}/Caption")["text"] == hint.lower(),
                   f"{name}: no caption under {hint}")
        # Nothing of the camera's white shows outside the card: the window's edge columns are
        # the background's colour from top to bottom, beside the palette's white card.
        shot = Image.open(flow.work / name).convert("RGB")
        for x in (0, width - 1):
            for y in range(0, shot.size[1] * 3 // 4, 7):
                expect(distance(shot.getpixel((x, y)), (245, 242, 237)) <= 3,
                       f"{name}: pixel {x},{y} is {shot.getpixel((x, y))}, not the background")
        compare_shot(flow, name)


LANDSCAPE_SIZES = ("960x540", "1280x720", "1920x1080", "2560x1440", "1000x1000")


def flow_sizes(flow):
    """At every landscape and square size, in every state and panel of the board: no text
    overflows its box or reads under 11 pt, no control lies off the window or under another,
    every control is at least 32 px square."""
    flow.skip_tutorial()
    for size in LANDSCAPE_SIZES:
        w, h = (int(v) for v in size.split("x"))
        flow.extra = ["--board", BOARD, "--size", size]
        for name in ("fresh", "keys", "finished", "resume", "clear"):
            flow.work.joinpath(f"{name}.json").unlink(missing_ok=True)
        flow.file(PROGRESS).unlink(missing_ok=True)
        flow.run("sizes.txt")
        save_progress(flow, {cell(17, 2)})
        flow.run("sizes_resume.txt")
        states = (("fresh", None), ("keys", ["UI/KeysOverlay/Panel"]), ("finished", None),
                  ("resume", ["UI/ResumePanel"]), ("clear", ["UI/ClearPanel"]))
        for name, scope in states:
            d = flow.dump(f"{name}.json")
            if scope:
                expect(d.get(scope[0])["active"], f"{size}: {scope[0]} is not open")
            found = layout_check.problems(d.json, w, h, scope)
            expect(not found, f"{size} {name}:\n  " + "\n  ".join(found))
        # The board's own parts are where the landscape layout puts them: the card left of the
        # side column, most of the window's height, the palette a grid.
        d = flow.dump("fresh.json")
        card = d.get("UI/LastCells")["rect"]
        palette = d.get("UI/Palette")["rect"]
        expect(card[0] + card[2] <= palette[0], f"{size}: the card {card} runs into the palette")
        expect(card[3] > 0.55 * h, f"{size}: the card is {card[3]} px high of {h}")
        buttons = [o["rect"] for o in d.all("UI/Palette/Strip/Buttons/Color")]
        rows = {round(r[1] + r[3] / 2) for r in buttons}
        expect(len(buttons) == 4 and len(rows) == 1, f"{size}: palette buttons {buttons}")


def flow_highlight(flow):
    """The cells of the selected colour stand apart from the grey picture and from the white
    card at every size of the view, through the whole fade of the grey picture."""
    flow.skip_tutorial()
    flow.run("highlight.txt")
    colour = catalogue(flow.source, "Color")
    first = colour.getpixel(cell(17, 2))

    def kind(x, y_up):
        p = colour.getpixel(cell(x, y_up))
        if p[3] < 128:
            return "blank"
        return "selected" if all(tenth(a) == tenth(b) for a, b in zip(p, first)) else "other"

    fades = []
    for n in range(11):
        d = flow.dump(f"zoom{n}.json")
        shot = Image.open(flow.work / f"zoom{n}.png").convert("RGB")
        size = d.size()
        px = shot.size[1] / (2 * size)  # pixels per cell
        px0, py0 = d.get("Board/Picture")["world"][:2]

        def at(x, y_up):  # a pixel of cell (x, y) clear of its grid line and its number
            wx, wy = px0 - 20 + x + 0.2, py0 - 21 + y_up + 0.8
            return pixel(shot, shot.size[0] / 2 + wx * px, shot.size[1] / 2 - wy * px)

        # The selected cell under the pointer, and the nearest cells of the two other kinds.
        near_cells = sorted(((abs(x - 17) + abs(y - 2), x, y) for y in range(42) for x in range(40)))
        other = next((x, y) for _, x, y in near_cells if kind(x, y) == "other")
        blank = next((x, y) for _, x, y in near_cells if kind(x, y) == "blank")
        chosen, o, b = at(17, 2), at(*other), at(*blank)
        expect(distance(chosen, o) >= 20,
               f"size {size}: the selected cell {chosen} looks like cell {other} {o}")
        expect(distance(chosen, b) >= 20,
               f"size {size}: the selected cell {chosen} looks like the white card {b}")
        fades.append(d.get("Board/Picture")["color"][3])
    expect(max(fades) == 1 and min(fades) == 0, f"the zoom did not cover the whole fade: {fades}")


def flow_colour_only(flow):
    """O veils every cell of the other colours, painted or not, so that the selected colour's
    cells stand out close up too; the view follows the selection and O again ends it."""
    flow.skip_tutorial()
    flow.run("colour_only.txt")
    veiled = lambda d: d.get("Board/Picture/Veil")["active"]
    expect(veiled(flow.dump("on.json")), "O did not show the veil")
    z = flow.dump("zoomed.json")
    expect(veiled(z), "the veil went on a zoom")
    shot = Image.open(flow.work / "colour_only_zoomed.png").convert("RGB")
    off = Image.open(flow.work / "off_zoomed.png").convert("RGB")
    window = z.get("UI/Backdrop")["rect"]
    pixels = window[3] / (2 * z.size())
    px0, py0 = picture_at(z)

    def at(image, x, y_up):  # a pixel of cell (x, y) clear of its grid line and its number
        return pixel(image, window[2] / 2 + (px0 - 20 + x + 0.2) * pixels,
                     window[3] / 2 - (py0 - 21 + y_up + 0.8) * pixels)

    up = lambda c: (c[0], 41 - c[1])
    mine = next(up(c) for c in colour_cells(flow, 2) if in_card(z, *up(c)))
    other = next(up(c) for c in colour_cells(flow, 3) if in_card(z, *up(c)))
    chosen, veil, bare = at(shot, *mine), at(shot, *other), at(off, *other)
    expect(min(veil) >= 225, f"cell {other} of colour 3 under the veil is {veil}, not light")
    expect(sum(veil) - sum(bare) >= 60, f"the veil did not lighten cell {other}: {bare} to {veil}")
    expect(distance(chosen, veil) >= 20, f"the chosen cell {mine} {chosen} looks like {veil}")
    n = flow.dump("next.json")
    expect(veiled(n) and n.get("UI/Palette/Strip/Buttons/Color[3]")["scale"][0] == 0.85,
           "] did not keep the view on with colour 3")
    expect(not veiled(flow.dump("off.json")), "O again did not take the veil away")
    compare_shot(flow, "colour_only.png")
    compare_shot(flow, "colour_only_zoomed.png")


# --- the last cells of a colour -------------------------------------------------------------

LAST_THREE = [(17, 2), (18, 2), (30, 38)]  # colour 0's cells left unpainted, y up


def save_progress(flow, painted):
    """A progress file as the board writes it: the cells of `painted` in their rounded colour,
    unnumbered cells white, the rest transparent."""
    colour = catalogue(flow.source, "Color")
    layer = Image.new("RGBA", colour.size, (0, 0, 0, 0))
    for (x, y) in painted:
        layer.putpixel((x, y), tuple(tenth(c) for c in colour.getpixel((x, y))))
    for y in range(colour.size[1]):
        for x in range(colour.size[0]):
            if colour.getpixel((x, y))[3] < 128:
                layer.putpixel((x, y), (255, 255, 255, 255))
    flow.file(PROGRESS).parent.mkdir(parents=True, exist_ok=True)
    layer.save(flow.file(PROGRESS))


def colour_cells(flow, n):
    """The cells (image positions) of palette colour n of the picture, in scan order."""
    colour = catalogue(flow.source, "Color")
    w, h = colour.size
    seen, cells = [], {}
    for y_up in range(h):
        for x in range(w):
            p = colour.getpixel(cell(x, y_up))
            if p[3] < 128:
                continue
            key = tuple(tenth(c) for c in p)
            if key not in cells:
                seen.append(key)
                cells[key] = []
            cells[key].append(cell(x, y_up))
    return cells[seen[n]]


def rings(d):
    return [o for o in d.all("Board/Picture/LastCells/Ring") if o["active"]]


def arrow(d):
    a = d.get("UI/LastCells/Arrow")
    return a["active"], d.get("UI/LastCells/Arrow/Count")["text"]


def cells_left(d, n):
    left = d.all(f"UI/Palette/Strip/Buttons/Color[{n}]/CellsLeft")
    return left[0]["text"] if left and left[0]["active"] else None


def in_card(d, x, y_up):
    """Whether the middle of cell (x, y) lies on the board's card in the view of dump d."""
    card = d.get("UI/LastCells")["rect"]
    window = d.get("UI/Backdrop")["rect"]
    px0, py0 = picture_at(d)
    pixels = window[3] / (2 * d.size())
    sx = window[2] / 2 + (px0 - 20 + x + 0.5) * pixels
    sy = window[3] / 2 - (py0 - 21 + y_up + 0.5) * pixels
    return card[0] <= sx < card[0] + card[2] and card[1] <= sy < card[1] + card[3]


def flow_last_cells(flow):
    """Colour 0 down to three cells, one of them out of view once the view zooms in: rings on
    all three, an arrow toward the third with its count, the button's count; the arrow brings
    that cell into view, and painting the last cell takes everything away."""
    flow.skip_tutorial()
    zero, one = colour_cells(flow, 0), colour_cells(flow, 1)
    # colour 1 (9 cells, few enough for rings) is finished too: the next colour has plenty
    painted = [c for c in zero if c not in {cell(*p) for p in LAST_THREE}] + one
    for size, shot in (("540x960", "last_cells.png"), ("1080x1920", "last_cells_large.png")):
        save_progress(flow, painted)  # each run ends by saving the finished colour
        flow.extra = ["--board", BOARD, "--size", size]
        flow.run("last_cells.txt")
        (flow.work / "zoomed.png").rename(flow.work / shot)
        whole = flow.dump("whole.json")
        expect(len(rings(whole)) == 3, f"{size}: {len(rings(whole))} rings on the whole picture")
        expect(not arrow(whole)[0], f"{size}: an arrow while every ring is in view")
        expect(cells_left(whole, 0) == "3", f"{size}: button 0 counts {cells_left(whole, 0)}")
        expect(cells_left(whole, 2) is None, f"{size}: an unstarted colour shows a count")
        expect(cells_left(whole, 1) is None, f"{size}: a finished colour shows a count")
        z = flow.dump("zoomed.json")
        expect(len(rings(z)) == 3, f"{size}: {len(rings(z))} rings zoomed in")
        expect(arrow(z) == (True, "1"), f"{size}: the arrow zoomed in is {arrow(z)}")
        expect(cells_left(z, 0) == "3", f"{size}: button 0 counts {cells_left(z, 0)}")
        expect(not in_card(z, 30, 38), f"{size}: cell 30,38 was in view before the arrow")
        a = flow.dump("arrowed.json")
        expect(near(a.size(), 8), f"{size}: the arrow zoomed to {a.size()}, not as the hint")
        expect(in_card(a, 30, 38), f"{size}: the arrow did not bring cell 30,38 into view")
        expect(arrow(a) == (True, "2"), f"{size}: after the arrow, the arrow is {arrow(a)}")
        two = flow.dump("two_left.json")
        expect(len(rings(two)) == 2 and cells_left(two, 0) == "2",
               f"{size}: after a tap, {len(rings(two))} rings and count {cells_left(two, 0)}")
        back = flow.dump("back.json")
        expect(in_card(back, 17, 2) and near(picture_at(back)[0], 20 - 17 - 0.5),
               f"{size}: Tab then Shift+Tab did not come back to cell 17,2: {picture_at(back)}")
        f = flow.dump("finished.json")
        expect(not rings(f), f"{size}: {len(rings(f))} rings after the colour was finished")
        expect(not arrow(f)[0], f"{size}: the arrow stays after the colour was finished")
        expect(cells_left(f, 0) is None, f"{size}: button 0 still counts {cells_left(f, 0)}")
        number = f.get("UI/Palette/Strip/Buttons/Color[0]/Number")["text"]
        expect(number == "\uf00c", f"{size}: button 0 shows {number!r}, not the check mark")
        expect(f.get("UI/Palette/Strip/Buttons/Color[2]")["scale"][0] == 0.85,
               f"{size}: colour 2 is not selected next")
        compare_shot(flow, shot)


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
