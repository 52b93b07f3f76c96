#!/usr/bin/python3
"""Offscreen flows through the browsing screens, from a plain start on Home: the real program,
a script, a fresh data folder and preferences file, then checks on the dumps, the saved files
and the screenshots.

    browse_flows.py --program PATH --source DIR --work DIR road
    browse_flows.py --program PATH --source DIR --work DIR every CATEGORY
"""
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


FLOWS = {"road": flow_road, "every": flow_every}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, lambda program, source, work: Run(program, source, work, SCRIPTS),
                          takes_argument=True))
