#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Checks that the shipped tutorial video shows today's board: its first frame's top bar
(the row of buttons and their captions) against a fresh offscreen shot of the same board,
scaled as tools/video/generate.py scales its shots. When the board's top bar changes, the
video must be made again with that tool.

Usage: check_tutorial_video.py --program TESSERA --source REPO --work DIR
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

PICTURE = "0/33"          # as generate.py records
WINDOW = (540, 960)
VIDEO = (360, 640)
TOP_BAR = (0, 0, 360, 88)  # the buttons and their captions, in video pixels
# The clip is VP9 at a low quality: a channel is off by a few levels on average. A button
# more or less, or one moved, is far more.
MEAN_LIMIT = 6.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    (work / "data").mkdir(parents=True)
    prefs = work / "preferences"
    prefs.write_text("tessera-preferences 1\nIsUserLearning=1\nIsMusicOn=0\nIsSoundOn=0\n")
    script = work / "first.script"
    script.write_text(f"frames 34\nshot {work / 'board.png'}\nquit\n")
    subprocess.run([args.program, "--offscreen", "--size", f"{WINDOW[0]}x{WINDOW[1]}",
                    "--data-dir", str(work / "data"), "--prefs", str(prefs), "--board", PICTURE,
                    "--script", str(script)], check=True, capture_output=True)
    video = Path(args.source) / "assets/Video/tutorial.webm"
    first = work / "first.png"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", str(video), "-vf", "select=eq(n\\,0)",
                    "-vsync", "0", "-frames:v", "1", str(first)], check=True)
    frame = Image.open(first).convert("RGB")
    if frame.size != VIDEO:
        print(f"the video is {frame.size}, not {VIDEO}", file=sys.stderr)
        return 1
    board = Image.open(work / "board.png").convert("RGB").resize(VIDEO, Image.BOX)
    diff = ImageChops.difference(frame.crop(TOP_BAR), board.crop(TOP_BAR))
    mean = sum(ImageStat.Stat(diff).mean) / 3
    print(f"top bar: mean difference {mean:.2f} (at most {MEAN_LIMIT})")
    if mean > MEAN_LIMIT:
        print("the tutorial video's top bar is not today's board: run tools/video/generate.py",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
