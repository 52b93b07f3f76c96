#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""What the real program costs when it is left alone in a window, and how soon a tap after a
long idle shows.

Each scene is a fresh start of the release program in a window (under Xvfb, with openbox so that
the window can be minimised), in a fresh data folder, with music playing through SDL's dummy
sound device (there is no sound card under Xvfb; set SDL_AUDIODRIVER to use another). Once the
scene has settled, the CPU time of each of the program's threads is read over --seconds and
reported per 10 s: the main thread, SDL's audio thread and the others (the GL driver's, the
time-lapse encoder's, the camera reader's). Beside each figure, the floor: SDL alone with the
same window and renderer, waiting for events. Scenes: the board idle, the board with rings
pulsing, Home after its title animation, Category, the Gallery (its background drifts), the
camera view fed by --camera-file, the board while a time-lapse is made (from the press until
the video is written, at most --seconds), and the board minimised.

Then the tap-to-present latency: on the board, the hint brings a cell of the selected colour to
the middle of the window; after 5 s of nothing, a tap there (sent with XTest) paints it, and the
time from the tap to the window's next damage (XDamage: the next presented frame) is the
latency. The presents seen during the 5 s are reported too: a quiet board has none.

  bench/idle_window.py [--program PATH] [--bare PATH] [--seconds S] [--taps N]
                       [--renderers LIST] [--only NAME,...] [--quick]

  --program PATH    the tessera binary (default: build/release/app/tessera)
  --bare PATH       the bare SDL program (default: bench/bench_bare_window beside the program's
                    build)
  --seconds S       seconds of each measurement (default 10)
  --taps N          latency taps per renderer (default 3)
  --renderers LIST  SDL_RENDER_DRIVER values, comma-separated (default software,opengl)
  --only NAMES      only the scenes whose names start with one of these (comma-separated)
  --quick           2 s measurements and one tap, to see that it works
"""
import argparse
import ctypes
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent
PHOTO = SOURCE / "tests/fixtures/photo/photo.jpg"
PREFS = "tessera-preferences 1\nIsUserLearning=1\n"  # no tutorial on the first board
SIZE = (540, 960)


def thread_times(pid):
    """CPU seconds of each thread of `pid` so far: {tid: (name, seconds)}."""
    out = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            name = (task / "comm").read_text().strip()
            # schedstat: nanoseconds on a CPU, finer than the clock ticks of stat.
            ns = int((task / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            continue
        out[int(task.name)] = (name, ns / 1e9)
    return out


def group(pid, tid, name):
    if tid == pid:
        return "main"
    if name.startswith("SDLAudio"):
        return "audio"
    return "other"


def process_time(pid):
    """CPU seconds of the whole process, threads that have ended included."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(pid, seconds, until=None):
    """CPU seconds per 10 s of wall time by thread group over `seconds` (or until `until()`).
    "other" is the rest of the process, threads that ended meanwhile (the encoder's) included."""
    before, total = thread_times(pid), process_time(pid)
    start = time.monotonic()
    while time.monotonic() - start < seconds and not (until and until()):
        time.sleep(0.05)
    after, total = thread_times(pid), process_time(pid) - total
    wall = time.monotonic() - start
    sums = {"main": 0.0, "audio": 0.0}
    for tid, (name, t) in after.items():
        g = group(pid, tid, name)
        if g in sums:
            sums[g] += t - before.get(tid, (name, 0.0))[1]
    sums["other"] = max(0.0, total - sums["main"] - sums["audio"])
    return {k: v * 10 / wall for k, v in sums.items()}, wall


