#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Extracts every text a person sees into the message template: the program's sources (the
# keywords of engine/core/translate.h), the menu entry and the AppStream metainfo.
# Usage: po/extract.sh [OUTPUT]   (default: po/tessera.pot beside this script)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/po/tessera.pot}
cd "$top"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
find app engine backends \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort >"$tmp"
xgettext --from-code=UTF-8 --language=C++ --files-from="$tmp" \
  --keyword --keyword=_ --keyword=N_ --keyword=C_:1c,2 --keyword=tr --keyword=trn:1,2 \
  --flag=format:1:c-format --add-comments=TRANSLATORS: \
  --package-name=tessera --msgid-bugs-address=tessera@users.noreply.github.com \
  --sort-by-file --output="$out"
xgettext --join-existing --language=Desktop --output="$out" packaging/tessera.desktop.in
xgettext --join-existing --its=/usr/share/gettext/its/metainfo.its --output="$out" \
  packaging/tessera.metainfo.xml.in
# The creation date would change the committed template on every run.
sed -i '/^"POT-Creation-Date:/d' "$out"
