"""Builds each category's list of picture recipes: sources first, then varied versions."""

from dataclasses import replace

from backdrops import PLAIN
from compose import MIN_SIDE, Item, Recipe, single_size

SHAPES = ("disc", "tile", "solid")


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


def scene(spec, kind="scene", backdrop=None, mirrored=False):
    back, items, cells = spec
    w, h = cells if isinstance(cells, tuple) else (cells, cells)
    items = tuple(Item(*it) for it in items)
    label = " + ".join(it.name for it in items)
    return Recipe(kind, items, w, h, backdrop=backdrop or back, colours=26, mirrored=mirrored,
                  label=label)


def variants(emoji, sources, scenes, base, sizes, alt_backdrops):
    """Endless stream of varied recipes, the kinds interleaved so none dominates a category."""
    i = 0
    while True:
        name = sources[i % len(sources)]
        lap = i // len(sources)
        yield replace(single(emoji, name, base, "mirror", mirrored=True),
                      label=f"{name}, mirrored")
        shape = SHAPES[(i + lap) % len(SHAPES)]
        yield on_backdrop(emoji, name, base, shape, PLAIN[(i * 3 + lap) % len(PLAIN)])
        if scenes:
            spec = scenes[i % len(scenes)]
            yield replace(scene(spec, "mirror", mirrored=True),
                          label="mirrored " + scene(spec).label)
            back = alt_backdrops[(i + lap) % len(alt_backdrops)]
            yield replace(scene(spec, "scene", backdrop=back),
                          label=scene(spec).label + " (other background)")
        size = sizes[(i + lap) % len(sizes)]
        if size >= MIN_SIDE:
            yield replace(single(emoji, name, size, "size"), label=f"{name}, {size} cells")
        i += 1
