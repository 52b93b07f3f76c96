# SPDX-License-Identifier: Apache-2.0
"""Lays emoji over pixel backgrounds and renders the result as a catalogue picture."""

import random
import zlib
from dataclasses import dataclass, field

from PIL import Image, ImageDraw

from pixelate import downscale, quantise

# Canvas pixels per board cell: emoji are drawn this much finer than the board, then averaged.
FINE = 8
MIN_SIDE = 24


def rgb(t):
    """A colour given in tenths, such as (6, 8, 10), as bytes."""
    return tuple(int(v * 25.5 + 0.5) for v in t)


@dataclass(frozen=True)
class Item:
    name: str
    x: float  # centre, 0 = left edge, 1 = right edge
    y: float  # bottom, 0 = top edge, 1 = bottom edge
    size: float  # longer side as a share of the canvas height
    flip: bool = False


@dataclass(frozen=True)
class Recipe:
    """One catalogue picture: a backdrop, the emoji on it, and the board size in cells."""

    kind: str  # single, size, mirror, backdrop or scene: how it varies the sources
    items: tuple
    width: int
    height: int
    backdrop: tuple = ()
    colours: int = 20
    mirrored: bool = False
    label: str = field(default="", compare=False)



def seed_of(*parts):
    return zlib.crc32(repr(parts).encode())


def _plus(draw, x, y, colour):
    draw.point([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)], fill=colour)


def paint_backdrop(backdrop, w, h):
    """Draws a backdrop one pixel per cell, so its areas stay crisp on the board.

    backdrop is (kind, *colours in tenths). Kinds: solid, disc, tile, ground (sky, ground, share),
    stars (sky, star, [ground]), snow (sky, ground, flake), sea (sky, sea), deep (water,
    sand, bubble), hills (sky, hill, hill2).
    """
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if not backdrop:
        return im
    kind, *cols = backdrop
    cols = [rgb(c) + (255,) for c in cols]
    d = ImageDraw.Draw(im)
    rnd = random.Random(seed_of(backdrop, w, h))
    if kind == "solid":
        d.rectangle([0, 0, w, h], fill=cols[0])
    elif kind == "disc":
        d.ellipse([0, 0, w - 1, h - 1], fill=cols[0])
    elif kind == "tile":
        d.rounded_rectangle([0, 0, w - 1, h - 1], radius=max(3, w // 6), fill=cols[0])
    elif kind == "ground":
        d.rectangle([0, 0, w, h], fill=cols[0])
        d.rectangle([0, int(h * 0.75), w, h], fill=cols[1])
    elif kind == "hills":
        d.rectangle([0, 0, w, h], fill=cols[0])
        d.ellipse([-w // 2, int(h * 0.62), w, int(h * 1.5)], fill=cols[2])
        d.ellipse([w // 4, int(h * 0.7), int(w * 1.6), int(h * 1.6)], fill=cols[1])
    elif kind == "stars":
        d.rectangle([0, 0, w, h], fill=cols[0])
        if len(cols) > 2:
            d.rectangle([0, int(h * 0.8), w, h], fill=cols[2])
        for _ in range(max(6, w * h // 160)):
            x, y = rnd.randrange(2, w - 2), rnd.randrange(2, int(h * 0.7))
            _plus(d, x, y, cols[1])
    elif kind == "snow":
        d.rectangle([0, 0, w, h], fill=cols[0])
        d.ellipse([-w // 3, int(h * 0.74), int(w * 1.3), int(h * 1.4)], fill=cols[1])
        for _ in range(max(6, w * h // 140)):
            x, y = rnd.randrange(2, w - 2), rnd.randrange(2, int(h * 0.7))
            _plus(d, x, y, cols[2])
    elif kind == "sea":
        d.rectangle([0, 0, w, h], fill=cols[0])
        d.rectangle([0, int(h * 0.6), w, h], fill=cols[1])
    elif kind == "deep":
        d.rectangle([0, 0, w, h], fill=cols[0])
        d.ellipse([-w // 4, int(h * 0.82), int(w * 1.25), int(h * 1.3)], fill=cols[1])
        for _ in range(max(4, w * h // 300)):
            x, y = rnd.randrange(3, w - 3), rnd.randrange(2, int(h * 0.75))
            r = rnd.choice((1, 1, 2))
            d.ellipse([x - r, y - r, x + r, y + r], outline=cols[2])
    else:
        raise ValueError(f"unknown backdrop {kind!r}")
    return im


def _place(canvas, emoji, item):
    cw, ch = canvas.size
    im = emoji.image(item.name)
    scale = item.size * ch / max(im.size)
    size = (max(1, round(im.width * scale)), max(1, round(im.height * scale)))
    im = im.resize(size, Image.Resampling.LANCZOS)
    if item.flip:
        im = im.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(im, (round(item.x * cw - size[0] / 2), round(item.y * ch - size[1])))
    canvas.alpha_composite(layer)


def single_size(emoji, name, long_side):
    """Board size of one emoji shown alone: long side as asked, short side at least MIN_SIDE."""
    w, h = emoji.image(name).size
    if w >= h:
        return long_side, max(MIN_SIDE, round(long_side * h / w) + 2)
    return max(MIN_SIDE, round(long_side * w / h) + 2), long_side


def render(emoji, recipe):
    w, h = recipe.width, recipe.height
    back = paint_backdrop(recipe.backdrop, w, h)
    canvas = back.resize((w * FINE, h * FINE), Image.Resampling.NEAREST)
    for item in recipe.items:
        _place(canvas, emoji, item)
    picture = quantise(downscale(canvas, w, h), recipe.colours)
    if recipe.mirrored:
        picture = picture.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    return picture
