#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Files the package carries besides the program, made at build time:

    debian_files.py gzip IN OUT
        IN compressed as Debian wants it (best compression, no name or time inside).
    debian_files.py copyright --licenses LICENSES.md --fonts DIR --homepage URL --license SPDX --out FILE
        The copyright file: the program's licence, then assets/LICENSES.md as plain text, then
        the full text of every licence shipped beside the fonts.
    debian_files.py changelog --metainfo FILE --package NAME --maintainer "NAME <ADDRESS>" --out FILE.gz
        A Debian changelog with one entry per release of the AppStream metainfo, newest first.
"""
import argparse
import datetime
import gzip
import io
import os
import re
import sys
import textwrap
import xml.etree.ElementTree as ET

WIDTH = 79
COMMON_LICENSES = {"Apache-2.0": "/usr/share/common-licenses/Apache-2.0"}


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def gzipped(data):
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as z:
        z.write(data)
    return out.getvalue()


def plain(markdown):
    """Inline markdown as plain text: code marks and link brackets dropped."""
    text = markdown.replace("`", "")
    return re.sub(r"\[([^\]]*)\]\(([^)]*)\)", r"\1 (\2)", text).strip()


def wrap(text, hanging=""):
    """Filled to the width; lines after the first indented by `hanging`."""
    return textwrap.fill(text, WIDTH, subsequent_indent=hanging, break_on_hyphens=False,
                         break_long_words=False)


def licenses_as_text(markdown):
    """assets/LICENSES.md as plain text: its table becomes one paragraph block per row."""
    lines = markdown.splitlines()
    out, header, rows = [], None, 0
    paragraph = []

    def flush():
        if paragraph:
            out.extend([wrap(" ".join(paragraph)), ""])
            paragraph.clear()

    for line in lines:
        stripped = line.strip()
        if stripped.startswith("|"):
            flush()
            cells = [plain(c) for c in stripped.strip("|").split("|")]
            if all(re.fullmatch(r":?-+:?", c) for c in cells):
                continue
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                raise ValueError(f"a table row with {len(cells)} cells under {len(header)} headings")
            for name, value in zip(header, cells):
                out.append(wrap(f"{name}: {value}", hanging="  "))
            out.append("")
            rows += 1
        elif stripped.startswith("#"):
            flush()
            title = stripped.lstrip("#").strip()
            out.extend([title, "=" * len(title), ""])
        elif stripped:
            paragraph.append(plain(stripped))
        else:
            flush()
    flush()
    if rows == 0:
        raise ValueError("no table of asset sources found")
    return "\n".join(out).rstrip() + "\n"


def copyright_text(args):
    with open(args.licenses, encoding="utf-8") as f:
        assets = licenses_as_text(f.read())
    parts = [
        "Tessera, a colour-by-number pixel-art colouring book",
        f"Upstream: {args.homepage}",
        "",
        wrap("Copyright: the Tessera developers. The program, its build files and the assets "
             "made for it are released under the licence " + args.license + "."),
        "",
    ]
    if args.license in COMMON_LICENSES:
        parts += [wrap(f"On Debian systems the full text of the {args.license} licence is in "
                       f"{COMMON_LICENSES[args.license]}."), ""]
    parts += [wrap("The built-in assets are installed in /usr/share/tessera; the paths below are "
                   "relative to that folder."), "", assets]
    for name in sorted(os.listdir(args.fonts)):
        if not name.startswith("LICENSE"):
            continue
        with open(os.path.join(args.fonts, name), encoding="utf-8") as f:
            text = f.read().strip()
        title = f"fonts/{name}"
        parts += ["", title, "-" * len(title), "", text]
    return "\n".join(parts).rstrip() + "\n"


def changelog_text(args):
    root = ET.parse(args.metainfo).getroot()
    releases = root.findall("./releases/release")
    if not releases:
        raise ValueError(f"{args.metainfo} lists no release")
    entries = []
    for release in releases:
        version, date = release.get("version"), release.get("date")
        if not version or not date:
            raise ValueError("a release without its version or date")
        when = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        notes = []
        for node in release.iter():
            if node.tag in ("p", "li") and node.text:
                notes.append(" ".join(node.text.split()))
        if not notes:
            notes = [f"Release {version}."]
        body = "\n".join(textwrap.fill(n, 78, initial_indent="  * ", subsequent_indent="    ")
                         for n in notes)
        stamp = when.strftime("%a, %d %b %Y %H:%M:%S +0000")
        entries.append(f"{args.package} ({version}) unstable; urgency=medium\n\n{body}\n\n"
                       f" -- {args.maintainer}  {stamp}\n")
    return "\n".join(entries)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    z = sub.add_parser("gzip")
    z.add_argument("source")
    z.add_argument("out")
    c = sub.add_parser("copyright")
    for name in ("--licenses", "--fonts", "--homepage", "--license", "--out"):
        c.add_argument(name, required=True)
    log = sub.add_parser("changelog")
    for name in ("--metainfo", "--package", "--maintainer", "--out"):
        log.add_argument(name, required=True)
    args = parser.parse_args()
    try:
        if args.command == "gzip":
            with open(args.source, "rb") as f:
                write_atomically(args.out, gzipped(f.read()))
        elif args.command == "copyright":
            write_atomically(args.out, copyright_text(args).encode("utf-8"))
        else:
            write_atomically(args.out, gzipped(changelog_text(args).encode("utf-8")))
    except (OSError, ValueError, ET.ParseError) as e:
        print(f"debian_files.py {args.command}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
