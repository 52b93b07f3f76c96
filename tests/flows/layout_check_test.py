# SPDX-License-Identifier: Apache-2.0
"""The layout checker on small dumps, one fault each, and the clean layout they are made from."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from layout_check import problems  # noqa: E402


def button(path, rect, **extra):
    return {"path": path, "active": True, "rect": rect, "control": "button", **extra}


def text(path, rect, extent, font_pixels=20, **extra):
    return {"path": path, "active": True, "rect": rect, "text": "Play", "extent": extent,
            "font_pixels": font_pixels, "color": [0, 0, 0, 1], **extra}


CLEAN = [
    button("C/Play", [100, 100, 200, 60]),
    text("C/Play/Label", [100, 100, 200, 60], [80, 24]),
    button("C/Back", [10, 10, 48, 48]),
    {"path": "C/List", "active": True, "rect": [0, 200, 400, 300], "control": "scroll"},
    button("C/List/Rows/Row[0]", [0, 180, 400, 100]),  # half scrolled out of the view
    button("C/List/Rows/Row[9]", [0, 900, 400, 100]),  # scrolled out of the window
]


class LayoutCheckTest(unittest.TestCase):
    def test_clean_layout_passes(self):
        self.assertEqual(problems({"objects": CLEAN}, 400, 600), [])

    def test_each_fault_is_reported(self):
        cases = [  # (objects added to the clean layout, words the report holds)
            ([text("C/Title", [0, 0, 100, 20], [140, 18])], "C/Title ('Play') is 140 x 18"),
            ([text("C/Title", [0, 0, 100, 20], [90, 40])], "its box 100 x 20"),
            ([text("C/Note", [0, 0, 100, 20], [60, 12], font_pixels=10.1)], "10.1 px"),
            ([button("C/Far", [380, 300, 48, 48])], "C/Far at [380, 300, 48, 48] leaves"),
            ([button("C/Up", [200, -20, 48, 48])], "leaves the 400 x 600 window"),
            ([button("C/Tiny", [300, 20, 24, 48])], "C/Tiny is 24 x 48, under 32"),
            ([button("C/Over", [250, 120, 100, 60])], "C/Play and C/Over overlap by 50 x 40"),
            ([button("C/Top", [0, 190, 400, 40])], "C/List/Rows/Row[0] and C/Top overlap by 400 x 30"),
        ]
        for extra, words in cases:
            with self.subTest(words=words):
                found = problems({"objects": CLEAN + extra}, 400, 600)
                self.assertEqual(len(found), 1, found)
                self.assertIn(words, found[0])

    def test_what_does_not_show_is_not_checked(self):
        hidden = [
            button("C/Gone", [-500, 0, 10, 10], active=False),
            text("C/Faded", [0, 0, 10, 10], [80, 24], color=[0, 0, 0, 0]),
            text("C/Never", [0, 0, 10, 10], [80, 24], font_pixels=5) | {"extent": None},
        ]
        del hidden[2]["extent"]
        self.assertEqual(problems({"objects": CLEAN + hidden}, 400, 600), [])

    def test_scope_leaves_out_what_lies_behind_a_panel(self):
        panel = [button("C/Panel/Close", [100, 100, 48, 48])]
        everything = problems({"objects": CLEAN + panel}, 400, 600)
        self.assertEqual(len(everything), 1)
        self.assertEqual(problems({"objects": CLEAN + panel}, 400, 600, scope=["C/Panel"]), [])


if __name__ == "__main__":
    unittest.main()
