#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Shares and saves in a real window (under Xvfb, started by the caller) with xdotool, finding
# every control through the scene dump. On Home the share button raises the share sheet with
# the app's icon; where xclip is installed, Copy image puts that very PNG on the clipboard,
# else the action is shown off with the reason. On the board, Save writes the picture into the
# Pictures folder at 25 pixels a cell and says so, and Share raises the sheet there too, where
# Save original size saves it one pixel a cell.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"
unset WAYLAND_DISPLAY TESSERA_SHARE_LOG  # the X session's clipboard, and the real tools

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT
start() {  # start ARGS...: the program in a window, with its dump
  rm -f "$dump"
  "$program" --dump "$dump" --data-dir "$work/data" --prefs "$work/prefs" \
    --pictures-dir "$work/Pictures" "$@" &
  pid=$!
}
# shellcheck source=dump_control.sh
source "$(dirname "$0")/dump_control.sh"
png_size() {  # png_size FILE: "[width, height]" from the PNG header
  python3 -c "import struct, sys; print(list(struct.unpack('>II', open(sys.argv[1], 'rb').read()[16:24])))" "$1"
}
quit() {  # Ctrl+Q ends the run as closing the window does, with status 0
  # The window may be gone before the key is released, which xdotool takes for an error.
  xdotool key --window "$wid" ctrl+q 2>/dev/null || true
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || {
    echo "the program ended with status $status" >&2
    exit 1
  }
}

# Home: the share button raises the sheet with the icon, its subject and text.
start
wait_for 'd["screen"] == "Home"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera' | head -1)
sleep 1  # the title paints itself in
wait_for "obj('Canvas/Home/Buttons/Share/Button')"
click Canvas/Home/Buttons/Share/Button
sheet=Canvas/ShareSheet/Panel/Card
wait_for "obj('$sheet/Subject')['text'] == 'Tessera' and 'Creativity Takes Courage.' in obj('$sheet/Text')['text']"
sleep 0.5  # the sheet rises
[ -s "$work/data/screenshot.png" ]
wait_for "obj('$sheet/Frame/Picture')['sprite'] == $(png_size "$work/data/screenshot.png")"

if command -v xclip >/dev/null; then
  wait_for "obj('$sheet/Actions/CopyImage/Reason')['text'] == ''"
  click "$sheet/Actions/CopyImage/Button"
  wait_for "obj('Canvas/Toast/Text')['text'] == 'Picture copied '"
  timeout 10 xclip -o -selection clipboard -t image/png >"$work/clipboard.png"
  cmp "$work/clipboard.png" "$work/data/screenshot.png" || {
    echo "the clipboard does not hold the shared picture" >&2
    exit 1
  }
else
  wait_for "obj('$sheet/Actions/CopyImage/Reason')['text'] == 'needs xclip'"
  click Canvas/ShareSheet/Panel/Card/Cancel
fi
wait_for "obj('Canvas/ShareSheet/Panel') is None"
quit

# The board: Save puts the picture in the Pictures folder; Share raises the sheet.
start --board 9/27
wait_for 'd["screen"] == "Main"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera' | head -1)
wait_for "obj('UI/TopIcons/Save/Button')"
click UI/TopIcons/Save/Button
wait_for "obj('UI/Toast/Message')['text'] == 'Saved to Gallery '"
saved=$(find "$work/Pictures/Tessera" -name 'Tessera_*.png' | head -1)
[ -n "$saved" ] && [ -s "$saved" ] || {
  echo "nothing was saved in the Pictures folder" >&2
  exit 1
}
size=$(png_size "$saved")
# 40 x 42 cells, 25 pixels a cell: the longer side past 1024.
[ "$size" = "[1000, 1050]" ] || {
  echo "the saved picture is $size, not 40 x 42 cells at 25 pixels a cell" >&2
  exit 1
}
click UI/TopIcons/Share/Button
wait_for "obj('UI/ShareSheet/Panel/Card/Subject')['text'] == 'Tessera'"
# Save original size on the sheet: the one pixel a cell picture beside the first.
sleep 0.5  # the sheet rises
wait_for "obj('UI/ShareSheet/Panel/Card/SaveOriginal')"
click UI/ShareSheet/Panel/Card/SaveOriginal
wait_for "obj('UI/ShareSheet/Panel') is None"
original=$(find "$work/Pictures/Tessera" -name 'Tessera_*.png' ! -path "$saved" | head -1)
[ -n "$original" ] || {
  echo "Save original size saved nothing" >&2
  exit 1
}
size=$(png_size "$original")
[ "$size" = "[40, 42]" ] || {
  echo "the original size is $size, not 40 x 42" >&2
  exit 1
}
quit
echo "shared from Home and the board, and saved $(basename "$saved") in the window"
