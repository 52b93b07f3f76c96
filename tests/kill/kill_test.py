#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""SIGKILL while the board saves: the real program paints a catalogue picture offscreen and saves
it three times (twice by the autosave, then on quit or on leaving the board) while this harness
kills it, half of the runs at a random moment and half timed on a temporary file appearing in
the data folder (inotify). After each kill the progress file and the thumbnail are each absent,
or one of the states that were saved, whole, decodable and of the picture's size, and the
preferences file is whole; the next start offers the painting back and shows its cells; and no
temporary file is left after that start.

Then SIGTERM, as a logout ends a program, on a board whose save cannot work (its picture folder
is a file), so that the painting is kept in the recovery folder, and SIGKILL on the n-th
temporary file of that keep (the note or the layer), or none: after each, a kept layer that is
there is whole and offered at the next start, or nothing was kept; and no temporary file is
left in the data, recovery or Pictures folders after that start (each run also finds, in
Pictures/Tessera, the temporary file of a Save killed before it).

    kill_test.py --program PATH --source DIR --work DIR [--runs N] [--term-runs N] [--seed S]
                 [--jobs J]
"""
import argparse
import ctypes
import json
import os
import random
import select
import shutil
import signal
import struct
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

# Catalogue picture 9/27: 40 x 42 cells, 457 of them numbered; colour 0 is selected at the start.
CATEGORY, PICTURE = 9, 27
WIDTH, HEIGHT, NUMBERED = 40, 42, 457
FOLDER = f"List/{CATEGORY}"
PROGRESS, THUMBNAIL = f"{FOLDER}/{PICTURE}c.png", f"{FOLDER}/{PICTURE}.png"
GROUPS, CELLS_PER_GROUP = 3, 3  # saves a run makes, cells painted before each
AUTOSAVE_WAIT = 15.3  # seconds of painting left unsaved before the autosave has run

IN_CREATE, IN_NONBLOCK, IN_CLOEXEC = 0x100, 0o4000, 0o2000000
EVENT = struct.Struct("iIII")


def tenth(byte):
    """A channel as the board rounds it: to tenths, ties to even, stored as a byte."""
    return round(round(byte / 255 * 10) / 10 * 255)


def is_temp(name):
    """The atomic write's temporary file: .NAME.tmp.PID.N..."""
    return name.startswith(".") and ".tmp." in name


class Picture:
    """The saved states a run goes through: the colour layer and the thumbnail after each save."""

    def __init__(self, source):
        colour = Image.open(source / f"assets/List/{CATEGORY}/Color/{PICTURE}.png").convert("RGBA")
        grey = Image.open(source / f"assets/List/{CATEGORY}/Grey/{PICTURE}.png").convert("RGBA")
        assert colour.size == (WIDTH, HEIGHT), colour.size
        # Cell (17, 2 up from the bottom) has colour 0; its cells, bottom row first.
        first = colour.getpixel((17, HEIGHT - 1 - 2))
        zero = [(x, y) for y in reversed(range(HEIGHT)) for x in range(WIDTH)
                if colour.getpixel((x, y))[3] >= 128
                and all(tenth(a) == tenth(b) for a, b in zip(colour.getpixel((x, y)), first))]
        self.groups = [zero[g * CELLS_PER_GROUP:(g + 1) * CELLS_PER_GROUP] for g in range(GROUPS)]
        self.layers, self.thumbnails = [None], [None]  # state 0: nothing saved
        painted = set()
        for group in self.groups:
            painted |= set(group)
            layer, thumbnail = [], []
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    p = colour.getpixel((x, y))
                    if p[3] < 128:
                        want = (255, 255, 255, 255)
                    elif (x, y) in painted:
                        want = tuple(tenth(c) for c in p)
                    else:
                        want = (0, 0, 0, 0)
                    layer.append(want)
                    thumbnail.append(want if want[3] > 127 else grey.getpixel((x, y)))
            self.layers.append(layer)
            self.thumbnails.append(thumbnail)

    def painted(self, state):
        return sum(len(g) for g in self.groups[:state])

    def script(self, last_save):
        """The painting, each group saved by the autosave but the last, saved by `last_save`."""
        lines = ["frames 2"]
        for g, group in enumerate(self.groups):
            for x, y in group:
                lines.append(f"tap-world {x - WIDTH / 2 + 0.5} {HEIGHT - 1 - y - HEIGHT / 2 + 0.5}")
            lines.append(f"wait {AUTOSAVE_WAIT}" if g + 1 < GROUPS else last_save)
        return "\n".join(lines) + "\n"


