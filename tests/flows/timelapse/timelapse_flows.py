#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Offscreen flows of the time-lapse: the real program finishes a picture and renders its
time-lapse into a fresh Pictures folder; ffprobe and ffmpeg then read the video back.

    timelapse_flows.py --program PATH --source DIR --work DIR FLOW
"""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE.parent / "board"))
import flowlib  # noqa: E402
import layout_check  # noqa: E402
from board_flows import tenth  # noqa: E402
from flowlib import Run, expect  # noqa: E402

BOARD = "3/85"  # 24 x 30 cells, 13 colours
SIDE, FPS, HOLD, MAX_FILL = 720, 30, 45, 254
VIDEO_NAME = re.compile(r"^Tessera_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d( \(\d+\))?\.(mp4|webm)$")
PANEL = "UI/Background/TimelapsePanel"
# Frames come back through a lossy codec: a channel may be this far off, and a few pixels more
# (next to a cell edge) as far as FUZZ.
NEAR, FUZZ, MAX_FAR = 12, 40, 200
REVIEWED_FRAME = 120


class Flow(Run):
    def __init__(self, program, source, work):
        super().__init__(program, source, work, HERE / "scripts")
        self.pictures = self.work / "Pictures"
        self.log = self.work / "share.log"
        self.extra = ["--board", BOARD, "--pictures-dir", str(self.pictures)]
        self.skip_tutorial()


def picture(source):
    c, i = BOARD.split("/")
    return Image.open(source / f"assets/List/{c}/Color/{i}.png").convert("RGBA")


def finished_frame(colour):
    """The finished picture as the video should end: each numbered cell in its colour as the
    board rounds it, cells without a number white, nearest-neighbour scaled into the middle of
    a white square."""
    w, h = colour.size
    scale = SIDE // max(w, h)
    left, top = (SIDE - w * scale) // 2, (SIDE - h * scale) // 2
    frame = Image.new("RGB", (SIDE, SIDE), (255, 255, 255))
    for y in range(h):
        for x in range(w):
            p = colour.getpixel((x, y))
            if p[3] >= 128:
                frame.paste(tuple(tenth(v) for v in p[:3]),
                            (left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale))
    return frame


def grey_frame(source, colour):
    """The first frame: each numbered cell in its grey (over white), the others white."""
    c, i = BOARD.split("/")
    grey = Image.open(source / f"assets/List/{c}/Grey/{i}.png").convert("RGBA")
    w, h = colour.size
    scale = SIDE // max(w, h)
    left, top = (SIDE - w * scale) // 2, (SIDE - h * scale) // 2
    frame = Image.new("RGB", (SIDE, SIDE), (255, 255, 255))
    for y in range(h):
        for x in range(w):
            if colour.getpixel((x, y))[3] < 128:
                continue
            g = grey.getpixel((x, y))
            a = g[3] / 255
            frame.paste(tuple(round(v * a + 255 * (1 - a)) for v in g[:3]),
                        (left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale))
    return frame


def probe(video):
    r = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
                        "stream=width,height,r_frame_rate,nb_read_frames,codec_name,profile,pix_fmt:format=duration",
                        "-of", "json", str(video)], capture_output=True, text=True, check=True)
    info = json.loads(r.stdout)
    return info["streams"][0], float(info["format"]["duration"])


def frame_of(video, n, out):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", str(video), "-vf", f"select=eq(n\\,{n})",
                    "-vsync", "0", "-frames:v", "1", str(out)], check=True)
    return Image.open(out).convert("RGB")


def compare(got, want, what):
    a, b = got.tobytes(), want.tobytes()
    worst = [max(abs(a[i + c] - b[i + c]) for c in range(3)) for i in range(0, len(a), 3)]
    far = sum(1 for d in worst if d > NEAR)
    expect(max(worst) <= FUZZ and far <= MAX_FAR,
           f"{what}: {far} pixels off by more than {NEAR}, the worst by {max(worst)}")
    print(f"{what}: {far} pixels off by more than {NEAR}, the worst by {max(worst)}")


def flow_render(flow):
    env = dict(os.environ, TESSERA_SHARE_LOG=str(flow.log))
    flow.run("render.txt", env=env)
    finished = flow.dump("finished.json")
    expect(finished.get("UI/BottomIcons/Timelapse/Button")["active"], "no Time-lapse on the bottom bar")

    # Rendering runs beside the board: the bar shows, the player does not yet.
    rendering = flow.dump("rendering.json")
    bar = rendering.get("UI/Timelapse/Progress")
    expect(bar["active"], "no progress bar while rendering")
    expect(rendering.get("UI/Timelapse/Progress/Label")["text"].startswith("Time-lapse "), "the bar's label")
    expect(not rendering.get(PANEL)["active"], "the player opened before the video was made")

    panel = flow.dump("panel.json")
    expect(panel.get(PANEL)["active"], "the player did not open")
    expect(not panel.get("UI/Timelapse/Progress")["active"], "the bar stayed after the render")
    expect(panel.get("UI/Toast/Message")["text"] == "Time-lapse saved to Gallery ", "the toast")

    # One video in the album, however often the button was pressed; nothing left behind.
    album = flow.pictures / "Tessera"
    names = sorted(p.name for p in album.iterdir()) if album.exists() else []
    expect(len(names) == 1 and VIDEO_NAME.match(names[0]), f"the album holds {names}")
    expect(not list(flow.data.glob("timelapse*")), "the render file was left in the data folder")
    video = album / names[0]

    colour = picture(flow.source)
    cells = sum(1 for p in colour.getdata() if p[3] >= 128)
    frames = 1 + min(cells, MAX_FILL) + HOLD
    stream, duration = probe(video)
    expect((stream["width"], stream["height"]) == (SIDE, SIDE), f"size {stream['width']}x{stream['height']}")
    expect(stream["r_frame_rate"] == f"{FPS}/1", f"frame rate {stream['r_frame_rate']}")
    expect(int(stream["nb_read_frames"]) == frames, f"{stream['nb_read_frames']} frames, not {frames}")
    expect(abs(duration - frames / FPS) < 0.05 and duration <= 10.0, f"lasts {duration} s")
    # What browsers, phones and every desktop player decode.
    expect(stream["pix_fmt"] == "yuv420p", f"pixel format {stream['pix_fmt']}")
    playable = {"h264": "High", "vp9": "Profile 0"}
    expect(playable.get(stream["codec_name"]) == stream.get("profile"),
           f"{stream['codec_name']} profile {stream.get('profile')}")
    print(f"{stream['codec_name']} {stream.get('profile')} {stream['pix_fmt']}, {frames} frames, {duration} s for {cells} cells")

    # It ends on the finished picture, held: the last frame and the first of the hold.
    want = finished_frame(colour)
    compare(frame_of(video, frames - 1, flow.work / "last.png"), want, "the last frame")
    compare(frame_of(video, frames - HOLD, flow.work / "hold.png"), want, "the first held frame")
    # It starts from the board's greyscale look: every numbered cell in its grey.
    compare(frame_of(video, 0, flow.work / "first.png"), grey_frame(flow.source, colour), "the first frame")
    # A frame along the way, reviewed by eye.
    middle = frame_of(video, REVIEWED_FRAME, flow.work / f"frame{REVIEWED_FRAME}.png")
    reference = Image.open(HERE / "reference" / f"frame{REVIEWED_FRAME}.png").convert("RGB")
    compare(middle, reference, f"frame {REVIEWED_FRAME}")

    # Share offers the video itself, with the finished picture shown on the sheet.
    sheet = flow.dump("sheet.json")
    expect(sheet.get("UI/ShareSheet/Panel")["active"], "the share sheet did not open")
    expect(sheet.get("UI/ShareSheet/Panel/Card/Frame/Picture")["sprite"] == list(colour.size),
           "the sheet does not show the picture")
    logged = [json.loads(line) for line in flow.log.read_text().splitlines()] if flow.log.exists() else []
    expect(logged and logged[0]["share"]["file"] == str(video), f"shared {logged}")


def flow_landscape(flow):
    """The player in a landscape window, lower than its portrait card: the video beside its
    title and buttons, nothing overflowing, overlapping or off the window; the bar over the
    side column's progress while it renders."""
    for size in ("960x540", "1920x1080"):
        w, h = (int(v) for v in size.split("x"))
        flow.extra = ["--board", BOARD, "--pictures-dir", str(flow.pictures), "--size", size]
        flow.run("render.txt")
        rendering = flow.dump("rendering.json")
        bar, progress = rendering.get("UI/Timelapse/Progress"), rendering.get("UI/Progress")
        expect(bar["active"], f"{size}: no bar while the time-lapse renders")
        expect(bar["rect"][0] <= progress["rect"][0] + progress["rect"][2] / 2 <=
               bar["rect"][0] + bar["rect"][2], f"{size}: the bar {bar['rect']} is not over "
               f"the progress {progress['rect']}")
        panel = flow.dump("panel.json")
        expect(panel.get(PANEL)["active"], f"{size}: the player did not open")
        found = layout_check.problems(panel.json, w, h, [PANEL])
        expect(not found, f"{size}:\n  " + "\n  ".join(found))
        video = panel.get(f"{PANEL}/Content/Video")["rect"]
        share = panel.get(f"{PANEL}/Content/Share")["rect"]
        expect(video[0] + video[2] <= share[0], f"{size}: the video {video} is not beside {share}")


FLOWS = {name[len("flow_"):]: fn for name, fn in globals().items() if name.startswith("flow_")}


if __name__ == "__main__":
    sys.exit(flowlib.main(FLOWS, Flow))
