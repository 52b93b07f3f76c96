# SPDX-License-Identifier: Apache-2.0
"""Builds each category's list of picture recipes: sources first, then varied versions."""

import zlib
from dataclasses import replace

from backdrops import PLAIN
from compose import MIN_SIDE, Item, Recipe, single_size

SHAPES = ("disc", "tile", "solid")
SCENE_SCALE = 1.35


def single(emoji, name, cells, kind="single", mirrored=False):
    w, h = single_size(emoji, name, cells)
    iw, ih = emoji.image(name).size
    scale = min((w - 2) / iw, (h - 2) / ih)  # cells per source pixel, one free cell each side
    item = Item(name, 0.5, 0.5 + scale * ih / 2 / h, scale * max(iw, ih) / h)
    return Recipe(kind, (item,), w, h, mirrored=mirrored, label=name)


def on_backdrop(emoji, name, cells, shape, colour):
    iw, ih = emoji.image(name).size
    fill = 0.7 if shape == "disc" else 0.8
    scale = fill * cells / max(iw, ih)
    item = Item(name, 0.5, 0.5 + scale * ih / 2 / cells, fill)
    return Recipe("backdrop", (item,), cells, cells, backdrop=(shape, colour), colours=22,
                  label=f"{name} on a {shape}")


def _enlarged(emoji, item, w, h):
    """The item drawn SCENE_SCALE times larger, shrunk again where it would leave the canvas."""
    iw, ih = emoji.image(item.name).size
    size = item.size * SCENE_SCALE
    tall = ih / max(iw, ih)  # height share per unit of size
    wide = iw / max(iw, ih) * h / w  # width share per unit of size
    size = min(size, (item.y - 0.02) / tall, 2 * min(item.x - 0.01, 0.99 - item.x) / wide)
    return replace(item, size=max(size, item.size))


def scene(emoji, layout, kind="scene", backdrop=None, mirrored=False):
    back, items, cells = layout
    w, h = cells if isinstance(cells, tuple) else (cells, cells)
    items = tuple(_enlarged(emoji, Item(*it), w, h) for it in items)
    label = " + ".join(it.name for it in items)
    return Recipe(kind, items, w, h, backdrop=backdrop or back, colours=26, mirrored=mirrored,
                  label=label)


def variants(emoji, sources, scenes, base, sizes, alt_backdrops):
    """Endless stream of varied recipes, the kinds interleaved so none dominates a category.

    Sources and scenes are taken in a fixed scrambled order, so the varied versions spread over
    the whole category instead of repeating its first few entries."""
    sources = sorted(sources, key=lambda n: zlib.crc32(n.encode()))
    scenes = sorted(scenes, key=lambda s: zlib.crc32(repr(s).encode()))
    n, m = len(sources), len(scenes)
    i = 0
    while True:
        # Each kind starts at another third of the list, so neighbours show different sources.
        lap = i // n
        name = sources[i % n]
        yield replace(single(emoji, name, base, "mirror", mirrored=True),
                      label=f"{name}, mirrored")
        name = sources[(i + n // 3) % n]
        shape = SHAPES[(i + lap) % len(SHAPES)]
        yield on_backdrop(emoji, name, base, shape, PLAIN[(i * 3 + lap) % len(PLAIN)])
        if scenes:
            layout = scenes[i % m]
            yield replace(scene(emoji, layout, "mirror", mirrored=True),
                          label="mirrored " + scene(emoji, layout).label)
            layout = scenes[(i + m // 2) % m]
            back = alt_backdrops[(i + lap) % len(alt_backdrops)]
            yield replace(scene(emoji, layout, "scene", backdrop=back),
                          label=scene(emoji, layout).label + " (other background)")
        name = sources[(i + 2 * n // 3) % n]
        size = sizes[(i + lap) % len(sizes)]
        yield replace(single(emoji, name, size, "size"), label=f"{name}, {size} cells")
        i += 1
