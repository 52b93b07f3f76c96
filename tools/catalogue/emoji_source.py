# SPDX-License-Identifier: Apache-2.0
"""Emoji bitmaps from the Noto Color Emoji font, looked up by their Unicode names."""

import io

from fontTools.ttLib import TTFont
from PIL import Image

FONT_PATH = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_TEST_PATH = "/usr/share/unicode/emoji/emoji-test.txt"

SKIN_TONES = range(0x1F3FB, 0x1F400)
VARIATION_SELECTOR = 0xFE0F


def read_emoji_test(path=EMOJI_TEST_PATH):
    """Returns {name: (codepoints, subgroup)} for fully-qualified emoji without skin tones."""
    entries = {}
    subgroup = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# subgroup:"):
                subgroup = line.split(":", 1)[1].strip()
                continue
            if not line.strip() or line.startswith("#"):
                continue
            codes, rest = line.split(";", 1)
            status, comment = rest.split("#", 1)
            if status.strip() != "fully-qualified":
                continue
            cps = tuple(int(c, 16) for c in codes.split())
            if any(c in SKIN_TONES for c in cps):
                continue
            # The comment is "<emoji> E<version> <name>".
            name = comment.strip().split(" ", 2)[2]
            entries.setdefault(name, (cps, subgroup))
    return entries


class EmojiFont:
    """Resolves emoji names to the font's colour bitmaps (RGBA, about 136 x 128 pixels)."""

    def __init__(self, font_path=FONT_PATH, test_path=EMOJI_TEST_PATH):
        self.entries = read_emoji_test(test_path)
        font = TTFont(font_path)
        self._cmap = font.getBestCmap()
        self._strike = font["CBDT"].strikeData[0]
        self._ligatures = {}
        for lookup in font["GSUB"].table.LookupList.Lookup:
            for sub in lookup.SubTable:
                if lookup.LookupType == 7:
                    sub = sub.ExtSubTable
                for first, ligs in getattr(sub, "ligatures", {}).items():
                    for lig in ligs:
                        self._ligatures[(first, *lig.Component)] = lig.LigGlyph
        self._cache = {}

    def subgroup(self, name):
        return self.entries[name][1]

    def names_in(self, subgroup):
        return [n for n, (_, s) in self.entries.items() if s == subgroup]

    def _glyph(self, cps):
        glyphs = tuple(self._cmap[c] for c in cps if c != VARIATION_SELECTOR)
        if len(glyphs) == 1:
            return glyphs[0]
        return self._ligatures[glyphs]

    def image(self, name):
        """The emoji's bitmap cropped to its visible pixels."""
        if name not in self._cache:
            if name not in self.entries:
                raise KeyError(f"no emoji named {name!r} in the emoji test data")
            glyph = self._glyph(self.entries[name][0])
            data = self._strike[glyph].imageData
            im = Image.open(io.BytesIO(data)).convert("RGBA")
            self._cache[name] = im.crop(im.getbbox())
        return self._cache[name]
