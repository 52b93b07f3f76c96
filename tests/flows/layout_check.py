# SPDX-License-Identifier: Apache-2.0
"""Checks a scene dump against the size table every layout keeps at every window size: no text
overflows its box or is drawn under MIN_TEXT_PIXELS, no control lies off the window or under
another control, every control is at least MIN_CONTROL_PIXELS square.

    problems(dump_json, width, height, scope=None) -> list of lines, empty when the layout holds

Rectangles are the dump's window points from the top-left. What a scroll view shows is clipped
to it: a row scrolled out of view is not on screen, and one half scrolled out is checked for
the half that shows. `scope` (path prefixes) limits the check to an open panel's objects; what
lies outside it is behind the panel's blocker and cannot be pressed.

    layout_check.py DUMP.json WIDTHxHEIGHT [--scope PATH ...]
"""
import argparse
import json
import sys

MIN_CONTROL_PIXELS = 32
MIN_TEXT_PIXELS = 14.7  # 11 pt at 96 dpi
SLACK = 1.0  # pixels: rectangles and glyph extents round to whole pixels
PRESSABLE = ("button", "toggle", "slider", "scrollbar")


def _intersect(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [x0, y0, max(0.0, x1 - x0), max(0.0, y1 - y0)]


def _ancestors(path):
    parts = path.split("/")
    return ["/".join(parts[:i]) for i in range(1, len(parts))]


def _in_scope(path, scope):
    return not scope or any(path == s or path.startswith(s + "/") for s in scope)


def _shown(objects, scope):
    """Active objects with a rectangle, each with the part of it that shows: (object, visible
    rectangle) for those with any part in view."""
    views = {o["path"]: o["rect"] for o in objects
             if o.get("active") and o.get("control") == "scroll" and "rect" in o}
    for o in objects:
        if not o.get("active") or "rect" not in o or not _in_scope(o["path"], scope):
            continue
        visible = list(o["rect"])
        for a in _ancestors(o["path"]):
            if a in views:
                visible = _intersect(visible, views[a])
        if visible[2] > 0 and visible[3] > 0:
            yield o, visible


def _text_problems(o):
    if not o.get("text") or o.get("color", [1, 1, 1, 1])[3] <= 0 or "extent" not in o:
        return []  # nothing drawn
    out = []
    r, (w, h) = o["rect"], o["extent"]
    if w > r[2] + SLACK or h > r[3] + SLACK:
        out.append(f"text {o['path']} ({o['text']!r}) is {w:.0f} x {h:.0f}, its box "
                   f"{r[2]:.0f} x {r[3]:.0f}")
    if o.get("font_pixels", MIN_TEXT_PIXELS) < MIN_TEXT_PIXELS - 0.05:
        out.append(f"text {o['path']} ({o['text']!r}) is {o['font_pixels']:.1f} px, under "
                   f"{MIN_TEXT_PIXELS}")
    return out


def problems(dump_json, width, height, scope=None):
    objects = dump_json["objects"]
    shown = list(_shown(objects, scope))
    out = []
    for o, _ in shown:
        if "font_pixels" in o:
            out += _text_problems(o)
    controls = [(o, v) for o, v in shown if o.get("control") in PRESSABLE]
    for o, v in controls:
        r = o["rect"]
        if r[2] < MIN_CONTROL_PIXELS - SLACK or r[3] < MIN_CONTROL_PIXELS - SLACK:
            out.append(f"control {o['path']} is {r[2]:.0f} x {r[3]:.0f}, under "
                       f"{MIN_CONTROL_PIXELS} px square")
        if (v[0] < -SLACK or v[1] < -SLACK or v[0] + v[2] > width + SLACK
                or v[1] + v[3] > height + SLACK):
            out.append(f"control {o['path']} at {[round(x) for x in v]} leaves the "
                       f"{width} x {height} window")
    for i, (a, va) in enumerate(controls):
        for b, vb in controls[i + 1:]:
            if a["path"] in _ancestors(b["path"]) or b["path"] in _ancestors(a["path"]):
                continue
            both = _intersect(va, vb)
            if both[2] > SLACK and both[3] > SLACK:
                out.append(f"control {a['path']} and {b['path']} overlap by "
                           f"{both[2]:.0f} x {both[3]:.0f}")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dump")
    parser.add_argument("size", help="WIDTHxHEIGHT of the window the dump was taken in")
    parser.add_argument("--scope", nargs="*", default=None)
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    with open(args.dump) as f:
        found = problems(json.load(f), width, height, args.scope)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
