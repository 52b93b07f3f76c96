#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows through the browsing screens, from a plain start on Home: the real program,
a script, a fresh data folder and preferences file, then checks on the dumps, the saved files
and the screenshots.

    browse_flows.py --program PATH --source DIR --work DIR road
    browse_flows.py --program PATH --source DIR --work DIR every CATEGORY
"""
import math
import re
import struct
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
from flowlib import Run, expect  # noqa: E402

COUNTS = [127, 52, 57, 104, 35, 31, 30, 77, 77, 124]
TOYS, PICTURE = 7, 17
SCRIPTS = Path(__file__).resolve().parent / "scripts"
REFERENCE = Path(__file__).resolve().parent / "reference"


def shown(dump, path):
    o = dump.get(path)
    return o["active"]


def cell_of(dump, picture):
    """The grid's image of `picture` while it is in sight, or None."""
    found = [o for o in dump.json["objects"]
             if o["path"].startswith("Canvas/Content/GridArea/Grid/Rows/")
             and o["path"].endswith(f"/{picture}") and o["active"]]
    return found[0] if found else None


def flow_road(flow, _):
    flow.run("road.txt")
    home = flow.dump("home.json")
    expect(home.screen == "Home", f"the run starts on {home.screen}")
    expect(home.get("Canvas/Home/Title/Icon")["scale"][0] > 0.99, "the title's icon popped in")
    cat = flow.dump("category_scrolled.json")
    position = cat.get("Canvas/Category/Scroll")["value"][1]
    expect(0.05 < position < 0.95, f"the categories scrolled part way: {position}")

    loading = flow.dump("category_loading.json")
    expect(shown(loading, "Canvas/LoadingPanel"), "the loading panel shows while Toys load")
    count = loading.get("Canvas/LoadingPanel/Content/Count")["text"]
    done, total = (int(x) for x in count.split(" / "))
    expect(total == COUNTS[TOYS] and 0 < done < total, f"the panel counts: {count}")

    top = flow.dump("gallery_top.json")
    expect(top.screen == "Gallery", f"Toys opened {top.screen}")
    expect(top.get("Canvas/TopBar/Title")["text"] == "Toys", "the list is titled Toys")

    tutorial = flow.dump("board_tutorial.json")
    expect(tutorial.screen == "Main", f"picture {PICTURE} opened {tutorial.screen}")
    colour = Image.open(flow.source / f"assets/List/{TOYS}/Color/{PICTURE}.png")
    sprite = tutorial.get("Board/Picture")["sprite"]
    expect(tuple(sprite) == colour.size, f"the board shows {sprite}, picture {PICTURE} is {colour.size}")
    painted = flow.dump("board_painted.json")
    expect(painted.fill("UI/Progress/Fill") > 0, "two cells painted")

    # Back on the list: picture 17 shows its new thumbnail, and the list is at its row.
    back = flow.dump("gallery_back.json")
    expect(back.screen == "Gallery", f"back went to {back.screen}")
    thumbnail = flow.image(f"List/{TOYS}/{PICTURE}.png")
    expect(thumbnail.size == colour.size, f"thumbnail of size {thumbnail.size}")
    cell = cell_of(back, PICTURE)
    expect(cell is not None, f"picture {PICTURE} is in sight after coming back")
    area = back.get("Canvas/Content/GridArea")["rect"]
    expect(area[1] <= cell["rect"][1] < area[1] + area[3], f"picture {PICTURE} at {cell['rect']}")
    greys = Image.open(flow.source / f"assets/List/{TOYS}/Grey/{PICTURE}.png").convert("RGBA")
    expect(thumbnail.tobytes() != greys.tobytes(), "the thumbnail shows the painted cells")
    # Two cells of hundreds: the board's save keeps a share of 0 in the thumbnail, and the cell
    # wears the ring.
    kept = png_chunk(flow.file(f"List/{TOYS}/{PICTURE}.png"), b"tsPc")
    expect(kept == b"0", f"the saved thumbnail keeps the share {kept!r}")
    ring = [o for o in back.json["objects"] if o["active"] and re.fullmatch(
        rf"Canvas/Content/GridArea/Grid/Rows/\d+(\[\d+\])?/Right/Progress/Percent", o["path"])]
    expect([o["text"] for o in ring].count("0%") == 1, "the painted picture wears the ring at 0%")

    again = flow.dump("category_back.json")
    expect(again.screen == "Category", f"the list's back went to {again.screen}")
    kept = again.get("Canvas/Category/Scroll")["value"][1]
    expect(abs(kept - position) < 1e-3, f"the categories kept their place: {kept} vs {position}")
    exit_panel = flow.dump("exit_panel.json")
    expect(exit_panel.screen == "Home" and shown(exit_panel, "Canvas/ExitPanel"),
           "the back key on Home asks before leaving")
    expect(not (flow.work / "after_yes.json").exists(), "yes ended the run")

    for shot in ("home.png", "category.png", "category_loading.png", "gallery.png"):
        flow.compare_shot(shot, REFERENCE)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def painted_byte(byte):
    """The byte the board paints for a channel byte: rounded to tenths, in 32-bit floats."""
    tenth = round(f32(f32(byte / 255) * 10))
    return min(255, math.floor(f32(f32(tenth / 10) * 255) + 0.5))


