#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Checks the shipped catalogue against what the colouring board needs of every picture pair.

Usage: check_catalogue.py ASSETS_DIR. Prints every problem found and exits 1 if there is any.
"""

import hashlib
import os
import sys

from PIL import Image

COUNTS = [127, 52, 57, 104, 35, 31, 30, 77, 77, 124]
TENTH_BYTES = {int(t * 25.5 + 0.5) for t in range(11)}
MIN_SIDE, MAX_SIDE, MAX_SIDE_LARGE = 24, 64, 100
MIN_COLOURS, MAX_COLOURS, MIN_CELLS = 4, 30, 3


def board_tenth(byte):
    """The tenth the board rounds a byte to (b / 255, times ten, ties to even)."""
    return round(byte / 255 * 10)


def check_pair(colour, grey):
    """Returns the problems of one colour/greyscale pair (empty when it is fine)."""
    problems = []
    if colour.mode != "RGBA" or grey.mode != "RGBA":
        problems.append(f"modes {colour.mode}/{grey.mode}, want RGBA")
        colour, grey = colour.convert("RGBA"), grey.convert("RGBA")
    if colour.size != grey.size:
        return problems + [f"colour {colour.size} and greyscale {grey.size} differ in size"]
    w, h = colour.size
    if min(w, h) < MIN_SIDE or max(w, h) > MAX_SIDE_LARGE:
        problems.append(f"size {w}x{h} outside {MIN_SIDE}..{MAX_SIDE_LARGE}")
    counts = {}
    for k, (c, g) in enumerate(zip(colour.getdata(), grey.getdata())):
        if c[3] not in (0, 255):
            problems.append(f"cell {k % w},{k // w}: alpha {c[3]} is neither 0 nor 255")
            break
        if (c[3] == 0) != (g[3] == 0):
            problems.append(f"cell {k % w},{k // w}: greyscale alpha {g[3]}, colour alpha {c[3]}")
            break
        if c[3] == 0:
            continue
        bad = [v for v in c[:3] if v not in TENTH_BYTES]
        if bad:
            problems.append(f"cell {k % w},{k // w}: channel {bad[0]} is not an exact tenth")
            break
        if g[0] != g[1] or g[1] != g[2] or g[0] < 128:
            problems.append(f"cell {k % w},{k // w}: greyscale {g[:3]} is not a light grey")
            break
        counts[c] = counts.get(c, 0) + 1
    if not MIN_COLOURS <= len(counts) <= MAX_COLOURS:
        problems.append(f"{len(counts)} palette colours, want {MIN_COLOURS}..{MAX_COLOURS}")
    rare = [c for c, n in counts.items() if n < MIN_CELLS]
    if rare:
        problems.append(f"{len(rare)} colours cover fewer than {MIN_CELLS} cells, e.g. {rare[0]}")
    return problems


def self_test():
    """The checker must reject each kind of fault; a checker that passes everything is no check."""
    good = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    for k, c in enumerate([(255, 0, 0), (0, 128, 0), (0, 0, 255), (230, 230, 26)]):
        for x in range(6 * k, 6 * k + 6):
            for y in range(4, 20):
                good.putpixel((x, y), c + (255,))
    grey = good.copy()
    for x in range(24):
        for y in range(24):
            if good.getpixel((x, y))[3]:
                grey.putpixel((x, y), (200, 200, 200, 255))
    assert check_pair(good, grey) == [], check_pair(good, grey)
    assert all(board_tenth(b) == t for t, b in enumerate(sorted(TENTH_BYTES)))

    def broken(edit, on_grey=False):
        c, g = good.copy(), grey.copy()
        edit(g if on_grey else c)
        return check_pair(c, g)

    faults = {
        "half alpha": broken(lambda im: im.putpixel((1, 5), (255, 0, 0, 128))),
        "off-tenth channel": broken(lambda im: im.putpixel((1, 5), (250, 0, 0, 255))),
        "grey opaque where colour is clear": broken(lambda im: im.putpixel((0, 0), (200,) * 4), True),
        "dark grey": broken(lambda im: im.putpixel((1, 5), (60, 60, 60, 255)), True),
        "rare colour": broken(lambda im: im.putpixel((1, 5), (255, 255, 255, 255))),
        "too few colours": check_pair(Image.new("RGBA", (24, 24), (255, 0, 0, 255)),
                                      Image.new("RGBA", (24, 24), (200, 200, 200, 255))),
        "sizes differ": check_pair(good, grey.crop((0, 0, 24, 25))),
        "too small": check_pair(good.crop((0, 0, 20, 24)), grey.crop((0, 0, 20, 24))),
    }
    missed = [name for name, problems in faults.items() if not problems]
    assert not missed, f"checker misses: {missed}"


def main(assets):
    self_test()
    problems = []
    seen = {}
    large = 0
    for c, count in enumerate(COUNTS):
        for sub in ("Color", "Grey"):
            folder = os.path.join(assets, "List", str(c), sub)
            names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
            want = sorted(f"{i}.png" for i in range(count))
            if names != want:
                extra, missing = set(names) - set(want), set(want) - set(names)
                problems.append(f"List/{c}/{sub}: {len(missing)} missing, extra {sorted(extra)[:5]}")
        for i in range(count):
            paths = [os.path.join(assets, "List", str(c), sub, f"{i}.png") for sub in ("Color", "Grey")]
            if not all(os.path.isfile(p) for p in paths):
                continue
            try:
                colour, grey = (Image.open(p) for p in paths)
                colour.load(), grey.load()
            except OSError as e:
                problems.append(f"{c}/{i}: unreadable: {e}")
                continue
            for p in check_pair(colour, grey):
                problems.append(f"{c}/{i}: {p}")
            if max(colour.size) > MAX_SIDE:
                large += 1
                if c != 9:
                    problems.append(f"{c}/{i}: {colour.size} is larger than {MAX_SIDE} cells")
            rgba = colour.convert("RGBA")
            digest = hashlib.sha256(repr(rgba.size).encode() + rgba.tobytes()).hexdigest()
            if digest in seen:
                problems.append(f"{c}/{i}: same picture as {seen[digest]}")
            seen[digest] = f"{c}/{i}"
    if large == 0:
        problems.append(f"no picture is larger than {MAX_SIDE} cells")
    for c in range(len(COUNTS)):
        path = os.path.join(assets, "Category", f"{c}.png")
        if not os.path.isfile(path):
            problems.append(f"Category/{c}.png missing")
    with Image.open(os.path.join(assets, "icon.png")) as im:
        if im.size != (512, 512):
            problems.append(f"icon.png is {im.size}, want 512x512")
    for p in problems:
        print(p)
    print(f"{len(seen)} pictures checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_catalogue.py ASSETS_DIR")
    sys.exit(main(sys.argv[1]))
