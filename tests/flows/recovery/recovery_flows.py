#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows of a painting that cannot be saved when the program ends: the real program,
a picture folder it cannot write, then the close question, the painting kept when a signal ends
the run, and the offer of it at the next start.

    recovery_flows.py --program PATH --source DIR --work DIR FLOW

Run as root, the program runs without root's rights over file modes (setpriv), so that a
read-only folder is read-only for it.
"""
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import flowlib  # noqa: E402
from flowlib import Run, expect, near  # noqa: E402

# Catalogue picture 9/27: 40 x 42 cells, 457 numbered; the scripts paint cell (17, 2), which is
# (17, 39) counted from the top.
BOARD, CATEGORY, PICTURE = "9/27", 9, 27
NUMBERED = 457
PAINTED = {(17, 39)}
PROGRESS, THUMBNAIL = f"List/{CATEGORY}/{PICTURE}c.png", f"List/{CATEGORY}/{PICTURE}.png"
KEPT = f"List-{CATEGORY}-{PICTURE}c.png"
RESTORE_PANEL = "Canvas/RestorePanel"
SAVE_PANEL = "UI/SaveFailedPanel"
# The longest a run may take to reach its painted frame; a safety net, not a measurement.
LONGEST_START = 120


class Flow(Run):
    def __init__(self, program, source, work):
        super().__init__(program, source, work, Path(source) / "tests/flows/recovery/scripts")
        self.state = self.work / "state"
        self.recovery = self.state / "tessera/recovery"
        self.folder = self.data / "List" / str(CATEGORY)
        self.skip_tutorial()

    def lock_folder(self):
        """The picture's folder exists but cannot be written."""
        self.folder.mkdir(parents=True, exist_ok=True)
        self.folder.chmod(0o555)

    def unlock_folder(self):
        self.folder.chmod(0o755)

    def command(self, script, board):
        cmd = [str(self.program), "--offscreen", "--script", str(self.scripts / script),
               "--data-dir", str(self.data), "--prefs", str(self.prefs)]
        if board:
            cmd += ["--board", BOARD]
        if os.geteuid() == 0:
            # Root writes into read-only folders, unless its rights over file modes are dropped.
            cmd = flowlib.WITHOUT_FILE_RIGHTS + cmd
        return cmd

    def environment(self):
        (self.work / "home").mkdir(exist_ok=True)
        return dict(os.environ, XDG_STATE_HOME=str(self.state), HOME=str(self.work / "home"))

    def play(self, script, board=False):
        r = subprocess.run(self.command(script, board), cwd=self.work, capture_output=True,
                           text=True, timeout=240, env=self.environment())
        expect(r.returncode == 0, f"{script}: exit status {r.returncode}\n{r.stderr}")
        return r

    def wait_until_painted(self, proc):
        """Whether the run `proc` (playing paint_and_wait.txt) painted its cell before it ended
        or the start took too long."""
        painted = self.work / "painted.json"
        deadline = time.monotonic() + LONGEST_START
        while not painted.exists() and proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        return painted.exists()

    def paint_then_signal(self, sig):
        """Paints a cell on the board, then ends the run with `sig` while the board is open."""
        proc = subprocess.Popen(self.command("paint_and_wait.txt", True), cwd=self.work,
                                env=self.environment(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        try:
            expect(self.wait_until_painted(proc), "the board never painted its cell")
            expect(proc.poll() is None, "the run ended before the signal")
            proc.send_signal(sig)
            _, err = proc.communicate(timeout=120)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.communicate()
        expect(proc.returncode == 0, f"exit status {proc.returncode} after {sig.name}\n{err}")
        return err


def painted_cells(image):
    """Cells of a colour layer that hold a colour of the picture (the layer marks cells outside
    the picture white)."""
    colour = Image.open(Path(__file__).resolve().parents[3] /
                        f"assets/List/{CATEGORY}/Color/{PICTURE}.png").convert("RGBA")
    expect(image.size == colour.size, f"layer size {image.size}, picture {colour.size}")
    w, h = colour.size
    return {(x, y) for y in range(h) for x in range(w)
            if colour.getpixel((x, y))[3] >= 128 and image.getpixel((x, y))[3] > 127}


def text(dump, path):
    return dump.get(path)["text"]


def kept_files(flow):
    return sorted(p.name for p in flow.recovery.iterdir()) if flow.recovery.exists() else []


# --- the flows -----------------------------------------------------------------------------

def flow_close_asks(flow):
    flow.lock_folder()
    flow.play("close_asks.txt", board=True)
    asked = flow.dump("asked.json")
    expect(asked.screen == "Main", f"closing left the board for {asked.screen}")
    expect(asked.get(SAVE_PANEL)["active"], "closing did not ask")
    expect(text(asked, f"{SAVE_PANEL}/Content/Question") == "Could not save your painting",
           "the question's words")
    for button, label in (("TryAgain", "Try again"), ("Quit", "Quit without saving")):
        expect(text(asked, f"{SAVE_PANEL}/Content/{button}/Label") == label, f"no {label!r}")
    again = flow.dump("again.json")
    expect(again.get(SAVE_PANEL)["active"], "Try again that failed closed the question")
    note = text(again, f"{SAVE_PANEL}/Content/Note")
    expect(note.startswith("It still could not be saved"), f"the note says {note!r}")
    expect(flow.dump("closed_again.json").get(SAVE_PANEL)["active"], "a second close asks again")
    expect(not (flow.work / "after_quit.json").exists(), "Quit without saving did not quit")
    expect(not any(flow.folder.iterdir()), "something was written into the read-only folder")
    expect(kept_files(flow) == [], "the painting was kept although the user chose to drop it")


def keeps_on(sig):
    def flow(f):
        f.lock_folder()
        err = f.paint_then_signal(sig)
        expect("was kept in" in err and str(f.recovery) in err, f"stderr does not say where:\n{err}")
        expect(kept_files(f) == [KEPT, KEPT + ".for"], f"kept files {kept_files(f)}")
        expect((f.recovery / (KEPT + ".for")).read_text() == f"{f.data.resolve()}\n",
               "the kept painting does not name its data folder")
        layer = Image.open(f.recovery / KEPT).convert("RGBA")
        expect(painted_cells(layer) == PAINTED, f"kept cells {sorted(painted_cells(layer))}")
        expect(not any(f.folder.iterdir()), "something was written into the read-only folder")

        # The folder can be written again: the next plain start offers the painting back.
        f.unlock_folder()
        f.play("offer_yes.txt")
        offer = f.dump("offer.json")
        expect(offer.screen == "Home", f"the start is on {offer.screen}")
        expect(offer.get(RESTORE_PANEL)["active"], "no offer at the next start")
        question = text(offer, f"{RESTORE_PANEL}/Content/Question")
        expect(question == "Restore the painting from your last session?", f"asked {question!r}")
        picture = text(offer, f"{RESTORE_PANEL}/Content/Picture")
        expect(picture == "Others, picture 28", f"the offer names {picture!r}")
        restored = f.dump("restored.json")
        expect(restored.screen == "Main", f"Restore opened {restored.screen}")
        fill = restored.fill("UI/Progress/Fill")
        expect(near(fill, 1 / NUMBERED), f"progress {fill}, expected 1/{NUMBERED}")
        expect(painted_cells(f.image(PROGRESS)) == PAINTED, "the restored painting was not saved")
        expect(f.file(THUMBNAIL).exists(), "no thumbnail")
        expect(kept_files(f) == [], f"kept files stay after the restore: {kept_files(f)}")
        f.play("plain_start.txt")
        expect(not f.dump("start.json").get(RESTORE_PANEL)["active"], "offered twice")
    return flow


flow_term_keeps = keeps_on(signal.SIGTERM)
flow_hup_keeps = keeps_on(signal.SIGHUP)


def flow_declined(flow):
    flow.lock_folder()
    flow.paint_then_signal(signal.SIGTERM)
    flow.unlock_folder()
    flow.play("offer_no.txt")
    expect(flow.dump("offer.json").get(RESTORE_PANEL)["active"], "no offer")
    declined = flow.dump("declined.json")
    expect(declined.screen == "Home", f"Discard opened {declined.screen}")
    expect(not declined.get(RESTORE_PANEL)["active"], "the offer stayed")
    expect(kept_files(flow) == [], f"declined, the kept files stay: {kept_files(flow)}")
    expect(not flow.file(PROGRESS).exists(), "a declined painting was saved")


def flow_unreadable(flow):
    flow.recovery.mkdir(parents=True)
    flow.data.mkdir()
    (flow.recovery / KEPT).write_bytes(b"\x89PNG\r\n\x1a\n not a picture after all")
    (flow.recovery / (KEPT + ".for")).write_text(f"{flow.data.resolve()}\n")
    flow.play("offer_yes.txt")
    expect(flow.dump("offer.json").get(RESTORE_PANEL)["active"], "no offer")
    restored = flow.dump("restored.json")
    expect(restored.screen == "Main", f"Restore opened {restored.screen}")
    toast = text(restored, "UI/Toast/Message")
    expect(toast.startswith("The painting from your last session could not be read"),
           f"the toast says {toast!r}")
    expect(restored.fill("UI/Progress/Fill") == 0, "a fresh board")
    expect(kept_files(flow) == [KEPT + ".unreadable"], f"kept files {kept_files(flow)}")
    expect((flow.recovery / (KEPT + ".unreadable")).read_bytes().endswith(b"after all"),
           "the unreadable file was not kept whole")
    expect(not flow.file(PROGRESS).exists(), "the board wrote progress it did not have")


def flow_two_processes(flow):
    """Two runs on one data folder: the second says so and ends before it paints anything; the
    first keeps and saves its painting; a lock left by a killed run stops nobody."""
    painted = flow.work / "painted.json"
    first = subprocess.Popen(flow.command("paint_and_wait.txt", True), cwd=flow.work,
                             env=flow.environment(), stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    try:
        expect(flow.wait_until_painted(first) and first.poll() is None,
               "the first run never painted")
        painted.unlink()
        second = subprocess.run(flow.command("paint_and_wait.txt", True), cwd=flow.work,
                                env=flow.environment(), capture_output=True, text=True,
                                timeout=LONGEST_START)
        expect(second.returncode == 3, f"the second run ended with status {second.returncode}\n"
               f"{second.stderr}")
        expect("Tessera is already open" in second.stderr, f"the second says {second.stderr!r}")
        expect(not painted.exists(), "the second run painted")
        expect(not flow.file(PROGRESS).exists() or
               painted_cells(flow.image(PROGRESS)) == PAINTED, "the second run saved")
        first.send_signal(signal.SIGTERM)
        _, err = first.communicate(timeout=120)
    finally:
        if first.poll() is None:
            first.kill()
            first.communicate()
    expect(first.returncode == 0, f"the first run ended with status {first.returncode}\n{err}")
    expect(painted_cells(flow.image(PROGRESS)) == PAINTED, "the first run's cell was lost")

    # A run killed outright leaves its lock file; the next start goes ahead.
    killed = subprocess.Popen(flow.command("paint_and_wait.txt", True), cwd=flow.work,
                              env=flow.environment(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + LONGEST_START
    while not painted.exists() and killed.poll() is None and time.monotonic() < deadline:
        time.sleep(0.02)
    killed.kill()
    killed.wait()
    expect((flow.data / ".lock").exists(), "no lock file")
    flow.play("plain_start.txt")
    expect(flow.dump("start.json").screen == "Home", "the start after a killed run")


def flow_stale_cases(flow):
    """A kept painting beside saved progress, and kept files a killed run or a damaged disk left:
    what the next start offers, and what it sets aside. Each case in a work folder of its own."""
    # A saved layer with the one painted cell, and the same layer without it.
    flow.paint_then_signal(signal.SIGTERM)
    with_cell = flow.file(PROGRESS).read_bytes()
    layer = Image.open(flow.file(PROGRESS)).convert("RGBA")
    layer.putpixel((17, 39), (0, 0, 0, 0))
    without_cell = flow.work / "without_cell.png"
    layer.save(without_cell)
    note = KEPT + ".for"
    t = time.time_ns() - 10**12

    # what: (kept layer time or None, note ("ours", "other", "bad" or None), progress time or
    #        None, default data folder, start on the board), then what is offered and the
    #        recovery folder's files after the start.
    cases = {
        "older": ((t, "ours", t + 10**9, False, False), False, [KEPT + ".older"]),
        "same_time": ((t, "ours", t, False, False), False, [KEPT + ".older"]),
        "newer": ((t + 10**9, "ours", t, False, False), True, []),
        "newer_on_its_board": ((t + 10**9, "ours", t, False, True), True, []),
        "older_on_its_board": ((t, "ours", t + 10**9, False, True), False, [KEPT + ".older"]),
        "no_progress": ((t, "ours", None, False, False), True, []),
        "damaged_note_default_folder": ((t, "bad", None, True, False), True,
                                        [note + ".unreadable"]),
        "damaged_note_other_folder": ((t, "bad", None, False, False), False,
                                      [KEPT, note + ".unreadable"]),
        "note_without_layer": ((None, "ours", None, False, False), False, []),
        "layer_without_note_default_folder": ((t, None, None, True, False), True, []),
        "layer_without_note_other_folder": ((t, None, None, False, False), False, [KEPT]),
    }
    for name, ((kept_at, kind, progress_at, default, board), offered, left) in cases.items():
        f = Flow(flow.program, flow.source, flow.work / name)
        env = f.environment()
        if default:
            env["XDG_DATA_HOME"] = str(f.work / "xdg")
            f.data = f.work / "xdg/tessera"
        f.recovery.mkdir(parents=True)
        f.folder.mkdir(parents=True)
        if kept_at is not None:
            (f.recovery / KEPT).write_bytes(with_cell)
            os.utime(f.recovery / KEPT, ns=(kept_at, kept_at))
        if kind:
            (f.recovery / note).write_text({"ours": f"{f.data.resolve()}\n",
                                            "other": "/elsewhere\n", "bad": "\x00\x89"}[kind])
        if progress_at is not None:
            f.file(PROGRESS).write_bytes(without_cell.read_bytes())
            os.utime(f.file(PROGRESS), ns=(progress_at, progress_at))
        script = ("board_offer_yes.txt" if board else "offer_yes.txt") if offered else \
            "offer_look.txt"
        cmd = f.command(script, board)
        r = subprocess.run(cmd, cwd=f.work, capture_output=True, text=True, timeout=240, env=env)
        expect(r.returncode == 0, f"{name}: exit status {r.returncode}\n{r.stderr}")
        shown = f.dump("offer.json")
        if board:
            question = shown.get("UI/ResumePanel/Box/Question")["text"]
            expect((question == "Restore the painting from your last session?") == offered,
                   f"{name}: the board asks {question!r}")
        else:
            expect(shown.get(RESTORE_PANEL)["active"] == offered,
                   f"{name}: {'no offer' if offered else 'offered'}")
        if offered:
            restored = f.dump("restored.json")
            expect(restored.screen == "Main", f"{name}: Restore opened {restored.screen}")
            expect(painted_cells(f.image(PROGRESS)) == PAINTED, f"{name}: not restored")
            replaced = f.file(PROGRESS + ".replaced")
            expect(replaced.exists() == (progress_at is not None),
                   f"{name}: the replaced progress {'is missing' if progress_at else 'appeared'}")
            if progress_at is not None:
                expect(painted_cells(Image.open(replaced).convert("RGBA")) == set(),
                       f"{name}: the replaced progress is not the old one")
        elif progress_at is not None:
            expect(f.file(PROGRESS).read_bytes() == without_cell.read_bytes(),
                   f"{name}: the saved progress changed")
        if any(kept.endswith(".older") for kept in left):
            expect("older than the saved progress" in r.stderr, f"{name}: stderr:\n{r.stderr}")
        expect(kept_files(f) == sorted(left), f"{name}: kept files {kept_files(f)}")
        if (f.recovery / (KEPT + ".older")).exists():
            expect((f.recovery / (KEPT + ".older")).read_bytes() == with_cell,
                   f"{name}: the older painting was not kept whole")


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
