#!/usr/bin/python3
"""Checks on the Debian package that cpack makes, each run on its own copy unpacked with
dpkg-deb -x into a fresh temporary root (outside the build tree, so the program cannot fall
back to the source tree's assets).

    package_checks.py --build-dir DIR --source DIR --out DIR --id APP_ID --version V CHECK

CHECK is one of: build, contents, desktop, metainfo, manual, run, lintian.
"""
import argparse
import gzip
import json
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image

ICON_SIZES = (16, 32, 48, 64, 128, 256, 512)


class CheckError(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckError(message)


def run(cmd, timeout=300, **kw):
    """Runs an argument vector (never a shell) and returns it; a failure is a CheckError."""
    r = subprocess.run([str(c) for c in cmd], capture_output=True, text=True, timeout=timeout,
                       **kw)
    expect(r.returncode == 0, f"{' '.join(str(c) for c in cmd)}: status {r.returncode}\n"
                              f"{r.stdout}{r.stderr}")
    return r


class Package:
    def __init__(self, args):
        self.args = args
        self.out = Path(args.out)
        self.source = Path(args.source)
        self.app_id = args.id

    def deb(self):
        debs = sorted(self.out.glob("tessera_*.deb"))
        expect(len(debs) == 1, f"expected one package in {self.out}, found {[d.name for d in debs]}")
        return debs[0]

    def unpacked(self):
        """A fresh temporary root with the package unpacked in it; removed by the caller."""
        root = Path(tempfile.mkdtemp(prefix="tessera-deb-"))
        run(["dpkg-deb", "-x", self.deb(), root])
        return root


def check_build(pkg):
    shutil.rmtree(pkg.out, ignore_errors=True)
    pkg.out.mkdir(parents=True)
    run(["cpack", "-G", "DEB", "--config", Path(pkg.args.build_dir) / "CPackConfig.cmake",
         "-B", pkg.out], cwd=pkg.out)
    deb = pkg.deb()
    expect(deb.name.startswith(f"tessera_{pkg.args.version}_"), f"package named {deb.name}")
    print(f"built {deb}")


def check_contents(pkg, root):
    fields = run(["dpkg-deb", "-f", pkg.deb(), "Package", "Version", "Depends", "Section"]).stdout
    print(fields)
    expect(f"Version: {pkg.args.version}" in fields, "the package's version is the project's")
    depends = re.search(r"^Depends: (.*)$", fields, re.M)
    expect(depends is not None, "the package declares no dependencies (dpkg-shlibdeps did not run)")
    for library in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libspng0",
                    "libavcodec", "libc6"):
        expect(library in depends.group(1), f"Depends lacks {library}: {depends.group(1)}")

    usr = root / "usr"
    expect((usr / "bin/tessera").is_file(), "no usr/bin/tessera")
    # FFmpeg is loaded through the media plug-in when a video plays, never at start.
    plugins = sorted(usr.glob("lib/**/tessera/libtessera_media.so"))
    expect(len(plugins) == 1, f"the media plug-in is not installed once under usr/lib: {plugins}")
    needed = run(["readelf", "-d", usr / "bin/tessera"]).stdout
    expect("libav" not in needed and "libswscale" not in needed,
           "usr/bin/tessera links FFmpeg itself instead of through its plug-in")
    assets = pkg.source / "assets"
    wanted = sorted(str(p.relative_to(assets)) for p in assets.rglob("*") if p.is_file())
    shipped = usr / "share/tessera"
    have = sorted(str(p.relative_to(shipped)) for p in shipped.rglob("*") if p.is_file())
    expect(have == wanted, "share/tessera differs from assets/: missing "
           f"{sorted(set(wanted) - set(have))[:5]}, extra {sorted(set(have) - set(wanted))[:5]}")
    for size in ICON_SIZES:
        icon = usr / f"share/icons/hicolor/{size}x{size}/apps/{pkg.app_id}.png"
        expect(icon.is_file(), f"no {size} px icon")
        with Image.open(icon) as im:
            expect(im.size == (size, size), f"the {size} px icon is {im.size}")
            expect(im.mode == "RGBA", f"the {size} px icon is {im.mode}, not RGBA")
    # The generator draws the design of assets/icon.png: at 512 px they are the same picture.
    with Image.open(usr / f"share/icons/hicolor/512x512/apps/{pkg.app_id}.png") as drawn, \
            Image.open(assets / "icon.png") as design:
        expect(drawn.convert("RGBA").tobytes() == design.convert("RGBA").tobytes(),
               "the 512 px icon is not the design of assets/icon.png")
    for path in (f"share/applications/{pkg.app_id}.desktop",
                 f"share/metainfo/{pkg.app_id}.metainfo.xml", "share/man/man6/tessera.6.gz",
                 "share/doc/tessera/copyright", "share/doc/tessera/changelog.gz"):
        expect((usr / path).is_file(), f"no usr/{path}")
    copyright_text = (usr / "share/doc/tessera/copyright").read_text()
    for row in ("Files: List/*/Color/*.png", "Files: fonts/*", "fonts/LICENSE-DejaVu.txt",
                "/usr/share/common-licenses/Apache-2.0"):
        expect(row in copyright_text, f"the copyright file lacks {row!r}")


