#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Peak memory of a long scripted session in a real window.

The session opens every category's largest picture from the picture list (largest by cell
count, read from the PNG headers in assets/), then zooms it with the wheel and a pinch, pans
it and paints cells with the hint's help, over and over, and goes back; the session's minutes
of frames (1/60 s each, as scripts run) are shared between the ten pictures. The
peak resident set (the kernel's high-water mark, taken when the program ends) and the
resident set on every board are reported beside the 150 MB target; a missed target is
reported, not failed. So is what SDL's window and renderer take alone, measured in a small
separate program with the same size and renderer (on Mesa's software GL, mostly the driver),
and the peak above that. The run fails only when the program fails or a board does not show
its picture. With --smaps the resident set is also split by kind of mapping (the heap, other
anonymous memory, libLLVM, the GL driver, other libraries, the program, shared memory) at the
start, at the highest sample and at the end, from /proc/PID/smaps.

  bench/window_session.py [--program PATH] [--minutes M] [--quick] [--offscreen]
                          [--renderer NAME] [--size WxH] [--keep DIR] [--smaps]

  --program PATH   the tessera binary (default: build/release/app/tessera)
  --minutes M      length of the session in minutes of frames (default 10)
  --quick          two categories, briefly, as the CTest test runs it
  --offscreen      no window: the offscreen software renderer
  --renderer NAME  SDL_RENDER_DRIVER for the window (default: SDL's own choice)
  --size WxH       window size (default 540x960, the size the script's points assume)
  --keep DIR       write the script, dumps and log to DIR and keep them
  --smaps          split the resident set by kind of mapping (sampled twice a second)
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent
TARGET_MB = 150
FRAME = 1 / 60
# The picture list: rows of two cells, 270 points a row at 540 x 960; a slow drag held still
# before its release moves the list by exactly its length, and the list starts 188 points down.
ROW = 270
LIST_START = 188.2
DRAG = 405
CATEGORY_CELLS_ON_FIRST_SCREEN = 6


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def largest_pictures(assets):
    """(category, index, width, height) of each category's picture with the most cells."""
    out = []
    for category in range(10):
        best = None
        for png in (assets / f"List/{category}/Color").glob("*.png"):
            if not png.stem.isdigit():
                continue
            w, h = png_size(png)
            if best is None or w * h > best[2] * best[3]:
                best = (int(png.stem), png, w, h)
        if best is None:
            raise ValueError(f"category {category} has no pictures in {assets}")
        out.append((category, best[0], best[2], best[3]))
    return out


class Script:
    def __init__(self):
        self.lines, self.frames = [], 0

    def add(self, line, frames=0):
        self.lines.append(line)
        self.frames += frames

    def wait(self, n):
        self.add(f"frames {n}", n)

    def text(self):
        return "\n".join(self.lines + ["quit"]) + "\n"


def interact(script):
    """Zoom in about the middle with the wheel and two fingers, pan, paint, zoom out."""
    script.add("drag 4 4 270 480 0.2", 12)
    script.add("wheel 2")
    script.wait(30)
    script.add("pinch 270 480 100 250 0.5", 30)
    script.wait(30)
    for move in ("270 480 170 430", "170 430 330 600", "330 600 270 480"):
        script.add(f"drag {move} 0.3", 18)
        script.wait(10)
    for _ in range(3):
        script.add("click UI/MiddleIcons/Hint/Button")
        script.add("wait 1", 60)
        script.add("tap 270 480", 1)
        script.wait(10)
    script.add("wheel -3")
    script.wait(30)


def visit(script, visit_no, category, index, budget, scrolled):
    """One picture: open it from its category's list, zoom, pan and paint it over and over for
    about `budget` frames, and go back."""
    start = script.frames
    # The category list keeps its place between visits: scroll it to the cell wanted.
    lower = category >= CATEGORY_CELLS_ON_FIRST_SCREEN
    if lower != scrolled:
        script.add("drag 270 900 270 100 0.5" if lower else "drag 270 250 270 950 0.5", 30)
        script.wait(60)  # until the list has come to rest
    script.add(f"click Canvas/Category/Scroll/Cells/Cell[{category}]")
    script.wait(150)
    row = index // 2
    drags = max(0, -(-int(row * ROW + LIST_START - 600) // DRAG))
    for _ in range(drags):
        # Held still before the release, so that the list does not glide on.
        script.add("press 270 800", 1)
        script.add(f"move 270 {800 - DRAG} 1.5", 90)
        script.wait(30)
        script.add("release", 1)
        script.wait(20)
    script.wait(20)
    script.add(f"click Canvas/Content/GridArea/Grid/Rows/{row}/{'Left' if index % 2 == 0 else 'Right'}")
    script.wait(60)
    script.add(f"dump board_{visit_no}.json")
    interact(script)
    probe = Script()
    interact(probe)
    while script.frames - start + probe.frames + 80 <= budget:
        interact(script)
    script.wait(max(0, budget - (script.frames - start) - 80))
    script.add(f"dump painted_{visit_no}.json")
    script.add("click UI/TopIcons/Back/Button")
    script.wait(60)
    script.add("click Canvas/TopBar/Back/Button")
    script.wait(20)


def build_script(pictures, total_frames):
    """The session: each of `pictures` once, sharing `total_frames` between them."""
    script = Script()
    script.wait(30)
    script.add("click Canvas/Home/Play")
    script.wait(20)
    visits = []
    budget = (total_frames - 50) // len(pictures)
    scrolled = False
    for k, (category, index, w, h) in enumerate(pictures):
        visit(script, k, category, index, budget, scrolled)
        scrolled = category >= CATEGORY_CELLS_ON_FIRST_SCREEN
        visits.append((k, category, index, w, h))
    return script, visits


def read_status(pid):
    try:
        text = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return None
    values = {}
    for line in text.splitlines():
        key, _, rest = line.partition(":")
        if key in ("VmHWM", "VmRSS"):
            values[key] = int(rest.split()[0])
    return values


KINDS = ("heap", "anonymous", "libLLVM", "GL driver", "other libraries", "program", "shared",
         "other")


def mapping_kind(name, program):
    """The kind of a mapping in /proc/PID/smaps, from its path name."""
    if name == "[heap]":
        return "heap"
    if not name:
        return "anonymous"
    if name.startswith("/dev/shm/") or name.startswith("/memfd:") or name.startswith("/SYSV"):
        return "shared"
    name = name.split(" (deleted)")[0]  # a file replaced while mapped
    base = os.path.basename(name)
    if base.startswith("libLLVM"):
        return "libLLVM"
    if "gallium" in base or "_dri.so" in base or base.startswith(("libGL", "libEGL", "libglapi")):
        return "GL driver"
    if name == program:
        return "program"
    if name.startswith("/"):
        return "other libraries"
    return "other"


def read_smaps(pid, program):
    """KB resident by kind of mapping, or None when the process has gone."""
    try:
        text = Path(f"/proc/{pid}/smaps").read_text()
    except OSError:
        return None
    kb = dict.fromkeys(KINDS, 0)
    kind = "other"
    for line in text.splitlines():
        first = line.split(maxsplit=5)
        if not first:
            continue
        if "-" in first[0] and not first[0].endswith(":"):
            kind = mapping_kind(first[5] if len(first) > 5 else "", program)
        elif first[0] == "Rss:":
            kb[kind] += int(first[1])
    return kb


def run(args, work, script_text, visits):
    (work / "session.txt").write_text(script_text)
    data = work / "data"
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    prefs = data / "prefs"
    prefs.write_text("tessera-preferences 1\nremindLater=1\nIsUserLearning=1\n")
    cmd = [str(args.program), "--script", str(work / "session.txt"), "--data-dir", str(data),
           "--prefs", str(prefs), "--size", args.size]
    env = dict(os.environ)
    if args.offscreen:
        cmd.insert(1, "--offscreen")
    elif args.renderer:
        env["SDL_RENDER_DRIVER"] = args.renderer
    start = time.monotonic()
    log = open(work / "log.txt", "w")
    proc = subprocess.Popen(cmd, cwd=work, stdout=log, stderr=subprocess.STDOUT, env=env)
    samples, boards, maps = [], [], []
    program = str(Path(args.program).resolve())
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        values = read_status(proc.pid)
        if values:
            samples.append((time.monotonic() - start, values.get("VmRSS", 0)))
            # A board's dump is written once it shows: the resident set then, and the peak
            # up to then.
            if len(boards) < len(visits) and (work / f"board_{len(boards)}.json").exists():
                boards.append((values.get("VmRSS", 0), values.get("VmHWM", 0)))
            if args.smaps and (not maps or samples[-1][0] - maps[-1][0] >= 0.5):
                kb = read_smaps(proc.pid, program)
                if kb:
                    maps.append((samples[-1][0], kb))
        time.sleep(0.05)
    log.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    # ru_maxrss: the kernel's own high-water mark of the resident set, in KB.
    return proc.returncode, usage.ru_maxrss, samples, boards, maps, time.monotonic() - start


def print_smaps(maps):
    """The resident set by kind at the first sample after a second, the highest and the last."""
    if not maps:
        return
    first = next((m for m in maps if m[0] >= 1.0), maps[0])
    top = max(maps, key=lambda m: sum(m[1].values()))
    rows = (("after 1 s", first), (f"highest ({top[0]:.0f} s)", top), ("at the end", maps[-1]))
    print("  resident by kind (MB): " + ", ".join(KINDS))
    for label, (_, kb) in rows:
        print(f"    {label:>16}: " + "  ".join(f"{kb[k] / 1024:6.1f}" for k in KINDS) +
              f"  = {sum(kb.values()) / 1024:.1f}")


# What SDL and the renderer's driver take on their own: the same window and renderer, made by a
# small program through SDL itself, before and after a few presented frames. On Mesa's software
# GL this is mostly the driver (LLVM and its JIT); a GPU desktop keeps most of it on the card.
BASELINE = r"""
import ctypes, ctypes.util, sys
def rss():
    for line in open("/proc/self/status"):
        if line.startswith("VmRSS"):
            return int(line.split()[1])
name = ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0"
sdl = ctypes.CDLL(name)
P = ctypes.c_void_p
sdl.SDL_CreateWindow.restype = P
sdl.SDL_CreateWindow.argtypes = [ctypes.c_char_p] + [ctypes.c_int] * 4 + [ctypes.c_uint32]
sdl.SDL_CreateRenderer.restype = P
sdl.SDL_CreateRenderer.argtypes = [P, ctypes.c_int, ctypes.c_uint32]
sdl.SDL_RenderClear.argtypes = sdl.SDL_RenderPresent.argtypes = [P]
before = rss()
if sdl.SDL_Init(0x20) != 0:
    sys.exit(1)
w, h = int(sys.argv[1]), int(sys.argv[2])
window = sdl.SDL_CreateWindow(b"baseline", 0, 0, w, h, 0x20 | 0x2000)  # resizable, high DPI
renderer = window and sdl.SDL_CreateRenderer(window, -1, 0x2 | 0x4)  # accelerated, vsync
if not renderer:
    sys.exit(1)
for _ in range(10):
    sdl.SDL_RenderClear(renderer)
    sdl.SDL_RenderPresent(renderer)
print(rss() - before)
"""


def renderer_baseline(args):
    """KB that SDL's window and renderer alone add, or None when it cannot be measured."""
    if args.offscreen:
        return None
    env = dict(os.environ)
    if args.renderer:
        env["SDL_RENDER_DRIVER"] = args.renderer
    if (args.renderer or "").lower() == "software":
        env.setdefault("SDL_FRAMEBUFFER_ACCELERATION", "0")  # as the program does for it
    w, h = args.size.split("x")
    try:
        out = subprocess.run([sys.executable, "-c", BASELINE, w, h], env=env,
                             capture_output=True, text=True, timeout=60)
        return int(out.stdout.strip()) if out.returncode == 0 else None
    except (OSError, ValueError, subprocess.TimeoutExpired):
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", type=Path, default=SOURCE / "build/release/app/tessera")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--offscreen", action="store_true")
    parser.add_argument("--renderer")
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--keep", type=Path)
    parser.add_argument("--smaps", action="store_true")
    args = parser.parse_args()
    if not args.program.is_file() or not os.access(args.program, os.X_OK):
        sys.exit(f"window_session.py: no program at {args.program} (build the release preset)")
    if args.minutes <= 0:
        sys.exit("window_session.py: --minutes wants a positive number")
    if not args.offscreen and not os.environ.get("DISPLAY"):
        xvfb = shutil.which("xvfb-run")
        if not xvfb:
            print("window session: skipped (no DISPLAY and no xvfb-run)")
            return 0
        again = [xvfb, "-a", "-s", "-screen 0 1280x1024x24", sys.executable, __file__,
                 *sys.argv[1:]]
        return subprocess.run(again).returncode

    pictures = largest_pictures(SOURCE / "assets")
    if args.quick:
        script, visits = build_script(pictures[:2], 0)
    else:
        script, visits = build_script(pictures, int(args.minutes * 60 / FRAME))
    work = args.keep or Path(tempfile.mkdtemp(prefix="tessera-session-"))
    work.mkdir(parents=True, exist_ok=True)
    try:
        baseline = renderer_baseline(args)
        status, peak, samples, boards, maps, wall = run(args, work, script.text(), visits)
        if status != 0:
            print((work / "log.txt").read_text(), file=sys.stderr)
            print(f"window_session.py: the program ended with status {status}", file=sys.stderr)
            return 1
        problems = []
        for k, category, index, w, h in visits:
            try:
                dump = json.loads((work / f"board_{k}.json").read_text())
            except (OSError, ValueError) as e:
                problems.append(f"visit {k}: no board dump ({e})")
                continue
            picture = next((o for o in dump["objects"] if o["path"] == "Board/Picture"), None)
            if dump.get("screen") != "Main" or not picture or picture.get("sprite") != [w, h]:
                problems.append(f"visit {k}: category {category} picture {index} ({w} x {h}) "
                                f"did not open: screen {dump.get('screen')}, "
                                f"sprite {picture and picture.get('sprite')}")
        if problems:
            print("\n".join(problems), file=sys.stderr)
            return 1
        mode = "offscreen" if args.offscreen else \
            f"window ({args.renderer or os.environ.get('SDL_RENDER_DRIVER') or 'default renderer'})"
        mb = peak / 1024
        print(f"session, {mode}, {args.size}: {len(visits)} boards "
              f"({', '.join(f'{c}/{i}' for _, c, i, _, _ in visits[:10])}), "
              f"{script.frames / 60 / 60:.1f} minutes of frames in {wall:.0f} s")
        started = next((rss for t, rss in samples if t >= 1.0), 0)
        print(f"  resident after the first second {started / 1024:.1f} MB, at the end "
              f"{(samples[-1][1] if samples else 0) / 1024:.1f} MB")
        for (k, category, index, _, _), (rss, hwm) in zip(visits, boards):
            print(f"  board {k} ({category}/{index}): resident {rss / 1024:.1f} MB when it showed, "
                  f"peak so far {hwm / 1024:.1f} MB")
        print(f"peak memory (VmHWM) {mb:.1f} MB; target {TARGET_MB} MB: {mb / TARGET_MB:.2f}x "
              f"({'met' if mb <= TARGET_MB else 'missed'})")
        print_smaps(maps)
        if baseline is not None:
            print(f"  of which SDL's window and renderer alone take {baseline / 1024:.1f} MB "
                  f"(measured apart); the peak above that is {(peak - baseline) / 1024:.1f} MB")
        return 0
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
