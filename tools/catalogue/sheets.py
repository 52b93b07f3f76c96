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


def icon(picture, background=(26, 153, 230)):
    """512 x 512 icon: a picture half coloured, half still grey with its numbers, on a tile."""
    side, cells = 512, 32
    cell = side // cells
    tile = Image.new("RGBA", (cells, cells), (0, 0, 0, 0))
    ImageDraw.Draw(tile).rounded_rectangle([0, 0, cells - 1, cells - 1], radius=6,
                                           fill=background + (255,))
    out = tile.resize((side, side), Image.Resampling.NEAREST)
    pw, ph = picture.size
    ox, oy = (cells - pw) // 2, (cells - ph) // 2
    grey = greyscale(picture)
    palette = {}
    for c in picture.getdata():
        if c[3] and c not in palette:
            palette[c] = len(palette) + 1
    draw = ImageDraw.Draw(out)
    font = ImageFont.load_default()
    split = ox + pw * 11 // 20
    for y in range(ph):
        for x in range(pw):
            c = picture.getpixel((x, y))
            if not c[3]:
                continue
            cx, cy = (ox + x) * cell, (oy + y) * cell
            if ox + x < split:
                draw.rectangle([cx, cy, cx + cell - 1, cy + cell - 1], fill=c)
            else:
                draw.rectangle([cx, cy, cx + cell - 1, cy + cell - 1], fill=grey.getpixel((x, y)),
                               outline=(170, 170, 170, 255))
                n = str(palette[c] % 10)
                draw.text((cx + 5, cy + 2), n, fill=(0, 0, 0, 255), font=font)
    return out