class App:
    """The program in the window, driven through its scene dump and xdotool."""

    def __init__(self, program, work, env, args=()):
        self.work = Path(tempfile.mkdtemp(dir=work))
        (self.work / "prefs").write_text(PREFS)
        self.dump_file = self.work / "dump.json"
        self.pictures = self.work / "Pictures"
        cmd = [str(program), "--size", f"{SIZE[0]}x{SIZE[1]}", "--data-dir",
               str(self.work / "data"), "--prefs", str(self.work / "prefs"), "--dump",
               str(self.dump_file), "--pictures-dir", str(self.pictures), *args]
        self.proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.work / "stderr", "w"))
        self.pid = self.proc.pid
        self.d = None
        self.wait_for(lambda d: True, fresh=False)
        self.wid = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid), "--name",
             "^Tessera"], capture_output=True, text=True, check=True).stdout.split()[0]

    def read(self):
        try:
            return json.loads(self.dump_file.read_text())
        except (OSError, ValueError):
            return None

    def wait_for(self, test, timeout=30, fresh=True):
        """Asks for dumps (SIGUSR1) until one passes `test`."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise RuntimeError(f"the program ended: {(self.work / 'stderr').read_text()}")
            if fresh and self.dump_file.exists():
                self.proc.send_signal(signal.SIGUSR1)
            time.sleep(0.2)
            d = self.read()
            if d is not None:
                try:
                    if test(d):
                        self.d = d
                        return d
                except (KeyError, TypeError, IndexError):
                    pass
        raise RuntimeError("timed out waiting for the scene")

    def obj(self, path):
        return next((o for o in self.d["objects"] if o["path"] == path and o["active"]), None)

    def click(self, path):
        self.wait_for(lambda d: self.obj_in(d, path))
        x, y, w, h = self.obj(path)["rect"]
        self.xdotool("mousemove", "--window", self.wid, str(round(x + w / 2)),
                     str(round(y + h / 2)), "click", "1")

    @staticmethod
    def obj_in(d, path):
        return any(o["path"] == path and o["active"] for o in d["objects"])

    def screen(self, name):
        return self.wait_for(lambda d: d["screen"] == name)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def rings(d):
    return sum(1 for o in d["objects"]
               if o["active"] and o["path"].startswith("Board/Picture/LastCells/Ring"))


def board_idle(program, work, env):
    app = App(program, work, env, ["--board", "0/3"])
    app.screen("Main")
    return app, 2.0, None


def board_rings(program, work, env):
    app = App(program, work, env, ["--board", "9/27"])  # colour 1 has 9 cells: rings at once
    app.screen("Main")
    app.xdotool("key", "--window", app.wid, "bracketright")
    app.wait_for(lambda d: rings(d) == 9)
    return app, 1.0, None


def home(program, work, env):
    app = App(program, work, env)
    app.screen("Home")
    return app, 4.0, None  # the title paints itself in


def category(program, work, env):
    app = App(program, work, env)
    app.screen("Home")
    time.sleep(2)
    app.click("Canvas/Home/Play")
    app.screen("Category")
    return app, 2.0, None


def gallery(program, work, env):
    app, _, _ = category(program, work, env)
    app.click("Canvas/Category/Scroll/Cells/Cell[0]")
    app.screen("Gallery")
    return app, 4.0, None  # the first visit counts the pictures in


def camera(program, work, env):
    app = App(program, work, env, ["--camera-file", str(PHOTO)])
    app.screen("Home")
    time.sleep(2)
    app.click("Canvas/Home/MyPictures")  # no pictures yet: the camera view opens
    app.wait_for(lambda d: App.obj_in(d, "Canvas/Content/CameraView"))
    return app, 2.0, None


def timelapse(program, work, env):
    app = App(program, work, env, ["--board", "9/0"])  # the largest picture
    app.screen("Main")
    time.sleep(1)
    app.click("UI/TopIcons/Timelapse/Button")
    folder = app.pictures / "Tessera"

    def written():
        return folder.is_dir() and any(p.suffix in (".mp4", ".webm") and p.stat().st_size > 0
                                       for p in folder.iterdir())
    return app, 0.0, written


def minimised(program, work, env):
    app = App(program, work, env, ["--board", "0/3"])
    app.screen("Main")
    time.sleep(1)
    app.xdotool("windowminimize", "--sync", app.wid)
    return app, 1.0, None


SCENES = [
    ("board idle", board_idle),
    ("board, rings pulsing", board_rings),
    ("Home after its title", home),
    ("Category", category),
    ("Gallery (drifting)", gallery),
    ("camera view (--camera-file)", camera),
    ("board, time-lapse made", timelapse),
    ("board minimised", minimised),
]


class X:
    """Just enough of Xlib, XTest and XDamage, through ctypes (no headers needed)."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.tst = ctypes.CDLL("libXtst.so.6")
        self.dmg = ctypes.CDLL("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("cannot open the display")
        for f in (self.x.XFlush, self.x.XPending, self.x.XConnectionNumber):
            f.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.tst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                  ctypes.c_ulong]
        self.dmg.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p,
                                                   ctypes.c_void_p]
        self.dmg.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dmg.XDamageCreate.restype = ctypes.c_ulong
        base, err = ctypes.c_int(), ctypes.c_int()
        if not self.dmg.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(err)):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.damage_event = base.value  # XDamageNotify is 0
        self.fd = self.x.XConnectionNumber(self.dpy)
        self.event = ctypes.create_string_buffer(256)

    def watch(self, window):
        self.dmg.XDamageCreate(self.dpy, window, 0)  # XDamageReportRawRectangles
        self.x.XFlush(self.dpy)

    def damages(self, seconds):
        """Damage events within `seconds`; returns (count, time of the first)."""
        end = time.monotonic() + seconds
        count, first = 0, None
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, self.event)
                if ctypes.c_int.from_buffer(self.event).value == self.damage_event:
                    count += 1
                    first = first or time.monotonic()
            left = end - time.monotonic()
            if left <= 0 or (count and seconds < 0):
                return count, first
            select.select([self.fd], [], [], left)

    def first_damage(self, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            count, first = self.damages(min(0.005, end - time.monotonic()))
            if count:
                return first
        return None

    def tap(self):
        self.tst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.tst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x.XFlush(self.dpy)


def latencies(program, work, env, taps, xlib):
    """Tap-to-present after 5 s idle on the board: [(ms or None, presents while idle)]."""
    app = App(program, work, env, ["--board", "0/3"])
    out = []
    try:
        app.screen("Main")
        xlib.watch(int(app.wid))
        for _ in range(taps):
            app.click("UI/MiddleIcons/Hint/Button")
            time.sleep(1.5)  # the view moves to the cell
            app.xdotool("mousemove", "--window", app.wid, str(SIZE[0] // 2), str(SIZE[1] // 2))
            time.sleep(0.3)
            xlib.damages(0.05)  # what came before the idle
            idle, _ = xlib.damages(5.0)
            t0 = time.monotonic()
            xlib.tap()
            t1 = xlib.first_damage(1.0)
            out.append((None if t1 is None else (t1 - t0) * 1000, idle))
            time.sleep(0.5)
    finally:
        app.stop()
    return out


def floor(bare, work, env, seconds):
    marker = Path(tempfile.mkdtemp(dir=work)) / "shown"
    proc = subprocess.Popen([str(bare), str(marker), "--wait", str(seconds + 5)], env=env)
    try:
        for _ in range(100):
            if marker.exists():
                break
            time.sleep(0.05)
        time.sleep(1)
        return measure(proc.pid, seconds)[0]
    finally:
        proc.terminate()
        proc.wait()


def fmt(v):
    return f"{v:6.3f}"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--program", type=Path, default=SOURCE / "build/release/app/tessera")
    p.add_argument("--bare", type=Path)
    p.add_argument("--seconds", type=float, default=10)
    p.add_argument("--taps", type=int, default=3)
    p.add_argument("--renderers", default="software,opengl")
    p.add_argument("--only", default="")
    p.add_argument("--quick", action="store_true")
    p.add_argument("--in-xvfb", action="store_true", help=argparse.SUPPRESS)
    args = p.parse_args()
    if args.quick:
        args.seconds, args.taps = 2, 1
    if not os.environ.get("DISPLAY") and not args.in_xvfb:
        xvfb = shutil.which("xvfb-run")
        if not xvfb:
            print("idle window: skipped (no DISPLAY and no xvfb-run)")
            return 0
        return subprocess.run([xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               __file__, *sys.argv[1:], "--in-xvfb"]).returncode
    bare = args.bare or args.program.resolve().parent.parent / "bench/bench_bare_window"
    wm = None
    if shutil.which("openbox"):
        wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", "/dev/null"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    only = [s for s in args.only.split(",") if s]
    scenes = [s for s in SCENES if not only or any(s[0].startswith(o) for o in only)]
    xlib = X()
    env0 = dict(os.environ)
    env0.setdefault("SDL_AUDIODRIVER", "dummy")
    print(f"CPU seconds per 10 s of wall time ({args.seconds:g} s measured), "
          f"{SIZE[0]} x {SIZE[1]}, music on ({env0['SDL_AUDIODRIVER']} sound device)")
    try:
        with tempfile.TemporaryDirectory() as work:
            for renderer in args.renderers.split(","):
                env = dict(env0, SDL_RENDER_DRIVER=renderer)
                base = floor(bare, work, env, args.seconds) if bare.exists() else None
                print(f"\n{renderer}: scene                     main   audio  other  "
                      f"| floor (bare SDL window, main thread)")
                for name, start in scenes:
                    app = None
                    try:
                        app, settle, until = start(args.program, work, env)
                        time.sleep(settle)
                        cpu, wall = measure(app.pid, args.seconds, until)
                        note = f"  ({wall:.1f} s measured)" if until else ""
                        fl = fmt(base["main"]) if base else "     -"
                        print(f"  {name:32s}{fmt(cpu['main'])} {fmt(cpu['audio'])} "
                              f"{fmt(cpu['other'])}  | {fl}{note}", flush=True)
                    except (RuntimeError, subprocess.CalledProcessError, IndexError) as e:
                        print(f"  {name:32s}failed: {e}", flush=True)
                    finally:
                        if app:
                            app.stop()
                if only and not any("tap".startswith(o) for o in only):
                    continue
                for ms, idle in latencies(args.program, work, env, args.taps, xlib):
                    shown = f"{ms:6.1f} ms" if ms is not None else "no present within 1 s"
                    print(f"  tap after 5 s idle: {shown}  (presents while idle: {idle})",
                          flush=True)
    finally:
        if wm:
            wm.terminate()
            wm.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
