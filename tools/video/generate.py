#!/usr/bin/python3
"""Records the tutorial video: a short clip of the board being coloured.

Usage: generate.py [--tessera BINARY] [--keep DIR] [REPO_ROOT]
  REPO_ROOT  default: two folders above this file
  BINARY     default: REPO_ROOT/build/release/app/tessera

Opens catalogue picture 0/0 offscreen with a fresh data folder, taps the cells of each colour
in palette order (so finished colours get their check mark and the next one is selected by
itself), zooms in and out with the wheel, and takes a screenshot every few frames. Debian's
ffmpeg encodes the shots as VP9 into assets/Video/tutorial.webm. The board is deterministic
(fixed frame time, scripted input) and the encoder runs single-threaded with bit-exact flags,
so running it twice gives the same file.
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
TAPS = 110              # cells painted: the first three colours and part of the fourth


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


def write_script(path, shots_dir, width, height, colours):
    lines = ["# the tutorial clip, made by tools/video/generate.py"]
    shot = [0]

    def take(frames=FRAMES_PER_SHOT):
        lines.append(f"frames {frames}")
        lines.append(f"shot {os.path.join(shots_dir, f'{shot[0]:04d}.png')}")
        shot[0] += 1

    def tap(cell):
        x, y = cell
        # The picture sits centred on the world origin, one cell per world unit.
        lines.append(f"tap-world {x + 0.5 - width / 2:.3f} {y + 0.5 - height / 2:.3f}")
        take(FRAMES_PER_SHOT - 2)  # a tap takes two frames

    lines.append("frames 30")
    for _ in range(FPS):                         # a second of the untouched board
        take()
    taps = [cell for cells in colours for cell in cells][:TAPS]
    half = len(taps) // 2
    for cell in taps[:half]:
        tap(cell)
    for delta in (20, 20, 20):                      # zoom in on the middle ...
        lines.append(f"wheel {delta}")
        take()
    for _ in range(FPS // 2):
        take()
    for delta in (-20, -20, -20):                   # ... and back out
        lines.append(f"wheel {delta}")
        take()
    # A wheel turn makes the next press a gesture, which paints nothing: spend it on a cell
    # painted already.
    tap(taps[0])
    for cell in taps[half:]:
        tap(cell)
    for _ in range(FPS):                         # a last look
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
        subprocess.run([tessera, "--offscreen", "--size", f"{WINDOW[0]}x{WINDOW[1]}",
                        "--data-dir", data, "--board", f"{c}/{i}", "--script", script],
                       check=True)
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
