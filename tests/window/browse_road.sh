#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Walks the road a new user takes in a real window (under Xvfb, started by the caller) with
# xdotool, finding every control through the scene dump: Home, Play, "Toys", picture 17, two
# cells painted with the hint, back to the list (picture 17's thumbnail in sight), back to the
# categories, back Home, Escape, and "Leave": the program must end with status 0.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"

"$program" --dump "$dump" --data-dir "$work/data" --prefs "$work/prefs" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

query() {  # query EXPR: evaluates a Python expression over the dump (dump_query.py)
  python3 "$(dirname "$0")/dump_query.py" "$dump" "$1"
}
wait_for() {  # wait_for EXPR: up to 20 s for the dump to satisfy it
  for _ in $(seq 200); do query "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "timed out waiting for: $1" >&2
  return 1
}
fresh_dump() {  # asks for a dump and waits until it is newer than the last one
  local before
  before=$(query 'd["frame"]')
  kill -USR1 "$pid"
  wait_for "d['frame'] != $before"
}
click() {  # click PATH: a left click on the middle of the control
  local at
  at=$(query "centre('$1')")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $at click 1
}
screen_is() { wait_for "d['screen'] == '$1'"; }
wheel_until() {  # wheel_until TRIES EXPR: turns the wheel down over the list until EXPR holds
  xdotool mousemove --window "$wid" 270 600
  for _ in $(seq "$1"); do
    fresh_dump
    query "$2" >/dev/null && return 0
    xdotool click 5
    sleep 0.1
  done
  echo "the wheel never brought: $2" >&2
  return 1
}

wait_for 'd["screen"] == "Home"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera - Home$' | head -1)
sleep 2  # the title paints itself in
fresh_dump
click Canvas/Home/Play
screen_is Category

# Toys is below the window: the wheel scrolls the categories to it.
wheel_until 12 "(lambda o: o and o['rect'][1] + o['rect'][3] < 900)(obj('Canvas/Category/Scroll/Cells/Cell[7]'))"
click 'Canvas/Category/Scroll/Cells/Cell[7]'
screen_is Gallery
[ "$(query 'obj("Canvas/TopBar/Title")["text"]')" = "Toys" ]

# Picture 17 is in row 8, further down the list.
wheel_until 60 "(lambda o: o and 200 < o['rect'][1] < 600)(obj('Canvas/Content/GridArea/Grid/Rows/8/Right'))"
click Canvas/Content/GridArea/Grid/Rows/8/Right
screen_is Main
sleep 0.5
fresh_dump

for _ in 1 2; do  # the hint brings a cell of the colour to the middle; a tap paints it
  click UI/MiddleIcons/Hint/Button
  sleep 1.2
  xdotool mousemove --window "$wid" 270 480 click 1
  sleep 0.3
done
fresh_dump
painted=$(query 'obj("UI/Progress/Fill")["fill"]')
python3 -c "import sys; sys.exit(0 if float('$painted') > 0 else 1)" || {
  echo "nothing was painted (progress $painted)" >&2
  exit 1
}

click UI/TopIcons/Back/Button
screen_is Gallery
sleep 0.6  # the list scrolls to the row of the picture just left
fresh_dump
query "obj('Canvas/Content/GridArea/Grid/Rows/8/Right/17')" >/dev/null || {
  echo "picture 17 is not in sight after coming back" >&2
  exit 1
}
[ -s "$work/data/List/7/17.png" ] && [ -s "$work/data/List/7/17c.png" ]
import -window "$wid" "$work/gallery.png"

# The paging keys, as in a desktop list: End shows the last row (77 pictures: row 38), Home
# the first; Page Down moves on from the top.
shows() {  # shows EXPR: fresh dumps, 150 of them at most, until EXPR holds
  for _ in $(seq 150); do
    fresh_dump
    query "$1" >/dev/null && return 0
    sleep 0.1
  done
  echo "never: $1; rows in sight: $(query "[o['path'] for o in d['objects'] if o['active'] and o['path'].count('/') == 5 and '/Rows/' in o['path']]")" >&2
  return 1
}
xdotool mousemove --window "$wid" 270 600
xdotool key --window "$wid" End
shows "obj('Canvas/Content/GridArea/Grid/Rows/38/Left') is not None"
xdotool key --window "$wid" Home
shows "obj('Canvas/Content/GridArea/Grid/Rows/0/Left') is not None"
xdotool key --window "$wid" Next
shows "obj('Canvas/Content/GridArea/Grid/Rows/0/Left') is None"
# The scroll bar's thumb, dragged to the bottom with the mouse, brings the end too.
read -r tx ty < <(query "centre('Canvas/Content/GridArea/ScrollBar/Thumb')")
# A frame goes by between the steps (fresh_dump), as between a person's.
xdotool mousemove --window "$wid" "$tx" "$ty" mousedown 1
fresh_dump
for y in 400 600 800 950; do
  xdotool mousemove --window "$wid" "$tx" "$y"
  fresh_dump
done
xdotool mouseup 1
shows "obj('Canvas/Content/GridArea/Grid/Rows/38/Left') and 'dragged'"

click Canvas/TopBar/Back/Button
screen_is Category
fresh_dump
click Canvas/Category/TopBar/Back/Button
screen_is Home
fresh_dump
xdotool key --window "$wid" Escape
sleep 0.5
fresh_dump
wait_for 'obj("Canvas/ExitPanel") is not None'
click Canvas/ExitPanel/Content/Yes
status=0
wait "$pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  echo "leaving through the exit panel ended with status $status" >&2
  exit 1
fi
echo "walked Home -> Toys -> picture 17 -> back to Home and out in the window"