def progress_of(colour, share):
    """A progress file's picture for `colour` with the first `share` of its numbered cells
    painted, as the board paints them."""
    layer = Image.new("RGBA", colour.size, (0, 0, 0, 0))
    numbered = [(x, y) for y in range(colour.height) for x in range(colour.width)
                if colour.getpixel((x, y))[3] / 255 >= 0.5]
    for x, y in numbered[:int(len(numbered) * share)]:
        layer.putpixel((x, y), tuple(painted_byte(v) for v in colour.getpixel((x, y))))
    return layer, len(numbered)


def png_chunk(path, kind):
    """The data of the first chunk of type `kind` in a PNG file, or None."""
    data, at = path.read_bytes(), 8
    while at + 8 <= len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        if data[at + 4:at + 8] == kind:
            return data[at + 8:at + 8 + length]
        at += 12 + length
    return None


def flow_glance(flow, _):
    flow.skip_tutorial()
    folder = flow.data / f"List/{TOYS}"
    folder.mkdir(parents=True)
    colours = [Image.open(flow.source / f"assets/List/{TOYS}/Color/{i}.png").convert("RGBA")
               for i in (0, 1)]
    half, numbered = progress_of(colours[0], 0.5)
    half.save(folder / "0c.png")
    progress_of(colours[1], 1)[0].save(folder / "1c.png")
    flow.run("glance.txt")
    home = flow.dump("home_glance.json").get("Canvas/Home/Finished")["text"]
    expect(home == f"1 of {sum(COUNTS)} finished", f"Home says {home!r}")
    category = flow.dump("category_glance.json")
    for c, count in enumerate(COUNTS):
        said = category.get(f"Canvas/Category/Scroll/Cells/Cell[{c}]/Finished")["text"]
        want = f"{1 if c == TOYS else 0} / {count} finished"
        expect(said == want, f"category {c} says {said!r}, not {want!r}")
    d = flow.dump("gallery_glance.json")
    rows = "Canvas/Content/GridArea/Grid/Rows/0"
    index = (flow.source / f"assets/List/{TOYS}/index").read_text().splitlines()
    for k, side in enumerate(("Left", "Right")):
        _, w, h, n = index[k].split()
        caption = d.get(f"{rows}/{side}/Facts/Text")["text"]
        expect(caption == f"{w} x {h} \u00b7 {n} colours", f"picture {k} says {caption!r}")
    share = int(numbered // 2 * 100 / numbered)
    expect(shown(d, f"{rows}/Left/Progress") and not shown(d, f"{rows}/Left/Finished"),
           "the started picture wears the ring")
    percent = d.get(f"{rows}/Left/Progress/Percent")["text"]
    expect(percent == f"{share}%", f"the ring says {percent}, not {share}%")
    fill = d.fill(f"{rows}/Left/Progress/Ring/Fill")
    expect(abs(fill - share / 100) < 1e-3, f"the ring is filled {fill}")
    expect(shown(d, f"{rows}/Right/Finished") and not shown(d, f"{rows}/Right/Progress"),
           "the finished picture wears the check mark")
    row1 = "Canvas/Content/GridArea/Grid/Rows/1"
    expect(not shown(d, f"{row1}/Left/Progress") and not shown(d, f"{row1}/Left/Finished"),
           "a picture not started wears neither")
    # Listing made the thumbnails, each keeping its share.
    for k, want in ((0, share), (1, 100)):
        kept = png_chunk(folder / f"{k}.png", b"tsPc")
        expect(kept == str(want).encode(), f"thumbnail {k} keeps {kept!r}, not {want}")
    # The chips: each shows its pictures from the top, in order.
    def first_pictures(dump):
        cells = [o for o in dump.json["objects"] if o["active"] and re.fullmatch(
            r"Canvas/Content/GridArea/Grid/Rows/\d+(\[\d+\])?/(Left|Right)/\d+", o["path"])]
        cells.sort(key=lambda o: (o["rect"][1], o["rect"][0]))  # top down, left first
        return [int(o["path"].rsplit("/", 1)[1]) for o in cells]
    for name, want in (("in_progress", [0]), ("finished", [1]), ("not_started", [2, 3, 4, 5]),
                       ("all", [0, 1, 2, 3, 4, 5])):
        got = first_pictures(flow.dump(f"filter_{name}.json"))[:len(want)]
        expect(got == want, f"the chip {name} shows pictures {got}, not {want}")
    expect(len(first_pictures(flow.dump("filter_in_progress.json"))) == 1,
           "in progress shows the one started picture alone")
    for shot in ("gallery_glance.png", "gallery_in_progress.png"):
        flow.compare_shot(shot, REFERENCE)


KEYBOARD_ONLY = {"frames", "wait", "key", "dump", "shot", "quit"}


def focus_of(dump):
    """(path, "ring" or "hidden") of the control the keyboard's focus is on, or None."""
    found = [(o["path"], o["focus"]) for o in dump.json["objects"] if "focus" in o]
    return found[0] if found else None


def inside(inner, outer):
    return (outer[0] - 0.5 <= inner[0] and inner[0] + inner[2] <= outer[0] + outer[2] + 0.5
            and outer[1] - 0.5 <= inner[1] and inner[1] + inner[3] <= outer[1] + outer[3] + 0.5)


def flow_keyboard(flow, _):
    script = SCRIPTS / "keyboard.txt"
    commands = {line.split()[0] for line in script.read_text().splitlines()
                if line.strip() and not line.startswith("#")}
    expect(commands <= KEYBOARD_ONLY, f"the walk uses more than keys: {commands - KEYBOARD_ONLY}")
    flow.run(script)

    listed = flow.dump("home_keys.json")
    expect(shown(listed, "Canvas/KeysOverlay/Panel"), "? shows the keys on Home")
    expect(listed.get("Canvas/KeysOverlay/Panel/Content/Row0/Keys")["text"] == "Tab, Shift+Tab",
           "Home lists the focus keys")
    expect(not shown(flow.dump("home_keys_closed.json"), "Canvas/KeysOverlay/Panel"),
           "Escape closes the list of keys")
    expect(focus_of(flow.dump("home_keys_closed.json")) is None, "no focus before a focus key")
    expect(focus_of(flow.dump("home_ring.json")) == ("Canvas/Home/Play", "ring"),
           "the first Tab shows the focus on Play")

    cat = flow.dump("category.json")
    expect(cat.screen == "Category", f"Return on Play opened {cat.screen}")
    expect(focus_of(cat) == ("Canvas/Category/Scroll/Cells/Cell[0]", "ring"),
           f"the categories start on the first: {focus_of(cat)}")
    toys = flow.dump("category_toys.json")
    path = f"Canvas/Category/Scroll/Cells/Cell[{TOYS}]"
    expect(focus_of(toys) == (path, "ring"), f"three rows down and one right: {focus_of(toys)}")
    expect(inside(toys.get(path)["rect"], toys.get("Canvas/Category/Scroll")["rect"]),
           "the focused category was scrolled into view")

    gallery = flow.dump("gallery.json")
    expect(gallery.screen == "Gallery" and gallery.get("Canvas/TopBar/Title")["text"] == "Toys",
           "Return on Toys opened its list")
    expect(focus_of(gallery) == ("Canvas/Content/GridArea/Grid/Rows/0/Left", "ring"),
           f"the list starts on its first picture: {focus_of(gallery)}")

    board = flow.dump("board.json")
    expect(board.screen == "Main", f"Return on the first picture opened {board.screen}")
    expect(shown(board, "UI/Background/TutorialPanel"), "a new user's first board shows the tutorial")
    expect(focus_of(board) is None, "the board's keys are its own: no focus ring")
    expect(not shown(flow.dump("board_tutorial_closed.json"), "UI/Background/TutorialPanel"),
           "Escape closes the tutorial")
    expect(flow.dump("board_painted.json").fill("UI/Progress/Fill") > 0, "] and B painted a colour")
    buttons = focus_of(flow.dump("board_buttons.json"))
    expect(buttons is not None and buttons[0].startswith("UI/") and buttons[1] == "ring",
           f"F6 brings the focus to the board's buttons: {buttons}")
    expect(focus_of(flow.dump("board_cells.json"))[1] == "hidden", "F6 again gives the keys back")

    for name, screen in (("gallery_back.json", "Gallery"), ("category_back.json", "Category"),
                         ("home_back.json", "Home")):
        d = flow.dump(name)
        expect(d.screen == screen, f"{name}: Escape went to {d.screen}, not {screen}")
    expect(shown(flow.dump("exit_panel.json"), "Canvas/ExitPanel"), "Escape on Home asks")
    stay = flow.dump("exit_stay.json")
    expect(stay.screen == "Home" and not shown(stay, "Canvas/ExitPanel"),
           "Escape on \"Leave Tessera?\" stays")
    expect(focus_of(flow.dump("exit_leave.json")) == ("Canvas/ExitPanel/Content/Yes", "ring"),
           "the arrows reach Leave")
    expect(not (flow.work / "after_leave.json").exists(), "Return on Leave ended the run")


def every_script(category):
    """Opens every picture of a category from its list and goes back each time: the list
    returns scrolled to the row just left, so the next picture is always in sight."""
    lines = ["frames 10", "click Canvas/Home/Play", "frames 10"]
    if category >= 6:  # the last two rows of cells start below the window
        lines += ["drag 270 900 270 100 0.5", "frames 5"]
    lines += [f"click Canvas/Category/Scroll/Cells/Cell[{category}]",
              f"frames {COUNTS[category] + 10}"]
    for k in range(COUNTS[category]):
        side = "Left" if k % 2 == 0 else "Right"
        lines += [f"click Canvas/Content/GridArea/Grid/Rows/{k // 2}/{side}", "frames 6",
                  f"dump open_{k}.json", "click UI/TopIcons/Back/Button", "frames 25"]
    return "\n".join(lines) + "\n"


def flow_every(flow, category):
    # No tutorial on the first board, and no rating request on the third visit of the list.
    flow.prefs.write_text("tessera-preferences 1\nIsUserLearning=1\nremindLater=1\n")
    script = flow.work / "every.txt"
    script.write_text(every_script(category))
    flow.run(script, timeout=600)
    for k in range(COUNTS[category]):
        d = flow.dump(f"open_{k}.json")
        expect(d.screen == "Main", f"picture {category}/{k} opened {d.screen}")
        size = Image.open(flow.source / f"assets/List/{category}/Color/{k}.png").size
        sprite = tuple(d.get("Board/Picture")["sprite"])
        expect(sprite == size, f"picture {category}/{k}: the board shows {sprite}, not {size}")
        expect(len(d.all("UI/Palette/Strip/Buttons/Color")) > 0, f"picture {category}/{k} has a palette")


def flow_scale(flow, _):
    """Taps and drags in window points land on the same controls at scales 1 and 2: Play from
    where Home puts it, a drag of the categories, the Toys cell from where it then shows."""
    flow.skip_tutorial()
    (flow.work / "home.txt").write_text("frames 60\ndump home.json\n")
    flow.run(flow.work / "home.txt")
    x, y, w, h = flow.dump("home.json").get("Canvas/Home/Play")["rect"]
    script = flow.work / "taps.txt"
    script.write_text(f"frames 60\ntap {x + w / 2} {y + h / 2}\nframes 30\n"
                      "drag 270 800 270 500 0.5\nframes 30\ndump category.json\n")
    seen = {}
    for scale in (1, 2):
        flow.extra = ["--scale", str(scale)]
        flow.run(script)
        d = flow.dump("category.json")
        expect(d.screen == "Category", f"at scale {scale} the tap on Play opened {d.screen}")
        seen[scale] = d.get(f"Canvas/Category/Scroll/Cells/Cell[{TOYS}]")["rect"]
    expect(seen[1] == seen[2], f"the drag scrolled to {seen[2]} at scale 2, to {seen[1]} at 1")
    x, y, w, h = seen[1]
    script.write_text(script.read_text() + f"tap {x + w / 2} {y + h / 2}\nframes 120\n"
                      "dump gallery.json\n")
    for scale in (1, 2):
        flow.extra = ["--scale", str(scale)]
        flow.run(script)
        d = flow.dump("gallery.json")
        expect(d.screen == "Gallery", f"at scale {scale} the tap on Toys opened {d.screen}")


FLOWS = {"glance": flow_glance, "road": flow_road, "every": flow_every, "keyboard": flow_keyboard,
         "scale": flow_scale}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, lambda program, source, work: Run(program, source, work, SCRIPTS),
                          takes_argument=True))
