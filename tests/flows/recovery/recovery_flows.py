#!/usr/bin/python3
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

    def paint_then_signal(self, sig):
        """Paints a cell on the board, then ends the run with `sig` while the board is open."""
        painted = self.work / "painted.json"
        proc = subprocess.Popen(self.command("paint_and_wait.txt", True), cwd=self.work,
                                env=self.environment(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        try:
            deadline = time.monotonic() + LONGEST_START
            while not painted.exists() and proc.poll() is None and time.monotonic() < deadline:
                time.sleep(0.02)
            expect(painted.exists(), "the board never painted its cell")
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


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
