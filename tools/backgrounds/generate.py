#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the picture list's background strip: small soft tiles scattered over the app's warm
light background, fading into it at the bottom. The strip repeats left to right without a
seam (the list screen drifts it sideways), and the same code always draws the same image.

    tools/backgrounds/generate.py [ASSETS_DIR]

Writes ASSETS_DIR/Backgrounds/gallery.png (default: the repository's assets/).
"""
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 1080, 400  # the strip in reference units of the 1080-wide screen
# The file holds it at half that resolution: the tiles are soft, the screen stretches the strip
# with bilinear filtering, and a quarter of the pixels decodes four times as fast.
SHRINK = 2
SUPERSAMPLE = 4
BASE = (245, 242, 237)  # the screens' background colour
# The app's warm palette: coral, amber, green, the accent blue, violet, rose, teal.
PALETTE = [(239, 96, 86), (245, 166, 35), (92, 184, 92), (89, 140, 237), (155, 104, 214),
           (232, 84, 140), (38, 166, 154)]
TILES = 70
TINT = (0.16, 0.28)  # how far a tile goes from the background towards its colour
SIZE = (16, 46)      # tile side, pixels
FADE_FROM = 0.45     # share of the height from the top where the fade to BASE begins
SEED = 20240611


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def tiles(rng):
    """Tiles as (x, y, side, colour), x and y the centre; spread by a jittered grid so they
    neither clump nor line up."""
    out = []
    columns, rows = 14, 5
    cells = [(c, r) for c in range(columns) for r in range(rows)]
    rng.shuffle(cells)
    for c, r in cells[:TILES]:
        x = (c + rng.uniform(0.15, 0.85)) * WIDTH / columns
        y = (r + rng.uniform(0.15, 0.85)) * HEIGHT * 0.8 / rows
        side = rng.uniform(*SIZE) * (1.0 - 0.35 * y / HEIGHT)
        colour = mix(BASE, rng.choice(PALETTE), rng.uniform(*TINT))
        out.append((x, y, side, colour))
    return out


def draw(rng):
    s = SUPERSAMPLE
    image = Image.new("RGB", (WIDTH * s, HEIGHT * s), BASE)
    pen = ImageDraw.Draw(image)
    for x, y, side, colour in tiles(rng):
        half, radius = side * s / 2, side * s * 0.28
        for shift in (-WIDTH, 0, WIDTH):  # a tile over an edge shows at the other edge too
            cx, cy = (x + shift) * s, y * s
            pen.rounded_rectangle((cx - half, cy - half, cx + half, cy + half), radius, fill=colour)
    # Reduce with the neighbours of each edge wrapped around, so the filter sees no edge.
    pad = 8 * s
    wide = Image.new("RGB", (WIDTH * s + 2 * pad, HEIGHT * s))
    wide.paste(image.crop((WIDTH * s - pad, 0, WIDTH * s, HEIGHT * s)), (0, 0))
    wide.paste(image, (pad, 0))
    wide.paste(image.crop((0, 0, pad, HEIGHT * s)), (WIDTH * s + pad, 0))
    w, h, edge = WIDTH // SHRINK, HEIGHT // SHRINK, 8 // SHRINK
    small = wide.resize((w + 2 * edge, h), Image.LANCZOS).crop((edge, 0, edge + w, h))
    return fade(small)


def fade(image):
    px = image.load()
    width, height = image.size
    start = int(height * FADE_FROM)
    for y in range(start, height):
        t = (y - start) / (height - 1 - start)
        t = t * t * (3 - 2 * t)
        for x in range(width):
            px[x, y] = mix(px[x, y], BASE, t)
    return image


def seam_ok(image):
    """The step from the last column to the first is no larger than the largest step between
    neighbouring columns inside the image."""
    px = image.load()
    width, height = image.size

    def step(a, b):
        return sum(abs(p - q) for y in range(height) for p, q in zip(px[a, y], px[b, y]))

    inner = max(step(x, x + 1) for x in range(width - 1))
    return step(width - 1, 0) <= inner


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets")
    folder = out / "Backgrounds"
    folder.mkdir(parents=True, exist_ok=True)
    image = draw(random.Random(SEED))
    if not seam_ok(image):
        sys.exit("the strip does not wrap cleanly")
    image.save(folder / "gallery.png", optimize=True)
    print(f"wrote {folder / 'gallery.png'}")


if __name__ == "__main__":
    main()