def state_of(path, states, what):
    """The saved state a file holds (0 when absent), or an error message."""
    if not path.exists():
        return 0, None
    try:
        with Image.open(path) as image:
            image.load()
            size, pixels = image.size, list(image.convert("RGBA").getdata())
    except Exception as e:  # any decoding failure is the fault looked for
        return None, f"{what} does not decode: {e}"
    if size != (WIDTH, HEIGHT):
        return None, f"{what} is {size[0]} x {size[1]}, not {WIDTH} x {HEIGHT}"
    for state in range(1, len(states)):
        if all(abs(a - b) <= 1 for p, q in zip(pixels, states[state]) for a, b in zip(p, q)):
            return state, None
    return None, f"{what} is neither an old nor a new state"


class Inotify:
    """Creations in one folder, read without blocking."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(IN_NONBLOCK | IN_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, os.fsencode(folder), IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), f"inotify on {folder}")

    def created(self, timeout):
        if not select.select([self.fd], [], [], timeout)[0]:
            return []
        data, names = os.read(self.fd, 65536), []
        while data:
            _, _, _, length = EVENT.unpack_from(data)
            names.append(data[EVENT.size:EVENT.size + length].rstrip(b"\0").decode())
            data = data[EVENT.size + length:]
        return names

    def close(self):
        os.close(self.fd)


def kept_cells(path):
    """The cells a kept layer holds painted, or an error message."""
    try:
        with Image.open(path) as image:
            image.load()
            size, pixels = image.size, list(image.convert("RGBA").getdata())
    except Exception as e:
        return None, f"the kept layer does not decode: {e}"
    if size != (WIDTH, HEIGHT):
        return None, f"the kept layer is {size[0]} x {size[1]}"
    return sum(1 for p in pixels if p[3] > 127 and p[:3] != (255, 255, 255)), None


class Harness:
    def __init__(self, args):
        self.program, self.work = Path(args.program).resolve(), Path(args.work).resolve()
        self.picture = Picture(Path(args.source).resolve())
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        # Saved on quitting, or on leaving for the picture list, which loads and then quits.
        self.paints = [self.work / "paint_quit.txt", self.work / "paint_leave.txt"]
        self.paints[0].write_text(self.picture.script("quit"))
        self.paints[1].write_text(self.picture.script("click UI/TopIcons/Back/Button\nwait 2\nquit"))
        self.resume = self.work / "resume.txt"
        self.resume.write_text("wait 0.5\ndump asked.json\nclick UI/ResumePanel/Box/Yes\n"
                               "wait 0.5\ndump resumed.json\nquit\n")
        self.fresh = self.work / "fresh.txt"
        self.fresh.write_text("wait 0.5\ndump asked.json\nquit\n")
        self.lengths = []  # seconds an uninterrupted run of each takes
        # One cell painted, then the board stays open until the signal.
        self.paint_wait = self.work / "paint_wait.txt"
        x, y = self.picture.groups[0][0]
        self.paint_wait.write_text(f"frames 2\ntap-world {x - WIDTH / 2 + 0.5} "
                                   f"{HEIGHT - 1 - y - HEIGHT / 2 + 0.5}\nframes 2\n"
                                   "dump painted.json\nwait 3000\n")
        self.home = self.work / "home.txt"
        self.home.write_text("frames 40\ndump home.json\nquit\n")

    def start(self, folder, script, board=True):
        data = folder / "data"
        command = [str(self.program), "--offscreen", "--data-dir", str(data),
                   "--prefs", str(folder / "prefs"), "--pictures-dir", str(folder / "pictures"),
                   "--script", str(script)]
        if board:
            command += ["--board", f"{CATEGORY}/{PICTURE}"]
        env = dict(os.environ, XDG_STATE_HOME=str(folder / "state"), HOME=str(folder))
        with open(folder / "stderr.txt", "a") as err:
            return subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=err,
                                    env=env)

    def prepare(self, name):
        folder = self.work / name
        (folder / "data" / FOLDER).mkdir(parents=True)
        (folder / "prefs").write_text("tessera-preferences 1\nIsUserLearning=1\n")
        return folder

    def states(self, folder):
        data = folder / "data"
        prefs = (folder / "prefs").read_text(errors="replace") if (folder / "prefs").exists() else ""
        if not prefs.startswith("tessera-preferences 1\n") or "IsUserLearning=1\n" not in prefs:
            return None, None, f"the preferences file is not whole: {prefs[:80]!r}"
        k, error = state_of(data / PROGRESS, self.picture.layers, "the progress file")
        if error:
            return None, None, error
        j, error = state_of(data / THUMBNAIL, self.picture.thumbnails, "the thumbnail")
        if error:
            return k, None, error
        if not k - 1 <= j <= k:
            return k, j, f"the thumbnail holds state {j}, its progress file state {k}"
        return k, j, None

    def calibrate(self):
        for n, paint in enumerate(self.paints):
            folder = self.prepare(f"calibration{n}")
            began = time.monotonic()
            status = self.start(folder, paint).wait(timeout=120)
            self.lengths.append(time.monotonic() - began)
            k, j, error = self.states(folder)
            if status != 0 or error or (k, j) != (GROUPS, GROUPS):
                raise SystemExit(f"kill_test: {paint.name} uninterrupted did not save all it painted: "
                                 f"status {status}, states {k}/{j}, {error or ''}\n"
                                 f"{(folder / 'stderr.txt').read_text()}")

    def run(self, index, seed):
        rng = random.Random(seed)
        folder = self.prepare(f"run{index}")
        timed, leaving = index % 2 == 0, index % 4 >= 2
        watch = Inotify(folder / "data" / FOLDER) if timed else None
        process = self.start(folder, self.paints[leaving])
        result = {"index": index, "seed": seed, "timed": timed, "leaving": leaving, "killed": False}
        try:
            if timed:
                # the n-th temporary file: the progress or the thumbnail write of a save
                target, seen, delay = rng.randint(1, 2 * GROUPS), 0, rng.choice([0, rng.uniform(0, 0.002)])
                while process.poll() is None and seen < target:
                    seen += sum(1 for name in watch.created(0.05) if is_temp(name))
                if seen >= target:
                    time.sleep(delay)
                    result["killed"] = process.poll() is None
                    process.send_signal(signal.SIGKILL)
            else:
                try:
                    process.wait(timeout=rng.uniform(0, self.lengths[leaving]))
                except subprocess.TimeoutExpired:
                    result["killed"] = process.poll() is None
                    process.send_signal(signal.SIGKILL)
            status = process.wait(timeout=120)
        finally:
            if process.poll() is None:
                process.kill()
            if watch:
                watch.close()
        data = folder / "data"
        result["temp_left"] = any(is_temp(p.name) for p in data.rglob("*"))
        k, j, error = self.states(folder)
        result["states"] = (k, j)
        if error:
            return self.failed(result, error, folder)
        if not result["killed"] and (status != 0 or k != GROUPS):
            return self.failed(result, f"a run that was not killed ended with status {status}, state {k}", folder)

        # The next start: the question, and the painting on the board after Continue.
        status = self.start(folder, self.resume if k else self.fresh).wait(timeout=120)
        if status != 0 or not (folder / "asked.json").exists():
            return self.failed(result, f"the next start ended with status {status} (stderr: "
                               f"{(folder / 'stderr.txt').read_text()!r})", folder)
        asked = json.loads((folder / "asked.json").read_text())
        panel = [o for o in asked["objects"] if o["path"] == "UI/ResumePanel"]
        if bool(panel and panel[0]["active"]) != bool(k):
            return self.failed(result, f"the resume question {'is missing' if k else 'shows'} with state {k}", folder)
        if k:
            resumed = json.loads((folder / "resumed.json").read_text())
            fill = [o["fill"] for o in resumed["objects"] if o["path"] == "UI/Progress/Fill"]
            want = self.picture.painted(k) / NUMBERED
            if not fill or abs(fill[0] - want) > 1e-4:
                return self.failed(result, f"the resumed board shows fill {fill}, expected {want}", folder)
        # The start keeps the progress file; a thumbnail behind it may be made again.
        after = self.states(folder)
        if after[0] != k or after[1] not in (j, k):
            return self.failed(result, f"the next start changed the saved files to states {after[:2]}",
                               folder)
        if any(is_temp(p.name) for p in data.rglob("*")):
            return self.failed(result, "stray temporary file survived the next start", folder)
        shutil.rmtree(folder)
        return result

    def stray_temps(self, folder):
        places = [folder / "data", folder / "state/tessera/recovery", folder / "pictures/Tessera"]
        return [str(p) for place in places if place.exists() for p in place.rglob("*")
                if is_temp(p.name) or p.name.startswith(".new.")]

    def term_run(self, index, seed):
        """SIGTERM on a board that cannot save, then SIGKILL during the keep (or not)."""
        rng = random.Random(seed)
        folder = self.prepare(f"term{index}")
        data = folder / "data"
        (data / FOLDER).rmdir()
        (data / FOLDER).write_text("a file where the picture folder should be")
        recovery = folder / "state/tessera/recovery"
        recovery.mkdir(parents=True)
        (folder / "pictures/Tessera").mkdir(parents=True)
        # What a Save or a time-lapse killed while writing leaves there (no such process runs).
        (folder / "pictures/Tessera/.new.4194303.0.tmp").write_bytes(b"half a picture")
        kept = recovery / f"List-{CATEGORY}-{PICTURE}c.png"
        # Kill on the note's (1) or the layer's (2) temporary file, or let the keep finish (0).
        target = rng.choice([0, 1, 1, 2, 2])
        result = {"index": index, "seed": seed, "target": target, "killed": False}
        watch = Inotify(recovery)
        process = self.start(folder, self.paint_wait)
        try:
            deadline = time.monotonic() + 120
            while not (folder / "painted.json").exists() and process.poll() is None:
                if time.monotonic() > deadline:
                    return self.failed(result, "the board never painted", folder)
                time.sleep(0.01)
            watch.created(0)  # nothing before the signal counts
            process.send_signal(signal.SIGTERM)
            seen = 0
            while target and process.poll() is None and seen < target:
                seen += sum(1 for name in watch.created(0.05) if is_temp(name))
            if target and seen >= target:
                time.sleep(rng.choice([0, rng.uniform(0, 0.002)]))
                result["killed"] = process.poll() is None
                process.send_signal(signal.SIGKILL)
            status = process.wait(timeout=120)
        finally:
            if process.poll() is None:
                process.kill()
            watch.close()
        if not result["killed"] and status != 0:
            return self.failed(result, f"SIGTERM ended the run with status {status}", folder)
        result["temp_left"] = any("/state/" in p for p in self.stray_temps(folder))
        result["layer"] = kept.exists()
        if kept.exists():
            cells, error = kept_cells(kept)
            if error or cells != 1:
                return self.failed(result, error or f"the kept layer holds {cells} cells, not 1",
                                   folder)
        elif not result["killed"]:
            return self.failed(result, "a keep that was not killed kept nothing", folder)

        status = self.start(folder, self.home, board=False).wait(timeout=120)
        if status != 0 or not (folder / "home.json").exists():
            return self.failed(result, f"the next start ended with status {status}", folder)
        home = json.loads((folder / "home.json").read_text())
        panel = [o for o in home["objects"] if o["path"] == "Canvas/RestorePanel"]
        offered = bool(panel and panel[0]["active"])
        if offered != result["layer"]:
            return self.failed(result, "a whole kept layer is not offered" if result["layer"]
                               else "an offer without a kept layer", folder)
        if self.stray_temps(folder):
            return self.failed(result, f"temporary files survived the next start: "
                               f"{self.stray_temps(folder)}", folder)
        shutil.rmtree(folder)
        return result

    @staticmethod
    def failed(result, message, folder):
        result["error"] = message
        result["folder"] = str(folder)
        return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--term-runs", type=int, default=40)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=min(6, max(2, os.cpu_count() or 2)))
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 32)
    print(f"kill_test: seed {seed}, {args.runs} runs, {args.jobs} at a time", flush=True)
    harness = Harness(args)
    harness.calibrate()
    print("kill_test: an uninterrupted run takes " +
          " and ".join(f"{t:.2f} s" for t in harness.lengths) + " (saved on quitting, on leaving)",
          flush=True)
    seeds = random.Random(seed).sample(range(1 << 32), args.runs)
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(harness.run, range(args.runs), seeds))

    killed = [r for r in results if r["killed"]]
    print(f"kill_test: {len(killed)} of {len(results)} runs killed "
          f"({sum(r['timed'] for r in killed)} on a temporary file, "
          f"{sum(not r['timed'] for r in killed)} at random)")
    print(f"kill_test: a temporary file left by {sum(r['temp_left'] for r in killed)} kills, "
          f"the thumbnail behind its progress after "
          f"{sum(1 for r in killed if r['states'][1] is not None and r['states'][1] < r['states'][0])}")
    for state in range(GROUPS + 1):
        print(f"kill_test: progress state {state} after {sum(1 for r in killed if r['states'][0] == state)} kills")
    with ThreadPoolExecutor(args.jobs) as pool:
        terms = list(pool.map(harness.term_run, range(args.term_runs),
                              random.Random(seed + 1).sample(range(1 << 32), args.term_runs)))
    killed_terms = [r for r in terms if r["killed"]]
    print(f"kill_test: SIGTERM on {len(terms)} boards that could not save, "
          f"{len(killed_terms)} then killed during the keep "
          f"({sum(r['target'] == 1 for r in killed_terms)} on the note's temporary file, "
          f"{sum(r['target'] == 2 for r in killed_terms)} on the layer's); "
          f"{sum(r.get('layer', False) for r in terms)} kept a layer, offered at the next start; "
          f"a temporary file left by {sum(r.get('temp_left', False) for r in killed_terms)} kills")
    for r in terms:
        if "error" in r:
            print(f"kill_test: SIGTERM run {r['index']} (seed {r['seed']}, target {r['target']}): "
                  f"{r['error']}; files in {r['folder']}", file=sys.stderr)
    failures = [r for r in results + terms if "error" in r]
    # Every save writes a temporary file first; timed runs that never saw one to kill on mean
    # the writes are not atomic (or this harness lost its aim).
    timed = [r for r in results if r["timed"]]
    if timed and sum(r["killed"] for r in timed) < len(timed) // 2:
        print(f"kill_test: only {sum(r['killed'] for r in timed)} of {len(timed)} timed runs saw the "
              f"temporary file they waited for (seed {seed})", file=sys.stderr)
        return 1
    for r in (r for r in results if "error" in r):
        print(f"kill_test: run {r['index']} (seed {r['seed']}, {'timed' if r['timed'] else 'random'}, "
              f"{'leaving' if r['leaving'] else 'quitting'}, "
              f"states {r['states']}): {r['error']}; files in {r['folder']}", file=sys.stderr)
    if failures:
        print(f"kill_test: {len(failures)} of {len(results) + len(terms)} runs failed (seed {seed})",
              file=sys.stderr)
        return 1
    print("kill_test: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