def check_desktop(pkg, root):
    entry = root / f"usr/share/applications/{pkg.app_id}.desktop"
    r = run(["desktop-file-validate", entry])
    expect(r.stdout.strip() == "", f"desktop-file-validate says:\n{r.stdout}")
    text = entry.read_text()
    icon = re.search(r"^Icon=(.*)$", text, re.M).group(1)
    expect(icon == pkg.app_id, f"Icon={icon}, not the app id")
    program = re.search(r"^Exec=(\S+)", text, re.M).group(1)
    expect((root / "usr/bin" / program).is_file(), f"Exec={program} is not in usr/bin")


def check_metainfo(pkg, root):
    metainfo = root / f"usr/share/metainfo/{pkg.app_id}.metainfo.xml"
    r = run(["appstreamcli", "validate", "--no-net", "--explain", metainfo])
    print(r.stdout)
    component = ET.parse(metainfo).getroot()
    expect(component.findtext("id") == pkg.app_id, "the metainfo's id is not the app id")
    launchable = component.findtext("launchable")
    expect((root / "usr/share/applications" / launchable).is_file(),
           f"the launchable {launchable} is not installed")
    newest = component.find("releases/release")
    expect(newest is not None and newest.get("version") == pkg.args.version,
           f"the newest release is not {pkg.args.version}: list it in the metainfo")
    shots = component.findall("screenshots/screenshot/image")
    expect(len(shots) >= 4, f"{len(shots)} screenshots")
    for image in shots:
        name = image.text.strip().rsplit("/", 1)[-1]
        local = pkg.source / "docs/screenshots" / name
        expect(local.is_file(), f"the metainfo names {name}, which docs/screenshots lacks")
        with Image.open(local) as im:
            declared = (int(image.get("width")), int(image.get("height")))
            expect(im.size == declared, f"{name} is {im.size}, the metainfo says {declared}")


def check_manual(pkg, root):
    page = gzip.decompress((root / "usr/share/man/man6/tessera.6.gz").read_bytes()).decode()
    help_text = run([root / "usr/bin/tessera", "--help"]).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))
    expect(len(options) >= 8, f"--help lists only {options}")
    missing = [o for o in options if o.replace("-", r"\-") not in page]
    expect(not missing, f"the manual does not describe {missing}")
    for section in (".SH OPTIONS", ".SH KEYS", ".SH FILES"):
        expect(section in page, f"the manual lacks {section}")
    r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", "-"],
                       input=page, capture_output=True, text=True, timeout=60)
    expect(r.returncode == 0 and not r.stderr.strip(), f"man reports:\n{r.stderr}")


