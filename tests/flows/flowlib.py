# SPDX-License-Identifier: Apache-2.0
"""What the flow scripts share: a run of the real program in a fresh data folder, the scene
dumps it writes, and screenshots against reviewed references."""
import argparse
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image

# A screenshot matches its reference when at most this many pixels differ by more than FUZZ
# in a channel (text is anti-aliased; a few edge pixels may round differently).
MAX_DIFFERENT_PIXELS = 2000
FUZZ = 26


class FlowError(Exception):
    pass


# Root with the rights that pass over file modes dropped: a file of mode 0 cannot be read and a
# read-only folder cannot be written, as for any user, while the build and source trees stay
# reachable wherever they are (even in /root, which other users cannot enter).
WITHOUT_FILE_RIGHTS = ["setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"]


def expect(condition, message):
    if not condition:
        raise FlowError(message)


def compare_shot(shot_path, reference_path):
    """Checks a screenshot against its reviewed reference; returns a line saying how close."""
    name = Path(shot_path).name
    expect(Path(shot_path).exists(), f"no screenshot {name}")
    expect(Path(reference_path).exists(), f"no reference {name}")
    shot = Image.open(shot_path).convert("RGB")
    reference = Image.open(reference_path).convert("RGB")
    expect(shot.size == reference.size, f"{name}: size {shot.size}, reference {reference.size}")
    a, b = shot.tobytes(), reference.tobytes()
    differ = sum(1 for i in range(0, len(a), 3)
                 if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > FUZZ)
    expect(differ <= MAX_DIFFERENT_PIXELS,
           f"{name}: {differ} pixels differ from the reference (at most {MAX_DIFFERENT_PIXELS})")
    return f"{name}: {differ} pixels differ"


def run_main(run, *names):
    """Runs `run(program, source, work, *values)` with --program, --source, --work and the
    positional arguments `names` from the command line. Returns the exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    for name in names:
        parser.add_argument(name)
    args = parser.parse_args()
    values = [getattr(args, name) for name in names]
    label = " ".join(values)
    try:
        run(args.program, args.source, Path(args.work), *values)
    except FlowError as e:
        print(f"{label}: {e}", file=sys.stderr)
        return 1
    print(f"{label}: ok")
    return 0


def text_width(text, font_path, pixel_size):
    """The width in pixels of one line of `text` in the font file at `pixel_size`."""
    from PIL import ImageFont
    return ImageFont.truetype(str(font_path), max(1, round(pixel_size))).getlength(text)


def canvas_scale(width, height):
    """Window pixels per reference unit, as the UI canvas scales its 1080 x 1920 layout."""
    return min(width / 1080, height / 1920)


def near(a, b, tolerance=1e-4):
    return abs(a - b) <= tolerance


class Run:
    """The program run by scripts in one work folder, with its own data folder and
    preferences file; `extra` options go on every run."""

    dump_class = None  # set below: the Dump class that dump() returns

    def __init__(self, program, source, work, scripts, extra=()):
        self.program, self.source = Path(program).resolve(), Path(source).resolve()
        self.work = Path(work).resolve()
        self.scripts, self.extra = Path(scripts), list(extra)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.data = self.work / "data"
        self.prefs = self.work / "prefs"

    def skip_tutorial(self):
        self.prefs.write_text("tessera-preferences 1\nIsUserLearning=1\n")

    def run(self, script, expect_status=0, expect_stderr=None, env=None, timeout=240):
        path = script if Path(script).is_absolute() else self.scripts / script
        cmd = [str(self.program), "--offscreen", "--script", str(path), *self.extra,
               "--data-dir", str(self.data), "--prefs", str(self.prefs)]
        r = subprocess.run(cmd, cwd=self.work, capture_output=True, text=True, timeout=timeout,
                           env=env)
        expect(r.returncode == expect_status,
               f"{path.name}: exit status {r.returncode}, expected {expect_status}\n{r.stderr}")
        if expect_stderr is not None:
            expect(expect_stderr in r.stderr, f"{path.name}: stderr lacks {expect_stderr!r}:\n{r.stderr}")
        return r

    def dump(self, name):
        path = self.work / name
        expect(path.exists(), f"no dump {name}")
        return (self.dump_class or Dump)(json.loads(path.read_text()), name)

    def file(self, relative):
        return self.data / relative

    def image(self, relative):
        path = self.file(relative)
        expect(path.exists(), f"no file {relative}")
        return Image.open(path).convert("RGBA")

    def compare_shot(self, name, reference_dir):
        print(compare_shot(self.work / name, Path(reference_dir) / name))


def strip_indices(path):
    """A dump path without its sibling indices: "A/Color[3]/Number" -> "A/Color/Number"."""
    return re.sub(r"\[\d+\]", "", path)


class Dump:
    def __init__(self, json_value, name):
        self.json, self.name = json_value, name

    @property
    def screen(self):
        return self.json["screen"]

    def all(self, path):
        """The objects at `path` in dump order. A path with indices names one object; one
        without matches every object whose path is that with its indices stripped, so
        "Buttons/Color/Number" lists the Number of every palette button."""
        if "[" in path:
            return [o for o in self.json["objects"] if o["path"] == path]
        return [o for o in self.json["objects"] if strip_indices(o["path"]) == path]

    def get(self, path, index=0):
        found = self.all(path)
        expect(len(found) > index, f"{self.name}: no object {path}")
        return found[index]

    def fill(self, path):
        return self.get(path)["fill"]

    def size(self):
        return self.json["camera"]["size"]


def main(flows, make_flow, takes_argument=False):
    """Runs the flow named on the command line: --program, --source, --work, the flow's name
    and, where the flows take one, an integer argument. Returns the exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("flow", choices=sorted(flows))
    if takes_argument:
        parser.add_argument("argument", nargs="?", type=int, default=0)
    args = parser.parse_args()
    flow = make_flow(args.program, args.source, args.work)
    try:
        if takes_argument:
            flows[args.flow](flow, args.argument)
        else:
            flows[args.flow](flow)
    except FlowError as e:
        print(f"{args.flow}: {e}", file=sys.stderr)
        return 1
    print(f"{args.flow}: ok")
    return 0
