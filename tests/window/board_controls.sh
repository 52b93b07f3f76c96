#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The board's new controls in a real window (under Xvfb, started by the caller), with the mouse
# and the keys, on picture 9/27 with one cell painted by an offscreen run before: "Start over"
# asks "Clear this painting?"; Keep goes back to the question with the progress kept; Clear
# moves it aside as the kept copy; the zoom buttons zoom; P opens the preview and closes it.
set -euo pipefail
program=$1
scripts=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"
progress=$work/data/List/9/27c.png
common=(--board 9/27 --size 540x960 --data-dir "$work/data" --prefs "$work/prefs")

"$program" --offscreen --script "$scripts/paint_one.txt" "${common[@]}" 2>"$work/stderr.first"
[ -s "$progress" ] || fail "the first run saved no progress"

"$program" "${common[@]}" --dump "$dump" 2>"$work/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"
click() {  # click PATH: the middle of the active object at PATH, then its panel's move ends
  local x y
  read -r x y < <(dump_query "centre('$1')") || fail "no $1 to click"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.8
  fresh_dump
}
key() {
  xdotool key --window "$wid" "$1"
  sleep 0.8
  fresh_dump
}
active() { dump_query "obj('$1') is not None"; }

wait_for test -s "$dump"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.8
fresh_dump
active UI/ResumePanel || fail "no resume question on the painted picture"

click UI/ResumePanel/Box/No
active UI/ClearPanel || fail "Start over did not ask first"
[ "$(dump_query "obj('UI/ClearPanel/Content/Question')['text']")" = "Clear this painting?" ] ||
  fail "the question says $(dump_query "obj('UI/ClearPanel/Content/Question')['text']")"
click UI/ClearPanel/Content/Keep
active UI/ClearPanel && fail "Keep left the question open"
active UI/ResumePanel || fail "Keep did not go back to the resume question"
[ -s "$progress" ] || fail "Keep lost the progress"

click UI/ResumePanel/Box/No
click UI/ClearPanel/Content/Clear
active UI/ResumePanel && fail "Clear left the resume question open"
[ -e "$progress" ] && fail "Clear left the progress in place"
[ -s "$progress.cleared" ] || fail "Clear kept no copy of the painting"

size=$(dump_query "d['camera']['size']")
click UI/TopIcons/Zoom/ZoomIn/Button
dump_query "d['camera']['size'] < $size" || fail "zoom in left the view at $(dump_query "d['camera']['size']")"
click UI/TopIcons/Zoom/ZoomOut/Button
dump_query "d['camera']['size'] == $size" || fail "zoom out did not go back to $size"

key p
active UI/Palette && fail "P did not open the preview"
key p
active UI/Palette || fail "a second P did not close the preview"

kill -TERM "$pid"
wait "$pid"
trap - EXIT
echo "Start over asked, Keep kept, Clear kept a copy aside; the zoom buttons zoomed; P toggled the preview"
