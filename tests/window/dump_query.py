#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Evaluates a Python expression over a scene dump, for the window tests:

    dump_query.py DUMP EXPR

EXPR sees the dump as `d`, `obj(path)` (the active object at a path, or None) and
`centre(path)` ("X Y" of its rectangle's middle). Prints the value; exits 1 when it is None or
False, when the object asked for is not there, or when the dump cannot be read (yet)."""
import json
import sys

try:
    d = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(1)


def obj(path):
    return next((o for o in d["objects"] if o["path"] == path and o["active"]), None)


def centre(path):
    o = obj(path)
    if o is None:
        sys.exit(1)
    x, y, w, h = o["rect"]
    return f"{round(x + w / 2)} {round(y + h / 2)}"


r = eval(sys.argv[2])
if r is False or r is None:
    sys.exit(1)
print(r)
