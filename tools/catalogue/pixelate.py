# SPDX-License-Identifier: Apache-2.0
"""Turns a large RGBA drawing into a colour-by-number picture and its greyscale twin."""

from PIL import Image

# Byte for each tenth: the board reads a byte b as b / 255 and rounds it to the nearest tenth.
TENTH_BYTES = tuple(int(t * 25.5 + 0.5) for t in range(11))
MIN_CELLS = 3
MAX_COLOURS = 30
MIN_COLOURS = 4


def to_tenth(byte):
    return TENTH_BYTES[int(byte / 25.5 + 0.5)]


def snap(rgb):
    return tuple(to_tenth(v) for v in rgb)


def distance(a, b):
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db


def downscale(image, width, height):
    """Area-averages the drawing (Pillow premultiplies alpha for RGBA) to one pixel per cell."""
    return image.resize((width, height), Image.Resampling.BOX)


def _neighbours(x, y, w, h):
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dx or dy) and 0 <= x + dx < w and 0 <= y + dy < h:
                yield x + dx, y + dy


def _clean_alpha(mask, w, h):
    """Drops lone opaque cells and fills lone holes, which only make noise on a board."""
    out = list(mask)
    for y in range(h):
        for x in range(w):
            around = [mask[nx + ny * w] for nx, ny in _neighbours(x, y, w, h)]
            solid = sum(around)
            if mask[x + y * w] and solid <= 1:
                out[x + y * w] = False
            elif not mask[x + y * w] and solid == 8:
                out[x + y * w] = True
    return out


def _clean_specks(labels, w, h):
    """A cell whose eight neighbours all share one other colour takes that colour."""
    out = list(labels)
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            k = x + y * w
            if labels[k] is None:
                continue
            around = {labels[nx + ny * w] for nx, ny in _neighbours(x, y, w, h)}
            if len(around) == 1:
                (only,) = around
                if only is not None and only != labels[k]:
                    out[k] = only
    return out


def quantise(small, colours, min_share=0.004):
    """Reduces a small RGBA image to a palette of tenth-exact colours.

    Alpha becomes 0 or 255; every palette colour covers at least MIN_CELLS cells (and roughly
    min_share of the picture, so no colour is a hunt for a single speck), and there are at most
    MAX_COLOURS colours. Returns an RGBA image; raises ValueError when fewer than MIN_COLOURS
    colours survive.
    """
    w, h = small.size
    pixels = list(small.getdata())
    mask = _clean_alpha([p[3] >= 128 for p in pixels], w, h)
    opaque = [p[:3] for p, m in zip(pixels, mask) if m]
    if not opaque:
        raise ValueError("the picture has no opaque cell")

    strip = Image.new("RGB", (len(opaque), 1))
    strip.putdata(opaque)
    q = strip.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, kmeans=4,
                       dither=Image.Dither.NONE)
    flat = q.getpalette()
    used = list(q.getdata())

    # Snap each palette entry to tenths; entries that snap alike become one colour.
    labels = [None] * len(pixels)
    it = iter(used)
    for k, m in enumerate(mask):
        if m:
            i = next(it)
            labels[k] = snap(flat[3 * i:3 * i + 3])
    labels = _clean_specks(labels, w, h)

    total = sum(mask)
    floor = max(MIN_CELLS, int(total * min_share))
    while True:
        counts = {}
        for c in labels:
            if c is not None:
                counts[c] = counts.get(c, 0) + 1
        # Smallest first, ties by colour so the result never depends on dict order.
        ranked = sorted(counts.items(), key=lambda kv: (kv[1], kv[0]))
        smallest, n = ranked[0]
        too_many = len(counts) > MAX_COLOURS
        too_rare = n < MIN_CELLS or (n < floor and len(counts) > MIN_COLOURS + 2)
        if len(counts) <= 1 or not (too_many or too_rare):
            break
        others = [c for c, _ in ranked[1:]]
        target = min(others, key=lambda c: (distance(c, smallest), c))
        labels = [target if c == smallest else c for c in labels]

    if len(counts) < MIN_COLOURS:
        raise ValueError(f"only {len(counts)} colours")
    out = Image.new("RGBA", (w, h))
    out.putdata([(0, 0, 0, 0) if c is None else (*c, 255) for c in labels])
    return out


def greyscale(colour):
    """Light grey from the colour's luma, lifted into the upper half so black numbers stay legible."""
    out = []
    for r, g, b, a in colour.getdata():
        if a == 0:
            out.append((0, 0, 0, 0))
            continue
        luma = (299 * r + 587 * g + 114 * b) / 1000 / 255
        v = int(round((0.55 + 0.45 * luma) * 255))
        out.append((v, v, v, 255))
    grey = Image.new("RGBA", colour.size)
    grey.putdata(out)
    return grey
