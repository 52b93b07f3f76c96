# SPDX-License-Identifier: Apache-2.0
"""Review sheets, category pictures and the app icon, all drawn from catalogue pictures."""

from PIL import Image, ImageDraw, ImageFont

from pixelate import greyscale

TILE = 128
COLUMNS = 8
LABEL = 14


def _fit(picture, box):
    scale = max(1, box // max(picture.size))
    return picture.resize((picture.width * scale, picture.height * scale), Image.Resampling.NEAREST)


def contact_sheet(pictures):
    """Every picture of a category, colour beside greyscale, numbered by picture index."""
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    cell_w, cell_h = 2 * TILE + 12, TILE + LABEL + 8
    sheet = Image.new("RGB", (COLUMNS * cell_w, rows * cell_h), (255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    checker = Image.new("RGB", (TILE, TILE), (236, 236, 236))
    for i, (colour, grey) in enumerate(pictures):
        x, y = (i % COLUMNS) * cell_w, (i // COLUMNS) * cell_h
        for j, im in enumerate((colour, grey)):
            big = _fit(im, TILE)
            ox = x + j * (TILE + 4) + (TILE - big.width) // 2
            oy = y + (TILE - big.height) // 2
            sheet.paste(checker, (x + j * (TILE + 4), y))
            sheet.paste(big, (ox, oy), big)
        draw.text((x + 2, y + TILE + 2), f"{i}  {colour.width}x{colour.height}", fill=(0, 0, 0),
                  font=font)
    return sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def category_picture(picture, side=256):
    """A catalogue picture drawn large for the category cell, centred on a transparent square."""
    big = _fit(picture, side)
    out = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    out.paste(big, ((side - big.width) // 2, (side - big.height) // 2))
    return out


HEART = [
    "..OOOO....OOOO..",
    ".OXXXXO..OXXXXO.",
    "OXHHXXXOOXXXXXSO",
    "OXHXXXXXXXXXXXSO",
    "OXXXXXXXXXXXXXSO",
    "OXXXXXXXXXXXXXSO",
    ".OXXXXXXXXXXXSO.",
    "..OXXXXXXXXXSO..",
    "...OXXXXXXXSO...",
    "....OXXXXXSO....",
    ".....OXXXSO.....",
    "......OXSO......",
    ".......OO.......",
]
# Palette number and colour of each heart cell kind.
HEART_CELLS = {"X": (1, (255, 51, 77)), "H": (2, (255, 179, 204)), "S": (3, (204, 26, 51)),
               "O": (4, (128, 0, 26))}


def icon(font_path, background=(26, 153, 230)):
    """512 x 512 icon: a pixel heart, its left half painted, its right half still grey and
    numbered, on a rounded tile."""
    side, cell = 512, 28
    out = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    draw = ImageDraw.Draw(out)
    draw.rounded_rectangle([8, 8, side - 9, side - 9], radius=96, fill=background + (255,))
    font = ImageFont.truetype(font_path, 17)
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
            luma = (299 * colour[0] + 587 * colour[1] + 114 * colour[2]) / 1000 / 255
            g = round((0.55 + 0.45 * luma) * 255)
            draw.rectangle(box, fill=(g, g, g, 255), outline=(150, 150, 150, 255))
            draw.text((box[0] + cell // 2, box[1] + cell // 2), str(number), fill=(0, 0, 0, 255),
                      font=font, anchor="mm")
    return out
