#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Screenshots against their reviewed references, by the flows' one rule (flowlib.py).

  compare_shots.py WORK REFERENCE_DIR NAME...
"""
import sys
from pathlib import Path

from flowlib import FlowError, compare_shot


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    work, reference = Path(argv[1]), Path(argv[2])
    try:
        for name in argv[3:]:
            print(compare_shot(work / name, reference / name))
    except FlowError as e:
        sys.exit(str(e))


if __name__ == "__main__":
    main(sys.argv)
