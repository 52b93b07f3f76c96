#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The window as a desktop user meets it (under Xvfb, started by the caller, with openbox as the
# window manager): the title names the screen and the picture, F11 and Alt+Enter toggle fullscreen,
# Ctrl+Q quits with status 0 and saves the board as closing the window does, and the window
# comes back at the size, place and fullscreen state it was left in, fitted to the screen.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
prefs=$work/prefs
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$prefs"
pid=
# Fullscreen and frames are the window manager's: a small one runs for the whole test.
openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
wm=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$wm" 2>/dev/null || true' EXIT

fail() { echo "$*" >&2; exit 1; }
wait_for() {  # wait_for COMMAND...: up to 20 s
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "timed out waiting for: $*"
}
start() {  # start ARGS...: the program, and its window once it has a title
  rm -f "$dump"
  "$program" --data-dir "$work/data" --prefs "$prefs" --dump "$dump" "$@" 2>>"$work/stderr" &
  pid=$!
  wait_for test -s "$dump"
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
}
title_is() { [ "$(xdotool getwindowname "$wid")" = "$1" ]; }
fullscreen() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
windowed() { ! fullscreen; }
geometry() {  # the inside of the window: X Y W H
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}
# Read afresh at every try of wait_for.
size_is() { [ "$(geometry | cut -d' ' -f3-)" = "$1" ]; }
geometry_is() { [ "$(geometry)" = "$1" ]; }
pref() { sed -n "s/^$1=//p" "$prefs"; }
quit_with_ctrl_q() {
  # The key goes to the focused window, as a person's would; right after a fullscreen change the
  # window manager may not have given the focus back yet, so the key is pressed again then.
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key ctrl+q 2>/dev/null || true  # the window may go before the key-up
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "Ctrl+Q ended the program with status $status"
}
dump_query() {  # dump_query EXPR: evaluates a Python expression over the dump (dump_query.py)
  python3 "$(dirname "$0")/dump_query.py" "$dump" "$1"
}
fresh_dump() {
  local before
  before=$(dump_query 'd["frame"]')
  kill -USR1 "$pid"
  wait_for dump_query "d['frame'] != $before"
}

wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# 1. Home: the title, fullscreen both ways, then a new size and place, left fullscreen.
start
wait_for title_is "Tessera - Home"
xdotool key --window "$wid" F11
wait_for fullscreen
[ "$(geometry)" = "0 0 1024 1200" ] || fail "fullscreen is $(geometry), not the whole screen"
xdotool key --window "$wid" alt+Return
wait_for windowed
xdotool windowsize "$wid" 420 720
xdotool windowmove "$wid" 60 40
wait_for size_is "420 720"
sleep 0.5
left=$(geometry)
xdotool key --window "$wid" F11
wait_for fullscreen
quit_with_ctrl_q
[ "$(pref windowFullscreen)" = 1 ] || fail "fullscreen was not kept: $(cat "$prefs")"
[ "$(pref windowWidth)x$(pref windowHeight)" = 420x720 ] ||
  fail "the plain window's size was not kept: $(cat "$prefs")"

# 2. Straight onto a board: the title names the picture, the window comes back fullscreen and
# leaves it for its old size and place; a painted cell is saved by Ctrl+Q.
start --board 7/17
wait_for title_is "Tessera - Toys 18"
wait_for fullscreen
xdotool key --window "$wid" F11
wait_for windowed
wait_for geometry_is "$left"
sleep 0.5
fresh_dump
at=$(dump_query "centre('UI/MiddleIcons/Hint/Button')")
# shellcheck disable=SC2086
xdotool mousemove --window "$wid" $at click 1
sleep 1.2
xdotool mousemove --window "$wid" 210 360 click 1  # the hint brought a cell to the middle
sleep 0.3
fresh_dump
dump_query "obj('UI/Progress/Fill')['fill'] > 0" >/dev/null || fail "nothing was painted"
[ ! -e "$work/data/List/7/17.png" ] || fail "the picture was saved before leaving"
quit_with_ctrl_q
[ -s "$work/data/List/7/17.png" ] || fail "Ctrl+Q did not save the board"
[ "$(pref windowFullscreen)" = 0 ] || fail "leaving fullscreen was not kept"

# 3. A place on a display that has gone and a size larger than the screen: the window comes
# back whole on the screen there is.
printf 'tessera-preferences 1\nIsUserLearning=1\nwindowX=5000\nwindowY=-3000\nwindowWidth=3000\nwindowHeight=700\n' >"$prefs"
start
wait_for title_is "Tessera - Home"
read -r x y w h <<<"$(geometry)"
# The size is fitted to the screen, the frame's thin border may stand a pixel or two over it.
[ "$w" -le 1024 ] && [ "$h" -le 1200 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
  [ $((x + w)) -le 1028 ] && [ $((y + h)) -le 1228 ] || fail "the window is at $x $y $w $h"
quit_with_ctrl_q
echo "title, F11, Alt+Enter, Ctrl+Q and the kept window state all work in the window"