# Home, Play, Birds (in sight, and a short list to load), its first picture on the board, quit.
BIRDS = 1
ROAD = f"""frames 120
dump home.json
click Canvas/Home/Play
frames 30
click Canvas/Category/Scroll/Cells/Cell[{BIRDS}]
frames 120
dump gallery.json
click Canvas/Content/GridArea/Grid/Rows/0/Left
frames 60
dump board.json
quit
"""


def check_run(pkg, root):
    work = Path(tempfile.mkdtemp(prefix="tessera-run-"))
    try:
        (work / "road.txt").write_text(ROAD)
        r = subprocess.run([root / "usr/bin/tessera", "--offscreen", "--script", "road.txt",
                            "--data-dir", work / "data", "--prefs", work / "prefs"],
                           cwd=work, capture_output=True, text=True, timeout=240)
        expect(r.returncode == 0, f"the unpacked program ended with {r.returncode}\n{r.stderr}")
        dumps = {n: json.loads((work / f"{n}.json").read_text()) for n in ("home", "gallery", "board")}
        expect(dumps["home"]["screen"] == "Home", f"it started on {dumps['home']['screen']}")
        expect(dumps["gallery"]["screen"] == "Gallery", f"Play led to {dumps['gallery']['screen']}")
        board = dumps["board"]
        expect(board["screen"] == "Main", f"the first picture opened {board['screen']}")
        picture = next((o for o in board["objects"] if o["path"] == "Board/Picture"), None)
        expect(picture is not None and picture.get("sprite"),
               "the board shows no picture: the installed assets were not found")
        with Image.open(root / f"usr/share/tessera/List/{BIRDS}/Color/0.png") as colour:
            expect(tuple(picture["sprite"]) == colour.size,
                   f"the board shows {picture['sprite']}, the installed picture is {colour.size}")
        print("the unpacked program went Home -> Birds -> picture 0 and quit with status 0")
        # A photo as the camera is read at start through the media plug-in, which the
        # unpacked program must find in its own lib folder.
        (work / "quit.txt").write_text("frames 1\nquit\n")
        photo = pkg.source / "tests/fixtures/photo/photo.jpg"
        r = subprocess.run([root / "usr/bin/tessera", "--offscreen", "--script", "quit.txt",
                            "--camera-file", photo, "--data-dir", work / "data2",
                            "--prefs", work / "prefs2"],
                           cwd=work, capture_output=True, text=True, timeout=240)
        expect(r.returncode == 0, f"the unpacked program could not read a photo ({r.returncode}):\n"
                                  f"{r.stderr}")
        print("the unpacked program read a photo through its media plug-in")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_lintian(pkg, _root):
    r = subprocess.run(["lintian", "--fail-on", "error", "--no-tag-display-limit", pkg.deb()],
                       capture_output=True, text=True, timeout=600)
    print(r.stdout + r.stderr)
    errors = [line for line in r.stdout.splitlines() if line.startswith("E:")]
    expect(r.returncode == 0 and not errors, f"lintian reports errors:\n" + "\n".join(errors))


CHECKS = {"contents": check_contents, "desktop": check_desktop, "metainfo": check_metainfo,
          "manual": check_manual, "run": check_run, "lintian": check_lintian}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("--build-dir", "--source", "--out", "--id", "--version"):
        parser.add_argument(name, required=True)
    parser.add_argument("check", choices=["build", *CHECKS])
    args = parser.parse_args()
    pkg = Package(args)
    try:
        if args.check == "build":
            check_build(pkg)
            return 0
        root = pkg.unpacked() if args.check != "lintian" else None
        try:
            CHECKS[args.check](pkg, root)
        finally:
            if root:
                shutil.rmtree(root, ignore_errors=True)
    except (CheckError, OSError, subprocess.TimeoutExpired, ET.ParseError) as e:
        print(f"package {args.check}: {e}", file=sys.stderr)
        return 1
    print(f"package {args.check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
