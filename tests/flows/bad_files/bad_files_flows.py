#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows with one damaged file in the data folder: a picture's progress, its
thumbnail, or a camera picture's colour or greyscale image, each as every fault in FAULTS.
For each the program starts and ends normally, the file is handled as it should be, and every
other file keeps its bytes.

    bad_files_flows.py --program PATH --source DIR --work DIR FILE

Rows that need a file this user cannot read run the program, when the tests run as root, without
root's rights over file modes (setpriv); without setpriv they are skipped, and say so.
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
from flowlib import FlowError, Run, expect  # noqa: E402

CATEGORY, PICTURE = 9, 27  # 40 x 42 cells
PROGRESS = f"List/{CATEGORY}/{PICTURE}c.png"
THUMBNAIL = f"List/{CATEGORY}/{PICTURE}.png"
OTHER_PICTURE = "List/0/Color/45"  # another catalogue picture of the same size
CAMERA_COLOUR = "Camera/Color/0.png"
CAMERA_GREY = "Camera/Greyscale/0.png"
CELL = "Canvas/Content/GridArea/Grid/Rows/0/Left"

SET_ASIDE = "Saved progress could not be read; a copy was kept"
READ_ONLY = "Saved progress could not be read; saving is off"
LEAVE_UNSAVED = "This painting cannot be saved; press again to leave"
UNOPENED = "This picture could not be opened "
COLOUR_SET_ASIDE = "This photo's colours did not fit it; set aside as "
CANNOT_BE_SHOWN = f"{CELL}/Unavailable"

FAULTS = ["empty", "truncated", "random", "wrong_size", "no_alpha", "other_picture",
          "huge_header", "directory", "no_permission"]
# Faults that leave a file no decoder reads.
UNDECODABLE = {"empty", "truncated", "random", "huge_header", "directory", "no_permission"}



def png_bytes(image):
    path = Path(os.environ.get("TMPDIR", "/tmp")) / f"bad-files-{os.getpid()}.png"
    image.save(path)
    data = path.read_bytes()
    path.unlink()
    return data


def huge_header():
    """A PNG signature and a well-formed header claiming 100000 x 100000 RGBA, nothing more."""
    body = b"IHDR" + struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + body +
            struct.pack(">I", zlib.crc32(body) & 0xffffffff))


def needs_other_user(fault):
    return fault in ("no_permission", "read_only_folder")


