#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Records the tutorial video: a short clip of the board being coloured.

Usage: generate.py [--tessera BINARY] [--keep DIR] [REPO_ROOT]
  REPO_ROOT  default: two folders above this file
  BINARY     default: REPO_ROOT/build/release/app/tessera

Opens catalogue picture 0/33 offscreen with a fresh data folder and the app's touch marks on
(a round mark wherever the pointer presses), so the clip shows the hand: it taps a few cells of
the first colour, picks another colour on the palette, holds still on a cell until continuous
painting starts and drags along a row, twice, zooms in and out with the wheel, and taps the
rest of the first colour (which gets its check mark). A screenshot is taken every few frames,
also while the pointer is held. Debian's ffmpeg encodes the shots as VP9 into
assets/Video/tutorial.webm. The board is deterministic (fixed frame time, scripted input) and
the encoder runs single-threaded with bit-exact flags, so running it twice gives the same file.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PICTURE = (0, 33)       # category, index: a picture whose first colours are small
WINDOW = (540, 960)     # offscreen window, pixels
VIDEO = (360, 640)      # encoded size
FPS = 15
FRAMES_PER_SHOT = 4     # the offscreen run steps 1/60 s, so 4 frames make one 15 fps shot
SLOW_TAPS = 10          # cells of the first colour tapped one by one at the start
DRAG_COLOUR = 4         # the colour painted by holding and dragging


