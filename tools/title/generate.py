#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the home screen's title: the word TESSERA as pixel art, one colour per letter with a
darker edge below, cut into three pieces (TES, SE, RA) that the home screen paints
in one after another. One pixel per cell; the app scales them with point filtering.

    tools/title/generate.py [ASSETS_DIR]
"""
import sys
from pathlib import Path

from PIL import Image

# 5 x 7 letters, '#' is a cell.
GLYPHS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}
# The app's warm palette: coral, amber, green, the accent blue, violet, rose, teal.
COLOURS = [(239, 96, 86), (245, 166, 35), (92, 184, 92), (89, 140, 237), (155, 104, 214),
           (232, 84, 140), (38, 166, 154)]
PIECES = ["TES", "SE", "RA"]
GAP = 1  # cells between letters
EDGE = 1  # the darker edge below


def shade(colour, factor=0.62):
    return tuple(int(c * factor) for c in colour) + (255,)


def piece(letters, first_colour):
    width = len(letters) * (5 + GAP) - GAP
    height = 7 + EDGE
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    px = image.load()
    for n, letter in enumerate(letters):
        colour = COLOURS[(first_colour + n) % len(COLOURS)]
        left = n * (5 + GAP)
        cells = [(x, y) for y, row in enumerate(GLYPHS[letter]) for x, c in enumerate(row) if c == "#"]
        for x, y in cells:  # the edge first, so the letter covers it
            px[left + x, y + EDGE] = shade(colour)
        for x, y in cells:
            px[left + x, y] = colour + (255,)
    return image


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets")
    folder = out / "Title"
    folder.mkdir(parents=True, exist_ok=True)
    first = 0
    for i, letters in enumerate(PIECES):
        piece(letters, first).save(folder / f"{i}.png", optimize=True)
        first += len(letters)
    print(f"wrote {len(PIECES)} title pieces to {folder}")


if __name__ == "__main__":
    main()