class Flow(Run):
    def __init__(self, program, source, work):
        super().__init__(program, source, work, Path(work))
        self.root = self.work

    def asset(self, path):
        return Image.open(self.source / "assets" / f"{path}.png").convert("RGBA")

    def fault_bytes(self, fault, good):
        """The bytes of `fault` for a file whose good bytes are `good`."""
        if fault == "empty":
            return b""
        if fault == "truncated":
            return good[:len(good) // 2]
        if fault == "random":
            return random.Random(fault).randbytes(600)
        if fault == "wrong_size":
            return png_bytes(Image.new("RGBA", (20, 20), (255, 0, 0, 255)))
        if fault == "no_alpha":
            return png_bytes(Image.open(self.file_in_seed(good)).convert("RGB"))
        if fault == "other_picture":
            return png_bytes(self.asset(OTHER_PICTURE))
        if fault == "huge_header":
            return huge_header()
        return good  # directory, no_permission: see spoil()

    def file_in_seed(self, good):
        path = self.root / "good.png"
        path.write_bytes(good)
        return path

    def spoil(self, relative, fault):
        """Puts `fault` in place of data file `relative`; returns what is now there (bytes,
        or None for a folder or a link)."""
        target = self.file(relative)
        good = target.read_bytes()
        target.unlink()
        if fault == "link_to_nowhere":
            target.symlink_to(self.work / "nowhere.png")
            return None
        if fault == "directory":
            target.mkdir()
            (target / "inside").write_bytes(b"kept")
            return None
        bad = self.fault_bytes(fault, good)
        target.write_bytes(bad)
        return bad

    def as_other_user(self, fault, relative):
        """Runs of this row as a user who cannot read (or, for a read-only folder, write)
        what the row says; [] when no other user is needed, None when there is no way."""
        if not needs_other_user(fault):
            return []
        target = self.file(relative)
        locked = target if fault == "no_permission" else target.parent
        if os.geteuid() != 0:
            os.chmod(locked, 0 if fault == "no_permission" else 0o555)
            return []
        if not shutil.which("setpriv"):
            return None
        os.chmod(locked, 0 if fault == "no_permission" else 0o555)
        return flowlib.WITHOUT_FILE_RIGHTS

    def run_as(self, prefix, script_lines):
        script = self.work / "script.txt"
        script.write_text("\n".join(script_lines) + "\n")
        if prefix:
            os.chmod(script, 0o644)
        cmd = [*prefix, str(self.program), "--offscreen", "--script", str(script),
               *self.extra, "--data-dir", str(self.data), "--prefs", str(self.prefs)]
        env = dict(os.environ, HOME=str(self.work), XDG_STATE_HOME=str(self.work / "state"))
        r = subprocess.run(cmd, cwd=self.work, capture_output=True, text=True, timeout=120,
                           env=env)
        expect(r.returncode == 0, f"exit status {r.returncode}\n{r.stderr}")
        return r

    def snapshot(self):
        """Every file of the data folder and the preferences file, with its bytes."""
        files = {}
        for path in sorted(self.data.rglob("*")):
            if path.is_file() and not path.is_symlink():
                files[str(path.relative_to(self.data))] = read_as_root(path)
        if self.prefs.exists():
            files["<preferences>"] = self.prefs.read_bytes()
        return files

    def row(self, fault):
        """A fresh work folder for one row, seeded from the good data folder."""
        self.work = self.root / fault
        shutil.rmtree(self.work, ignore_errors=True)
        shutil.copytree(self.root / "seed", self.work)
        self.data, self.prefs = self.work / "data", self.work / "prefs"


def read_as_root(path):
    try:
        return path.read_bytes()
    except PermissionError:  # a locked file when the tests do not run as root
        os.chmod(path, 0o600)
        data = path.read_bytes()
        os.chmod(path, 0)
        return data


def others_untouched(before, after, target, allowed_new=()):
    """Every file but `target` (and what is under it) has its bytes; nothing new appears but
    `allowed_new` (and what is under those)."""
    def under(name, roots):
        return any(name == r or name.startswith(r + "/") for r in roots)
    for name, data in before.items():
        if under(name, [target]):
            continue
        expect(name in after, f"{name} disappeared")
        expect(after[name] == data, f"{name} changed")
    for name in after:
        expect(name in before or under(name, [target, *allowed_new]), f"{name} appeared")


def check_kept(flow, kept, bad):
    path = flow.file(kept)
    if bad is None:
        expect(path.is_dir() and (path / "inside").read_bytes() == b"kept",
               f"{kept} is not the folder with its contents")
    else:
        expect(path.is_file() and read_as_root(path) == bad, f"{kept} does not hold the bytes")


# --- seeds -----------------------------------------------------------------------------------

def seed_catalogue(flow):
    """Picture 9/27 with one cell painted and saved: a good progress file and thumbnail."""
    flow.work = flow.root / "seed"
    flow.work.mkdir(parents=True)
    flow.data, flow.prefs = flow.work / "data", flow.work / "prefs"
    flow.skip_tutorial()
    flow.extra = ["--board", f"{CATEGORY}/{PICTURE}"]
    flow.run_as([], ["frames 2", "tap-world -2.5 -18.5", "quit"])
    expect(flow.file(PROGRESS).exists() and flow.file(THUMBNAIL).exists(), "seed not saved")


def seed_camera(flow):
    """One camera picture, made from a catalogue picture: its colour and greyscale files."""
    flow.work = flow.root / "seed"
    flow.work.mkdir(parents=True)
    flow.data, flow.prefs = flow.work / "data", flow.work / "prefs"
    flow.skip_tutorial()
    for relative, image in ((CAMERA_COLOUR, flow.asset(f"List/{CATEGORY}/Color/{PICTURE}")),
                            (CAMERA_GREY, flow.asset(f"List/{CATEGORY}/Grey/{PICTURE}").convert("RGB"))):
        flow.file(relative).parent.mkdir(parents=True, exist_ok=True)
        image.save(flow.file(relative))
    flow.run_as([], ["frames 120", "quit"])  # the first start writes the default settings


def each_row(flow, faults, check):
    """Runs `check(flow, fault)` for every fault in a fresh folder; reports every failure."""
    failures = []
    for fault in faults:
        flow.row(fault)
        try:
            if check(flow, fault) == "skipped":
                print(f"{fault}: skipped: running as root without setpriv, so nothing stops "
                      "the program reading the file")
            else:
                print(f"{fault}: ok")
        except FlowError as e:
            failures.append(f"{fault}: {e}")
    expect(not failures, "\n".join(failures))


# --- the files -------------------------------------------------------------------------------

def flow_progress(flow):
    seed_catalogue(flow)

    def check(flow, fault):
        bad = flow.spoil(PROGRESS, fault)
        prefix = flow.as_other_user(fault, PROGRESS)
        if prefix is None:
            return "skipped"
        before = flow.snapshot()
        flow.run_as(prefix, ["wait 0.5", "dump board.json", "key back", "frames 240",
                             "dump list.json", "quit"])
        board, listed = flow.dump("board.json"), flow.dump("list.json")
        expect(board.screen == "Main", f"opened {board.screen}")
        expect(not board.get("UI/ResumePanel")["active"], "the resume question shows")
        toast = board.get("UI/Toast/Message")["text"]
        expect(toast == SET_ASIDE, f"toast {toast!r}")
        expect(not flow.file(PROGRESS).exists(), "the unreadable file is still in its place")
        check_kept(flow, PROGRESS + ".unreadable", bad)
        expect(listed.screen == "Gallery", f"back went to {listed.screen}")
        others_untouched(before, flow.snapshot(), PROGRESS, [PROGRESS + ".unreadable"])

    each_row(flow, FAULTS, check)

    # A folder that cannot be written: nothing is moved or written, and leaving says so.
    def read_only(flow, fault):
        bad = flow.spoil(PROGRESS, "random")
        prefix = flow.as_other_user(fault, PROGRESS)
        if prefix is None:
            return "skipped"
        before = flow.snapshot()
        flow.run_as(prefix, ["wait 0.5", "dump board.json", "tap-world -2.5 -18.5", "frames 2",
                             "key back", "frames 5", "dump stay.json", "key back", "frames 240",
                             "dump list.json", "quit"])
        board, stay = flow.dump("board.json"), flow.dump("stay.json")
        expect(not board.get("UI/ResumePanel")["active"], "the resume question shows")
        expect(board.get("UI/Toast/Message")["text"] == READ_ONLY,
               f"toast {board.get('UI/Toast/Message')['text']!r}")
        expect(stay.screen == "Main", "the first back left a painting that was not saved")
        expect(stay.get("UI/Toast/Message")["text"] == LEAVE_UNSAVED,
               f"toast {stay.get('UI/Toast/Message')['text']!r}")
        expect(flow.dump("list.json").screen == "Gallery", "the second back stays")
        expect(read_as_root(flow.file(PROGRESS)) == bad, "the progress file changed")
        others_untouched(before, flow.snapshot(), "")

    each_row(flow, ["read_only_folder"], read_only)


def flow_thumbnail(flow):
    seed_catalogue(flow)
    layer = Image.open(flow.root / "seed/data" / PROGRESS).convert("RGBA")
    grey = flow.asset(f"List/{CATEGORY}/Grey/{PICTURE}")
    combined = Image.new("RGBA", layer.size)
    for y in range(layer.size[1]):
        for x in range(layer.size[0]):
            q = layer.getpixel((x, y))
            combined.putpixel((x, y), q if q[3] > 127 else grey.getpixel((x, y)))

    def check(flow, fault):
        bad = flow.spoil(THUMBNAIL, fault)
        prefix = flow.as_other_user(fault, THUMBNAIL)
        if prefix is None:
            return "skipped"
        before = flow.snapshot()
        # The back key on the resume question goes to the list, which loads the thumbnails.
        flow.run_as(prefix, ["wait 0.5", "key back", "frames 240", "dump list.json", "quit"])
        expect(flow.dump("list.json").screen == "Gallery", "the list did not open")
        made = flow.file(THUMBNAIL)
        expect(made.is_file(), "no thumbnail made again")
        expect(list(Image.open(made).convert("RGBA").getdata()) == list(combined.getdata()),
               "the thumbnail is not the progress over the greyscale picture")
        readable = fault not in UNDECODABLE and fault not in ("wrong_size", "no_alpha")
        kept = THUMBNAIL + ".unreadable"
        if readable:
            expect(not flow.file(kept).exists(), "a readable thumbnail was kept aside")
        else:
            check_kept(flow, kept, bad)
        others_untouched(before, flow.snapshot(), THUMBNAIL, [kept])

    each_row(flow, FAULTS, check)


def camera_rows(flow, target):
    seed_camera(flow)
    # A colour file that decodes but is not the colour picture of its greyscale picture.
    misfit = {"wrong_size", "no_alpha"} if target == CAMERA_COLOUR else set()
    # A greyscale file the list cannot show: the picture is listed as one that cannot be shown.
    unshown = (UNDECODABLE | {"link_to_nowhere"}) if target == CAMERA_GREY else set()

    def check(flow, fault):
        bad = flow.spoil(target, fault)
        prefix = flow.as_other_user(fault, target)
        if prefix is None:
            return "skipped"
        before = flow.snapshot()
        opening = ["frames 120", "click Canvas/Home/MyPictures", "frames 30", "dump list.json"]
        flow.run_as(prefix, opening + ["quit"])
        listed = flow.dump("list.json")
        expect(listed.screen == "Gallery", f"My pictures opened {listed.screen}")
        shown = listed.all(f"{CELL}/0") and listed.get(f"{CELL}/0")["active"]
        expect(bool(shown), "the picture is not listed")
        expect(listed.get(CANNOT_BE_SHOWN)["active"] == (fault in unshown),
               "said to be unshowable" if fault not in unshown else "no word that it cannot be shown")
        expect(listed.get(f"{CELL}/Delete")["active"], "no delete control")
        kept = target + ".unreadable"
        flow.run_as(prefix, opening + [f"click {CELL}", "frames 60", "dump board.json",
                                       "key back", "frames 30", "dump back.json", "quit"])
        board = flow.dump("board.json")
        expect(board.screen == "Main", f"the picture opened {board.screen}")
        toast = board.get("UI/Toast/Message")["text"]
        if fault in misfit:
            expect(toast == COLOUR_SET_ASIDE + "0.png.unreadable", f"toast {toast!r}")
            check_kept(flow, kept, bad)
            expect(not flow.file(target).exists(), "the misfit is still in its place")
        elif target == CAMERA_COLOUR and fault in UNDECODABLE:
            expect(toast == UNOPENED, f"toast {toast!r}")
        expect(flow.dump("back.json").screen == "Gallery", "back did not reach the list")
        # Nothing written, the bad file neither; a misfit colour file only moved aside.
        others_untouched(before, flow.snapshot(), target if fault in misfit else "",
                         [kept] if fault in misfit else [])
        if fault in unshown:
            # Delete still works, and takes every file of the picture with it.
            flow.run_as(prefix, opening + [f"click {CELL}/Delete", "frames 30",
                                           "click Canvas/DeletePanel/Content/First", "frames 30",
                                           "dump deleted.json", "quit"])
            expect(not flow.file(CAMERA_COLOUR).exists(), "the colour file stays")
            expect(not os.path.lexists(flow.file(CAMERA_GREY)), "the greyscale entry stays")
            if fault == "directory":
                check_kept(flow, kept, None)

    each_row(flow, FAULTS + (["link_to_nowhere"] if target == CAMERA_GREY else []), check)


def flow_camera_names(flow):
    """Files named as the app never names them ("007.png") are no camera picture: not listed,
    and deleting picture 7 leaves them."""
    seed_camera(flow)
    flow.row("names")
    for folder in ("Camera/Color", "Camera/Greyscale"):
        good = flow.file(f"{folder}/0.png").read_bytes()
        for name in ("7.png", "007.png", "00.png"):
            flow.file(f"{folder}/{name}").write_bytes(good)
        flow.file(f"{folder}/0.png").unlink()
    opening = ["frames 120", "click Canvas/Home/MyPictures", "frames 30", "dump list.json"]
    flow.run_as([], opening + [f"click {CELL}/Delete", "frames 30",
                               "click Canvas/DeletePanel/Content/First", "frames 30",
                               "dump deleted.json", "quit"])
    listed = flow.dump("list.json")
    expect(listed.get(f"{CELL}/0")["active"], "picture 7 is not listed")
    right = "Canvas/Content/GridArea/Grid/Rows/0/Right"
    expect(not (listed.all(right) and listed.get(right)["active"]), "a second picture is listed")
    for folder in ("Camera/Color", "Camera/Greyscale"):
        expect(not flow.file(f"{folder}/7.png").exists(), f"{folder}/7.png was not deleted")
        for name in ("007.png", "00.png"):
            expect(flow.file(f"{folder}/{name}").exists(), f"{folder}/{name} was deleted")


def flow_camera_colour(flow):
    camera_rows(flow, CAMERA_COLOUR)


def flow_camera_grey(flow):
    camera_rows(flow, CAMERA_GREY)


FLOWS = {"progress": flow_progress, "thumbnail": flow_thumbnail,
         "camera_colour": flow_camera_colour, "camera_grey": flow_camera_grey,
         "camera_names": flow_camera_names}

if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