def read_png(path):
    """Decodes an 8-bit RGBA or RGB, non-interlaced PNG into rows of (r, g, b, a), top row
    first."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, non-interlaced")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + ((255,) if bpp == 3 else ())
                     for x in range(width)])
        previous = line
    return rows


def palette_cells(rows):
    """Cells per colour in the board's palette order: the scan starts at the bottom row and
    goes left to right; colours are compared rounded to tenths; cells with rounded alpha
    below 0.5 have no number."""
    height, width = len(rows), len(rows[0])
    order, cells = [], {}
    for y in range(height):                      # y from the bottom
        for x in range(width):
            key = tuple(round(v / 255 * 10) for v in rows[height - 1 - y][x])
            if key[3] < 5:
                continue
            if key not in cells:
                order.append(key)
                cells[key] = []
            cells[key].append((x, y))
    return width, height, [cells[k] for k in order]


def longest_runs(cells, count):
    """The `count` longest runs of cells side by side in a row, longest first, as
    (length, x, y) of their left end."""
    cells = set(cells)
    runs = []
    for x, y in cells:
        if (x - 1, y) in cells:
            continue
        length = 0
        while (x + length, y) in cells:
            length += 1
        runs.append((length, x, y))
    runs.sort(key=lambda r: (-r[0], r[2], r[1]))
    return runs[:count]


def write_script(path, shots_dir, width, height, colours):
    lines = ["# the tutorial clip, made by tools/video/generate.py"]
    shot = [0]

    def snap():
        lines.append(f"shot {os.path.join(shots_dir, f'{shot[0]:04d}.png')}")
        shot[0] += 1

    def take(frames=FRAMES_PER_SHOT):
        lines.append(f"frames {frames}")
        snap()

    def world(cell):
        # The picture sits centred on the world origin, one cell per world unit.
        x, y = cell
        return f"{x + 0.5 - width / 2:.3f} {y + 0.5 - height / 2:.3f}"

    def tap(cell, shots):
        lines.append(f"tap-world {world(cell)}")  # two frames
        take(FRAMES_PER_SHOT - 2)
        for _ in range(shots - 1):
            take()

    def hold_and_drag(run, leftwards):
        length, x0, y = run
        xs = list(range(x0, x0 + length))
        if leftwards:
            xs.reverse()
        lines.append(f"press-world {world((xs[0], y))}")
        for _ in range(7):                       # still for longer than the hold time
            take()
        for x in xs[1:]:                         # then along the row, a cell a shot
            lines.append(f"move-world {world((x, y))} {FRAMES_PER_SHOT / 60:.4f}")
            snap()
        lines.append("release")
        take(FRAMES_PER_SHOT - 1)
        for _ in range(4):
            take()

    lines.append("frames 30")
    for _ in range(FPS * 3 // 2):                # a moment of the untouched board
        take()
    first = colours[0]
    for cell in first[:SLOW_TAPS]:               # a few taps, each seen coming and going
        tap(cell, 4)
    lines.append(f"click UI/Palette/Strip/Buttons/Color[{DRAG_COLOUR}]")
    for _ in range(6):
        take(FRAMES_PER_SHOT - 2 if _ == 0 else FRAMES_PER_SHOT)
    top, second = longest_runs(colours[DRAG_COLOUR], 2)
    hold_and_drag(top, leftwards=False)
    hold_and_drag(second, leftwards=True)
    for delta in (1, 1, 1):                      # zoom in about the pointer ...
        lines.append(f"wheel {delta}")
        take()
    for _ in range(FPS // 2):
        take()
    for delta in (-1, -1, -1):                   # ... and back out
        lines.append(f"wheel {delta}")
        take()
    lines.append("click UI/Palette/Strip/Buttons/Color[0]")
    for _ in range(4):
        take(FRAMES_PER_SHOT - 2 if _ == 0 else FRAMES_PER_SHOT)
    for cell in first[SLOW_TAPS:]:               # the rest of the first colour, briskly
        tap(cell, 2)
    for _ in range(FPS * 3 // 2):                # a last look
        take()
    lines.append("quit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return shot[0]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--tessera")
    parser.add_argument("--keep", help="keep the shots and script in this folder")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    tessera = args.tessera or os.path.join(root, "build/release/app/tessera")
    if not os.access(tessera, os.X_OK):
        sys.exit(f"generate.py: no tessera binary at {tessera}; build it or pass --tessera")
    if not shutil.which("ffmpeg"):
        sys.exit("generate.py: ffmpeg is missing (apt-get install ffmpeg)")

    c, i = PICTURE
    width, height, colours = palette_cells(read_png(os.path.join(root, f"assets/List/{c}/Color/{i}.png")))
    work = args.keep or tempfile.mkdtemp(prefix="tessera-video-")
    try:
        data = os.path.join(work, "data")
        shots = os.path.join(work, "shots")
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(data)
        os.makedirs(shots)
        # Not a first board: the tutorial panel would cover the clip of itself.
        with open(os.path.join(data, "preferences"), "w") as f:
            f.write("tessera-preferences 1\nIsUserLearning=1\nIsMusicOn=0\nIsSoundOn=0\n")
        script = os.path.join(work, "tutorial.script")
        count = write_script(script, shots, width, height, colours)
        subprocess.run([tessera, "--offscreen", "--touch-marks",
                        "--size", f"{WINDOW[0]}x{WINDOW[1]}", "--data-dir", data,
                        "--prefs", os.path.join(data, "preferences"), "--board", f"{c}/{i}",
                        "--script", script], check=True)
        missing = [n for n in range(count) if not os.path.exists(os.path.join(shots, f"{n:04d}.png"))]
        if missing:
            sys.exit(f"generate.py: the run wrote {count - len(missing)} of {count} shots")
        out = os.path.join(root, "assets/Video/tutorial.webm")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                        "-framerate", str(FPS), "-i", os.path.join(shots, "%04d.png"),
                        "-vf", f"scale={VIDEO[0]}:{VIDEO[1]}:flags=area,format=yuv420p",
                        "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "34", "-deadline", "good",
                        "-cpu-used", "2", "-row-mt", "0", "-threads", "1", "-g", str(FPS * 4),
                        "-an", "-map_metadata", "-1", "-fflags", "+bitexact",
                        "-flags:v", "+bitexact", out], check=True)
        print(f"{out}: {count} frames at {FPS} fps, {os.path.getsize(out)} bytes")
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
