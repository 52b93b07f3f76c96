#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The message catalogues, checked as translators and the build use them.

  check_catalogues.py complete  --source DIR
      every po/LANG.po there is: listed in po/LINGUAS, accepted by `msgfmt --check`, with no
      untranslated or fuzzy message and none of the template's messages missing
  check_catalogues.py template  --source DIR
      po/tessera.pot holds exactly the messages the sources, the menu entry and the metainfo
      have now (po/extract.sh), so that no text reaches a person untranslated
  check_catalogues.py merged    --source DIR --build-dir DIR --id APP_ID
      the built menu entry and metainfo carry each catalogue's language
"""
import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

failures = []


def expect(ok, message):
    if not ok:
        failures.append(message)
        print(f"FAIL: {message}")


def languages(source):
    po = source / "po"
    listed = [l.strip() for l in (po / "LINGUAS").read_text().splitlines()
              if l.strip() and not l.startswith("#")]
    present = sorted(p.stem for p in po.glob("*.po"))
    return listed, present


# "12 translated messages, 1 fuzzy translation, 3 untranslated messages."
def statistics(text):
    counts = {"translated": 0, "fuzzy": 0, "untranslated": 0}
    for number, kind in re.findall(r"(\d+) (translated|fuzzy|untranslated)", text):
        counts[kind] = int(number)
    return counts


def check_complete(args):
    listed, present = languages(args.source)
    po = args.source / "po"
    for lang in present:
        expect(lang in listed, f"po/{lang}.po is not listed in po/LINGUAS: it would not be built")
    for lang in (l for l in listed if l in present):
        r = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null",
                            po / f"{lang}.po"], capture_output=True, text=True)
        expect(r.returncode == 0, f"{lang}: msgfmt --check refuses it:\n{r.stderr}")
        counts = statistics(r.stderr)
        print(f"{lang}: {counts['translated']} translated, {counts['fuzzy']} fuzzy, "
              f"{counts['untranslated']} untranslated")
        expect(counts["translated"] > 0, f"{lang}: nothing translated")
        expect(counts["fuzzy"] == 0, f"{lang}: {counts['fuzzy']} fuzzy messages")
        expect(counts["untranslated"] == 0, f"{lang}: {counts['untranslated']} untranslated")
        # A message of the template the catalogue lacks is not counted above.
        r = subprocess.run(["msgcmp", po / f"{lang}.po", po / "tessera.pot"],
                           capture_output=True, text=True)
        expect(r.returncode == 0, f"{lang}: lacks messages of the template:\n{r.stderr}")
    print(f"{len([l for l in listed if l in present])} of {len(listed)} listed languages have a "
          f"catalogue")


# The messages of a catalogue as a sorted text without places and header: what translators see.
def messages(pot):
    r = subprocess.run(["msgcat", "--no-location", "--no-wrap", "--sort-output", pot],
                       capture_output=True, text=True, check=True)
    entries = r.stdout.split("\n\n")
    return "\n\n".join(e for e in entries[1:] if e.strip()).strip()


def check_template(args):
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / "fresh.pot"
        subprocess.run([args.source / "po/extract.sh", fresh], check=True)
        now, committed = messages(fresh), messages(args.source / "po/tessera.pot")
    if now != committed:
        new = set(now.split("\n\n")) - set(committed.split("\n\n"))
        gone = set(committed.split("\n\n")) - set(now.split("\n\n"))
        expect(False, "po/tessera.pot is out of date: run po/extract.sh (or the target pot)\n"
               f"new in the sources:\n" + "\n".join(sorted(new)) +
               "\nno longer in the sources:\n" + "\n".join(sorted(gone)))


def check_merged(args):
    listed, present = languages(args.source)
    built = args.build_dir / "packaging"
    entry = (built / f"{args.id}.desktop").read_text()
    metainfo = (built / f"{args.id}.metainfo.xml").read_text()
    for lang in (l for l in listed if l in present):
        for key in ("GenericName", "Comment", "Keywords"):
            expect(re.search(rf"^{key}\[{lang}\]=.+", entry, re.M),
                   f"{lang}: the menu entry has no {key}[{lang}]")
        expect(f'<summary xml:lang="{lang}">' in metainfo,
               f"{lang}: the metainfo has no translated summary")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=["complete", "template", "merged"])
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--build-dir", type=Path)
    parser.add_argument("--id")
    args = parser.parse_args()
    {"complete": check_complete, "template": check_template, "merged": check_merged}[args.check](
        args)
    if failures:
        sys.exit(f"{len(failures)} failure(s)")


if __name__ == "__main__":
    main()
