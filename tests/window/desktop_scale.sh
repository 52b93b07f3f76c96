#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The window on an X11 desktop of scale SCALE (GDK_SCALE; 1: none set), under Xvfb started by
# the caller: the window is SCALE times its size in points, has the app's icon and a minimum
# size, a click where the dump (in points) puts Play, times SCALE, presses Play, and the
# preferences keep the size in points.
set -euo pipefail
program=$1
scale=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
prefs=$work/prefs
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$prefs"
unset GDK_SCALE
[ "$scale" = 1 ] || export GDK_SCALE=$scale
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"
"$program" --size 400x560 --data-dir "$work/data" --prefs "$prefs" --dump "$dump" \
  2>"$work/stderr" &
pid=$!
wait_for dump_query "d['screen'] == 'Home'"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)

size=$(xwininfo -id "$wid" | awk '/^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print w "x" h}')
[ "$size" = "$((400 * scale))x$((560 * scale))" ] || fail "the window is $size at scale $scale"
# 360 points each way, or the smaller size asked for.
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
grep -q "minimum size: $((360 * scale)) by $((360 * scale))" <<<"$hints" ||
  fail "no minimum size of 360 points: $hints"
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON = 512, 512, "* ]] || fail "no 512 x 512 icon: ${icon:0:80}"

sleep 1
fresh_dump
read -r x y < <(dump_query "centre('Canvas/Home/Play')")
xdotool mousemove --window "$wid" $((x * scale)) $((y * scale)) click 1
wait_for dump_query "d['screen'] == 'Category'"

kill -TERM "$pid"
wait "$pid"
pid=
pref() { sed -n "s/^$1=//p" "$prefs"; }
[ "$(pref windowWidth)x$(pref windowHeight)" = 400x560 ] ||
  fail "the preferences keep $(pref windowWidth)x$(pref windowHeight), not 400x560 points"
echo "at scale $scale the window, its icon, its minimum size and a click on Play are right"
