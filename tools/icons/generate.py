#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the app icon at the sizes a desktop asks for, from the design of assets/icon.png (the
pixel heart of tools/catalogue/sheets.py, half painted, half grey and numbered, on a rounded
tile). Every size is drawn anew on whole pixels rather than scaled down, so the cells stay
sharp; the numbers and the cell borders are left out where they would be too small to read.

    generate.py --out DIR --id APP_ID [--font FONT.ttf] [--sizes 16,32,...]

writes DIR/hicolor/NxN/apps/APP_ID.png for each size.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "catalogue"))
from sheets import HEART, HEART_CELLS  # noqa: E402

SIZES = (16, 32, 48, 64, 128, 256, 512)
BACKGROUND = (26, 153, 230)
# The design at 512 px: tile inset and corner radius, cell side, digit size.
DESIGN_SIDE, INSET, RADIUS, CELL, DIGIT = 512, 8, 96, 28, 17
MIN_BORDER_CELL = 6   # narrower cells lose their grey borders
MIN_DIGIT_CELL = 12   # and narrower still their numbers


def scaled(value, side):
    return round(value * side / DESIGN_SIDE)


def cell_side(side):
    """Whole pixels per cell, as near the design's proportion as fits the icon."""
    cols = len(HEART[0])
    return max(1, min(side // cols, round(CELL * side / DESIGN_SIDE)))


def grey_of(colour):
    luma = (299 * colour[0] + 587 * colour[1] + 114 * colour[2]) / 1000 / 255
    g = round((0.55 + 0.45 * luma) * 255)
    return (g, g, g, 255)


def draw_icon(side, font_path):
    out = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    draw = ImageDraw.Draw(out)
    inset = scaled(INSET, side)
    draw.rounded_rectangle([inset, inset, side - 1 - inset, side - 1 - inset],
                           radius=max(1, scaled(RADIUS, side)), fill=BACKGROUND + (255,))
    cell = cell_side(side)
    font = None
    if cell >= MIN_DIGIT_CELL:
        font = ImageFont.truetype(font_path, round(DIGIT * cell / CELL))
    rows, cols = len(HEART), len(HEART[0])
    ox, oy = (side - cols * cell) // 2, (side - rows * cell) // 2 + cell // 3
    for y, row in enumerate(HEART):
        for x, kind in enumerate(row):
            if kind == ".":
                continue
            number, colour = HEART_CELLS[kind]
            box = [ox + x * cell, oy + y * cell, ox + (x + 1) * cell - 1, oy + (y + 1) * cell - 1]
            if x < cols // 2:
                draw.rectangle(box, fill=colour + (255,))
                continue
            border = (150, 150, 150, 255) if cell >= MIN_BORDER_CELL else None
            draw.rectangle(box, fill=grey_of(colour), outline=border)
            if font:
                draw.text((box[0] + cell // 2, box[1] + cell // 2), str(number),
                          fill=(0, 0, 0, 255), font=font, anchor="mm")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--id", required=True)
    parser.add_argument("--font", default=os.path.join(ROOT, "assets/fonts/DejaVuSans-Bold.ttf"))
    parser.add_argument("--sizes", default=",".join(str(s) for s in SIZES))
    args = parser.parse_args()
    try:
        sizes = [int(s) for s in args.sizes.split(",")]
    except ValueError:
        parser.error(f"--sizes wants whole numbers: {args.sizes}")
    if any(s < 16 or s > 1024 for s in sizes):
        parser.error("each size must be 16 to 1024")
    for side in sizes:
        folder = os.path.join(args.out, "hicolor", f"{side}x{side}", "apps")
        os.makedirs(folder, exist_ok=True)
        draw_icon(side, args.font).save(os.path.join(folder, f"{args.id}.png"))


if __name__ == "__main__":
    main()
