#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The pseudo-language "qps" for layout tests: every text about 40 % longer, its letters
accented and its ends marked, "Play" -> "[Þļåý ~~]", so that a text too long for its box or
one left untranslated shows. Reads one message on standard input and writes its pseudo form
(msgfilter's contract); printf placeholders and line breaks are kept as they are.

  msgen tessera.pot | msgfilter -o qps.po --keep-header python3 pseudo.py
"""
import math
import re
import sys

ACCENTED = str.maketrans(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "åƀçđéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýžÅƁÇĐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ")
# A printf conversion ("%d", "%1$s", "%%"): left alone, so the translation still formats.
PLACEHOLDER = re.compile(r"%(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcsp%]")
PAD_WORD = 5  # tildes per padding word, so that the padding wraps like words do


def accent(text: str) -> str:
    out, at = [], 0
    for m in PLACEHOLDER.finditer(text):
        out.append(text[at:m.start()].translate(ACCENTED))
        out.append(m.group(0))
        at = m.end()
    out.append(text[at:].translate(ACCENTED))
    return "".join(out)


def pseudo(text: str) -> str:
    if not text:
        return text
    lines = text.split("\n")
    return "\n".join(pseudo_line(line) if line else line for line in lines)


def pseudo_line(line: str) -> str:
    tildes = max(2, math.ceil(len(line) * 0.4))
    words = ["~" * min(PAD_WORD, tildes - i) for i in range(0, tildes, PAD_WORD)]
    return "[" + accent(line) + " " + " ".join(words) + "]"


if __name__ == "__main__":
    sys.stdout.write(pseudo(sys.stdin.read()))
