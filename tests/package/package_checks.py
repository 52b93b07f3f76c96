#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Checks on the Debian package that cpack makes, each run on its own copy unpacked with
dpkg-deb -x into a fresh temporary root (outside the build tree, so the program cannot fall
back to the source tree's assets).

    package_checks.py --build-dir DIR --source DIR --out DIR --id APP_ID --version V CHECK

CHECK is one of: build, contents, desktop, metainfo, manual, run, lintian, hardening, install
(the last from the build folder, without the package).
"""
import argparse
import gzip
import json
import os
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


def field(fields, name):
    found = re.search(rf"^{name}: (.*)$", fields, re.M)
    return found.group(1) if found else None


def check_contents(pkg, root):
    fields = run(["dpkg-deb", "-f", pkg.deb(), "Package", "Version", "Depends", "Recommends",
                  "Section"]).stdout
    print(fields)
    expect(field(fields, "Version") == pkg.args.version, "the package's version is the project's")
    depends = field(fields, "Depends")
    expect(depends is not None, "the package declares no dependencies (dpkg-shlibdeps did not run)")
    # The fonts come from the system's font packages, never as copies in this one.
    for package in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libspng0",
                    "libavcodec", "libc6", "libfontconfig1", "fonts-dejavu-core",
                    "fonts-font-awesome"):
        expect(package in depends, f"Depends lacks {package}: {depends}")
    recommends = field(fields, "Recommends") or ""
    for package in ("xdg-utils", "xdg-user-dirs", "fonts-vlgothic"):
        expect(package in recommends, f"Recommends lacks {package}: {recommends!r}")
    # The desktop entry files it under Game and the manual in section 6: so is the package.
    expect(field(fields, "Section") == "games", f"the package's section is {field(fields, 'Section')}")
    members = run(["ar", "t", pkg.deb()]).stdout.split()
    expect("data.tar.xz" in members, f"the package's data is not xz-compressed: {members}")
    control = Path(tempfile.mkdtemp(prefix="tessera-control-"))
    try:
        run(["dpkg-deb", "-e", pkg.deb(), control])
        scripts = sorted(p.name for p in control.iterdir()
                         if p.name in ("preinst", "postinst", "prerm", "postrm"))
        expect(not scripts, f"the package runs maintainer scripts {scripts}: it needs none")
    finally:
        shutil.rmtree(control, ignore_errors=True)

    usr = root / "usr"
    expect((usr / "games/tessera").is_file(), "no usr/games/tessera")
    expect(not (usr / "bin").exists(), "a game's program belongs in usr/games, not usr/bin")
    # FFmpeg is loaded through the media plug-in when a video plays, never at start; the
    # plug-in is private, outside the folders ldconfig reads.
    plugins = sorted(usr.glob("lib/**/tessera/libtessera_media.so"))
    expect(len(plugins) == 1, f"the media plug-in is not installed once under usr/lib: {plugins}")
    expect(plugins[0].parent.parent != usr / "lib",
           f"the plug-in is in {plugins[0].parent}, where ldconfig looks")
    needed = run(["readelf", "-d", usr / "games/tessera"]).stdout
    expect("libav" not in needed and "libswscale" not in needed,
           "usr/games/tessera links FFmpeg itself instead of through its plug-in")
    fonts = sorted(str(p.relative_to(root)) for p in root.rglob("*")
                   if p.suffix.lower() in (".ttf", ".otf", ".ttc"))
    expect(not fonts, f"the package carries font files: {fonts}")
    assets = pkg.source / "assets"
    wanted = sorted(str(p.relative_to(assets)) for p in assets.rglob("*")
                    if p.is_file() and p.relative_to(assets).parts[0] != "fonts")
    shipped = usr / "share/tessera"
    have = sorted(str(p.relative_to(shipped)) for p in shipped.rglob("*") if p.is_file())
    expect(have == wanted, "share/tessera differs from assets/ without fonts/: missing "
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
    expect((root / "usr/games" / program).is_file(), f"Exec={program} is not in usr/games")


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
    help_text = run([root / "usr/games/tessera", "--help"]).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--?[a-zA-Z][a-z-]*", help_text)))
    expect(len(options) >= 10, f"--help lists only {options}")
    # Every option and environment variable of the README's Options table, too.
    readme = (pkg.source / "README.md").read_text()
    section = readme.split("## Options", 1)[1].split("\n## ", 1)[0]
    table = "\n".join(line for line in section.splitlines() if line.startswith("|"))
    listed = set(re.findall(r"`(--?[a-zA-Z][a-z-]*|TESSERA_[A-Z_]+)", table))
    expect(len(listed) >= 12, f"the README's Options table lists only {sorted(listed)}")
    missing = [o for o in sorted(set(options) | listed) if o.replace("-", r"\-") not in page]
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
        r = subprocess.run([root / "usr/games/tessera", "--offscreen", "--script", "road.txt",
                            "--data-dir", work / "data", "--prefs", work / "prefs"],
                           cwd=work, capture_output=True, text=True, timeout=240)
        expect(r.returncode == 0, f"the unpacked program ended with {r.returncode}\n{r.stderr}")
        # The package has no fonts of its own: every face is the system's, found by fontconfig.
        expect("cannot open font" not in r.stderr, f"the unpacked program lacks a font:\n{r.stderr}")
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
        # The catalogues installed beside it: Home speaks German and Japanese, as a run from
        # the menu with LANGUAGE set would.
        (work / "home.txt").write_text("frames 30\ndump home.json\nquit\n")
        for language, play in (("de", "Spielen"), ("ja", "遊ぶ")):
            r = subprocess.run([root / "usr/games/tessera", "--offscreen", "--script", "home.txt",
                                "--data-dir", work / f"data-{language}",
                                "--prefs", work / f"prefs-{language}"], cwd=work,
                               env={**os.environ, "LANGUAGE": language},
                               capture_output=True, text=True, timeout=240)
            expect(r.returncode == 0, f"LANGUAGE={language}: status {r.returncode}\n{r.stderr}")
            home = json.loads((work / "home.json").read_text())
            shown = next((o.get("text") for o in home["objects"]
                          if o["path"] == "Canvas/Home/Play/Label"), None)
            expect(shown == play, f"LANGUAGE={language}: Play reads {shown!r}, not {play!r}")
        print("the unpacked program speaks German and Japanese from its installed catalogues")
        # A photo as the camera is read at start through the media plug-in, which the
        # unpacked program must find in its own lib folder.
        (work / "quit.txt").write_text("frames 1\nquit\n")
        photo = pkg.source / "tests/fixtures/photo/photo.jpg"
        r = subprocess.run([root / "usr/games/tessera", "--offscreen", "--script", "quit.txt",
                            "--camera-file", photo, "--data-dir", work / "data2",
                            "--prefs", work / "prefs2"],
                           cwd=work, capture_output=True, text=True, timeout=240)
        expect(r.returncode == 0, f"the unpacked program could not read a photo ({r.returncode}):\n"
                                  f"{r.stderr}")
        print("the unpacked program read a photo through its media plug-in")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_lintian(pkg, _root):
    r = subprocess.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit", "0",
                        pkg.deb()], capture_output=True, text=True, timeout=600)
    print(r.stdout + r.stderr)
    faults = [line for line in r.stdout.splitlines() if line.startswith(("E:", "W:"))]
    expect(r.returncode == 0 and not faults,
           f"lintian reports errors or warnings:\n" + "\n".join(faults))


def check_hardening(pkg, root):
    """Built with dpkg-buildflags: every ELF file is PIE (or a shared object), with full RELRO
    and BIND_NOW, and uses the checked functions of _FORTIFY_SOURCE."""
    for elf in (root / "usr/games/tessera", *root.glob("usr/lib/**/libtessera_media.so")):
        header = run(["readelf", "-h", elf]).stdout
        expect(re.search(r"Type:\s+DYN", header), f"{elf.name} is not position-independent")
        expect("GNU_RELRO" in run(["readelf", "-l", elf]).stdout, f"{elf.name} has no RELRO")
        dynamic = run(["readelf", "-d", elf]).stdout
        expect(re.search(r"\(BIND_NOW\)|FLAGS.*\bNOW\b", dynamic), f"{elf.name} is not BIND_NOW")
        symbols = run(["readelf", "--dyn-syms", "-W", elf]).stdout
        expect(re.search(r"__\w+_chk\b", symbols), f"{elf.name} calls no _FORTIFY_SOURCE function")
        print(f"{elf.relative_to(root)}: PIE, RELRO, BIND_NOW, fortified")


def check_install(pkg, _root):
    """`cmake --install` into a folder that is then moved, run where fontconfig knows no font:
    the installation carries copies of the fonts and the program finds them from its own
    folder."""
    work = Path(tempfile.mkdtemp(prefix="tessera-install-"))
    try:
        run(["cmake", "--install", pkg.args.build_dir, "--prefix", work / "first"])
        (work / "first").rename(work / "moved")
        fonts = work / "moved/share/tessera/fonts"
        for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fontawesome-webfont.ttf"):
            expect((fonts / name).is_file(), f"the installation lacks fonts/{name}")
        (work / "fonts.conf").write_text('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
        (work / "quit.txt").write_text("frames 30\ndump home.json\nquit\n")
        env = {**os.environ, "FONTCONFIG_FILE": str(work / "fonts.conf")}
        r = subprocess.run([work / "moved/games/tessera", "--offscreen", "--script", "quit.txt",
                            "--data-dir", work / "data", "--prefs", work / "prefs"], cwd=work,
                           env=env, capture_output=True, text=True, timeout=240)
        expect(r.returncode == 0, f"the moved installation ended with {r.returncode}\n{r.stderr}")
        expect("cannot open font" not in r.stderr, f"the moved installation lacks a font:\n{r.stderr}")
        home = json.loads((work / "home.json").read_text())
        expect(home["screen"] == "Home", f"the moved installation started on {home['screen']}")
        print("a moved installation ran on its own copies of the fonts")
    finally:
        shutil.rmtree(work, ignore_errors=True)


CHECKS = {"contents": check_contents, "desktop": check_desktop, "metainfo": check_metainfo,
          "manual": check_manual, "run": check_run, "lintian": check_lintian,
          "hardening": check_hardening, "install": check_install}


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
        root = pkg.unpacked() if args.check not in ("lintian", "install") else None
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
