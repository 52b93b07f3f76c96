#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The last cells in a real window (under Xvfb, started by the caller): on picture 9/27, colour 1
# has 9 cells, few enough for rings from the start. "]" selects it; Tab, Tab and Shift+Tab from
# the keyboard step to its cells (13, 4), (10, 5) and back, each as the hint shows a cell; a long
# press on the hint button steps on to (10, 5) without a hint at the release; the arrow takes
# the view to one of the colour's cells out of view.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"

"$program" --board 9/27 --size 540x960 --data-dir "$work/data" --prefs "$work/prefs" \
  --dump "$dump" 2>"$work/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"
key() {  # key KEYS: pressed in the window, then the view's move is left to end
  xdotool key --window "$wid" "$1"
  sleep 1.2
}
# The picture where the hint puts cell (x, y) of the 40 x 42 picture in the middle.
view_on() {
  fresh_dump
  dump_query "(obj('Board/Picture')['world'][:2] == [20 - $1 - 0.5, 21 - $2 - 0.5] and
               d['camera']['size'] == 8)" >/dev/null ||
    fail "the view is not on cell $1,$2: $(dump_query "obj('Board/Picture')['world']")"
}
rings() { dump_query "sum(1 for o in d['objects'] if o['active'] and
                          o['path'].startswith('Board/Picture/LastCells/Ring'))"; }

wait_for test -s "$dump"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.5

key bracketright
fresh_dump
[ "$(rings)" = 9 ] || fail "$(rings) rings on colour 1's nine cells"
key Tab
view_on 13 4
dump_query "obj('UI/LastCells/Arrow/Count')['text'] != ''" >/dev/null ||
  fail "no arrow while colour 1's cells are out of view"
key Tab
view_on 10 5
key shift+Tab
view_on 13 4

read -r x y < <(dump_query "centre('UI/MiddleIcons/Hint/Button')")
xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
sleep 1.5  # past the long press and its move
xdotool mouseup 1
sleep 1.2
view_on 10 5

read -r x y < <(dump_query "centre('UI/LastCells/Arrow')")
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 1.2
fresh_dump
dump_query "any(obj('Board/Picture')['world'][:2] == [20 - cx - 0.5, 21 - cy - 0.5]
                for cx, cy in [(8, 6), (5, 8), (33, 10), (2, 11), (35, 13), (36, 28), (32, 35)])" \
  >/dev/null || fail "the arrow did not take the view to a cell of colour 1"

kill -TERM "$pid"
wait "$pid"
trap - EXIT
echo "Tab, Shift+Tab, a long press on the hint and the arrow each showed a cell of colour 1"
