#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Fullscreen and resizing on a board, in a real window under Xvfb (started by the caller), with
# no window manager ("none") or with openbox ("openbox"): F11 covers the screen and lays the
# board out for it, F11 again comes back to the plain window's size and layout, a resize from
# portrait to landscape in the middle of painting keeps the view and the painted cells, and the
# preferences keep the plain window's size: a run left fullscreen comes back fullscreen and
# leaves it for that size.
set -euo pipefail
program=$1
manager=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
prefs=$work/prefs
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$prefs"
wm=
if [ "$manager" = openbox ]; then
  openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
  wm=$!
fi
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; true' EXIT

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"
if [ -n "$wm" ]; then wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; fi

"$program" --board 9/27 --size 540x960 --data-dir "$work/data" --prefs "$prefs" \
  --dump "$dump" 2>"$work/stderr" &
pid=$!
wait_for test -s "$dump"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 0.5

size() { xwininfo -id "$wid" | awk '/^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print w "x" h}'; }
size_is() { [ "$(size)" = "$1" ]; }
place() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             END {print x, y}'
}
place_is() { [ "$(place)" = "$1" ]; }
fullscreen() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
f11() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --window "$wid" F11
}
# Where the view is and how far it is zoomed; which cells are painted.
view() { dump_query "[obj('Board/Picture')['world'][:2], d['camera']['size']]"; }
painted() { dump_query "obj('UI/Progress/Fill')['fill']"; }
rect() { dump_query "obj('$1')['rect']"; }
hint_and_paint() {  # the hint brings a cell of the colour to the card's middle, a click paints it
  fresh_dump
  read -r x y < <(dump_query "centre('UI/MiddleIcons/Hint/Button')")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 1.2
  read -r x y < <(dump_query "centre('UI/LastCells')")  # it covers the card in every layout
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep 0.3
  fresh_dump
}

# 1. F11: the screen, laid out for it; F11 again: the plain window, laid out for its size.
fresh_dump
hint_before=$(rect UI/MiddleIcons/Hint/Button)
place_before=$(place)
f11
if [ -n "$wm" ]; then wait_for fullscreen; fi
wait_for size_is 1024x1200
sleep 0.5
fresh_dump
dump_query "(lambda r: r != $hint_before and r[0] + r[2] <= 1024)(
              obj('UI/MiddleIcons/Hint/Button')['rect'])" >/dev/null ||
  fail "fullscreen is not laid out for the screen: the hint is at $(rect UI/MiddleIcons/Hint/Button)"
f11
if [ -n "$wm" ]; then wait_for sh -c "! xprop -id $wid _NET_WM_STATE | grep -q FULLSCREEN"; fi
wait_for size_is 540x960
wait_for place_is "$place_before"
sleep 0.5
fresh_dump
[ "$(rect UI/MiddleIcons/Hint/Button)" = "$hint_before" ] ||
  fail "after F11 twice the hint is at $(rect UI/MiddleIcons/Hint/Button), not $hint_before"

# 2. Painting, a resize to landscape between two cells, then painting on.
hint_and_paint
first=$(painted)
dump_query "$first > 0" >/dev/null || fail "nothing was painted"
view_before=$(view)
xdotool windowsize "$wid" 960 540
wait_for size_is 960x540
sleep 0.5
fresh_dump
[ "$(view)" = "$view_before" ] || fail "the resize moved the view: $(view), not $view_before"
[ "$(painted)" = "$first" ] || fail "the resize changed the painting: $(painted), not $first"
hint_and_paint
dump_query "$(painted) > $first" >/dev/null || fail "no cell was painted after the resize"

# 3. Left fullscreen: the preferences hold the plain window's size, and the next run opens
# fullscreen over the screen and leaves it for that size.
quit_with_ctrl_q() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --window "$wid" ctrl+q 2>/dev/null || true  # the window may go before the key-up
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
pref() { sed -n "s/^$1=//p" "$prefs"; }
kept() {  # kept FULLSCREEN: the preferences hold the plain 960 x 540 and that state
  [ "$(pref windowWidth)x$(pref windowHeight)" = 960x540 ] ||
    fail "the preferences keep $(pref windowWidth)x$(pref windowHeight), not the plain 960x540"
  [ "$(pref windowFullscreen)" = "$1" ] || fail "the preferences keep fullscreen=$(pref windowFullscreen)"
}
f11
if [ -n "$wm" ]; then wait_for fullscreen; fi
wait_for size_is 1024x1200
sleep 0.5
quit_with_ctrl_q
kept 1
"$program" --board 9/27 --data-dir "$work/data" --prefs "$prefs" --dump "$dump" \
  2>>"$work/stderr" &
pid=$!
wait_for test -s "$dump"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
wait_for size_is 1024x1200
sleep 0.5
f11
wait_for size_is 960x540
sleep 0.5
quit_with_ctrl_q
kept 0
echo "F11 twice ($manager) and a resize to landscape while painting keep the window and the board"
