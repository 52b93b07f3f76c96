#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows of sharing and saving to the gallery: the real program, a script, a fresh
data folder, preferences file and Pictures folder, stand-in tools on PATH where a flow needs
them, then checks on the saved pictures, the share log and the scene dumps.

    share_flows.py --program PATH --source DIR --work DIR FLOW
"""
import json
import os
import re
import sys
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "board"))
import board_flows  # noqa: E402
import flowlib  # noqa: E402
from board_flows import BOARD, PROGRESS, THUMBNAIL, catalogue, cell, check_saved_pair, tenth  # noqa: E402
from flowlib import Run, expect  # noqa: E402

SHARE_TEXT = "Creativity Takes Courage. \nhttps://github.com/tessera/Tessera\n"
# The text as the sheet shows it: in lines that fit, the address broken after a '/'.
SHEET_TEXT = "Creativity Takes Courage.\nhttps://github.com/\ntessera/Tessera\n"
SAVED_NAME = re.compile(r"^Tessera_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d( \(\d+\))?\.png$")
SHEET = "UI/ShareSheet/Panel"
ACTIONS = "UI/ShareSheet/Panel/Card/Actions"


class Flow(Run):
    dump_class = board_flows.Dump

    def __init__(self, program, source, work):
        super().__init__(program, source, work, HERE / "scripts")
        self.pictures = self.work / "Pictures"
        self.extra = ["--board", BOARD, "--pictures-dir", str(self.pictures)]
        self.log = self.work / "share.log"
        self.bin = self.work / "bin"
        self.bin.mkdir()
        self.skip_tutorial()

    def tool(self, name, status=0):
        """A stand-in for a desktop tool: records its arguments (one a line) and exits."""
        script = self.bin / name
        script.write_text("#!/bin/sh\n"
                          f"for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '{self.work / name}.args'\n"
                          f"exit {status}\n")
        script.chmod(0o755)

    def ran(self, name):
        path = self.work / f"{name}.args"
        return path.read_text().splitlines() if path.exists() else None

    def environment(self, path, log=True, display=":77"):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TESSERA_SHARE_LOG")}
        env["PATH"] = path
        if display:
            env["DISPLAY"] = display
        if log:
            env["TESSERA_SHARE_LOG"] = str(self.log)
        return env

    def logged(self):
        expect(self.log.exists(), "nothing was logged")
        return [json.loads(line) for line in self.log.read_text().splitlines()]


def pixels(path):
    image = Image.open(path).convert("RGBA")
    return image.size, list(image.getdata())


def expect_same_picture(path, reference, what):
    got, want = pixels(path), pixels(reference)
    expect(got[0] == want[0], f"{what}: size {got[0]}, expected {want[0]}")
    differ = sum(1 for a, b in zip(got[1], want[1]) if a != b)
    expect(differ == 0, f"{what}: {differ} pixels differ from {Path(reference).name}")


# 40 x 42 cells leave the app 25 pixels a cell: 1000 x 1050, the longer side past 1024.
SCALE = 25


def expect_combined(flow, path, painted, scale=SCALE):
    """The picture at `path` is the combined picture: painted cells in their rounded colour,
    unnumbered cells white, the others from the greyscale picture, each cell a `scale` x
    `scale` block of one colour (hard edges); shrunk back it is exactly what the board left
    as the list thumbnail on quitting."""
    colour, grey = catalogue(flow.source, "Color"), catalogue(flow.source, "Grey")
    big = Image.open(path).convert("RGBA")
    expect(colour.size == (40, 42) and big.size == (40 * scale, 42 * scale),
           f"{path.name} is {big.size}, not {40 * scale} x {42 * scale}")
    w, h = colour.size
    blocks = big.tobytes()
    for y in range(big.size[1]):
        for x in range(big.size[0]):
            i, j = (y * big.size[0] + x) * 4, ((y // scale * scale) * big.size[0] + x // scale * scale) * 4
            if blocks[i:i + 4] != blocks[j:j + 4]:
                expect(False, f"{path.name}: pixel {x},{y} differs from its cell's first pixel")
    image = big.resize(colour.size, Image.NEAREST) if scale > 1 else big
    shrunk = flow.work / f"{path.stem}-cells.png"
    image.save(shrunk)
    for y in range(h):
        for x in range(w):
            p, q = colour.getpixel((x, y)), image.getpixel((x, y))
            if p[3] < 128:
                want = (255, 255, 255, 255)
            elif (x, y) in painted:
                want = tuple(tenth(c) for c in p)
            else:
                want = grey.getpixel((x, y))
            expect(all(abs(q[i] - want[i]) <= 1 for i in range(4)),
                   f"{path.name}: pixel {x},{y} is {q}, expected {want}")
    expect_same_picture(shrunk, flow.file(THUMBNAIL), path.name)


PAINTED_THREE = {cell(17, 2), cell(18, 2), cell(19, 2)}
PAINTED_TWO = {cell(17, 2), cell(18, 2)}


# --- the flows -----------------------------------------------------------------------------

def flow_board_save(flow):
    flow.run("board_save.txt", env=flow.environment(os.environ.get("PATH", ""), log=False))
    saved = flow.dump("saved.json")
    message = saved.get("UI/Toast/Message")["text"]
    expect(message == "Saved to Gallery ", f"the toast says {message!r}")
    album = flow.pictures / "Tessera"
    names = sorted(p.name for p in album.iterdir()) if album.exists() else []
    expect(len(names) == 2, f"two saves left {names} in the album")
    expect(all(SAVED_NAME.match(n) for n in names), f"saved names {names}")
    first, second = (n[len("Tessera_"):len("Tessera_") + 19] for n in names)
    if first == second:  # the same second: the second save is numbered, nothing overwritten
        plain = f"Tessera_{first}.png"
        expect(set(names) == {plain, plain.replace(".png", " (2).png")}, f"same-second names {names}")
    for name in names:
        expect_combined(flow, album / name, PAINTED_THREE)
    check_saved_pair(flow, PAINTED_THREE)
    expect(not (flow.data / "screenshot.png").exists(), "saving wrote a share file")


def flow_board_share(flow):
    flow.tool("xclip")
    flow.run("board_share.txt", env=flow.environment(f"{flow.bin}:{os.environ.get('PATH', '')}"))
    sheet = flow.dump("sheet.json")
    expect(sheet.get(SHEET)["active"], "the share sheet shows")
    expect(sheet.get(f"{SHEET}/Card/Subject")["text"] == "Tessera", "the sheet's subject")
    expect(sheet.get(f"{SHEET}/Card/Text")["text"] == SHEET_TEXT, "the sheet's text")
    expect(sheet.get(f"{ACTIONS}/CopyImage/Reason")["text"] == "", "Copy image is on")
    expect(sheet.get(f"{SHEET}/Card/Frame/Picture")["sprite"] == [1000, 1050], "the sheet shows the picture")
    share_file = (flow.data / "screenshot.png").resolve()
    logged = flow.logged()
    expect(len(logged) == 2, f"logged {logged}")
    expect(logged[0] == {"share": {"file": str(share_file), "subject": "Tessera", "text": SHARE_TEXT}},
           f"the share logged {logged[0]}")
    expect(logged[1] == {"action": "copy-image", "file": str(share_file),
                         "argv": [str(flow.bin / "xclip"), "-selection", "clipboard", "-t",
                                  "image/png", "-i", str(share_file)]},
           f"the action logged {logged[1]}")
    expect(flow.ran("xclip") is None, "a logged action ran its tool")
    expect(not flow.dump("chosen.json").get(SHEET)["active"], "the sheet closed on the choice")
    expect_combined(flow, share_file, PAINTED_TWO)


def flow_save_original(flow):
    flow.run("save_original.txt", env=flow.environment(os.environ.get("PATH", ""), log=False))
    expect(flow.dump("sheet.json").get(f"{SHEET}/Card/SaveOriginal")["active"],
           "no Save original size on the board's share sheet")
    saved = flow.dump("saved.json")
    expect(not saved.get(SHEET)["active"], "the sheet stayed open")
    expect(saved.get("UI/Toast/Message")["text"] == "Saved to Gallery ", "no toast")
    album = flow.pictures / "Tessera"
    names = sorted(p.name for p in album.iterdir()) if album.exists() else []
    expect(len(names) == 1 and SAVED_NAME.match(names[0]), f"the album holds {names}")
    expect_combined(flow, album / names[0], PAINTED_TWO, scale=1)


def flow_share_tools(flow):
    flow.tool("xdg-email")
    flow.tool("xclip", status=1)
    flow.run("share_tools.txt",
             env=flow.environment(f"{flow.bin}:{os.environ.get('PATH', '')}", log=False))
    share_file = str((flow.data / "screenshot.png").resolve())
    mailed = flow.ran("xdg-email")
    expected = ["--subject", "Tessera", "--body", *SHARE_TEXT.rstrip("\n").split("\n"), "",
                "--attach", share_file]
    expect(mailed == expected, f"xdg-email got {mailed}")
    expect(flow.ran("xclip") is not None, "xclip never ran")
    failed = flow.dump("failed.json")
    message = failed.get("UI/Toast/Message")["text"]
    expect(message == "Copy image failed: xclip ended with status 1", f"the toast says {message!r}")


def flow_missing_tools(flow):
    flow.run("missing_tools.txt", env=flow.environment(str(flow.bin), log=False, display=None))
    sheet = flow.dump("sheet.json")
    expect(sheet.get(SHEET)["active"], "pressing an action that is off closed the sheet")
    for action, reason in (("Email", "needs xdg-email (xdg-utils)"),
                           ("CopyImage", "no desktop session to copy to"),
                           ("ShowInFolder", "needs xdg-open (xdg-utils)")):
        shown = sheet.get(f"{ACTIONS}/{action}/Reason")["text"]
        expect(shown == reason, f"{action} says {shown!r}, not {reason!r}")
        expect(sheet.get(f"{ACTIONS}/{action}/Button")["active"], f"{action} is hidden, not shown off")


def flow_home_share(flow):
    flow.extra = ["--pictures-dir", str(flow.pictures)]
    flow.run("home_share.txt", env=flow.environment(os.environ.get("PATH", "")))
    sheet = flow.dump("sheet.json")
    expect(sheet.screen == "Home", f"the run is on {sheet.screen}")
    expect(sheet.get("Canvas/ShareSheet/Panel")["active"], "the share sheet shows on Home")
    share_file = (flow.data / "screenshot.png").resolve()
    logged = flow.logged()
    expect(logged == [{"share": {"file": str(share_file), "subject": "Tessera", "text": SHARE_TEXT}}],
           f"logged {logged}")
    expect_same_picture(share_file, flow.source / "assets/icon.png", "the shared icon")
    expect(not flow.dump("closed.json").get("Canvas/ShareSheet/Panel")["active"], "Cancel closed the sheet")


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
