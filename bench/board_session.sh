#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Peak memory and wall time of a scripted board session on the real program, offscreen: the
# largest catalogue picture opened, zoomed in by the wheel in steps, panned both ways, painted by
# hold-drag, pinched, zoomed back out, three times over; at 540 x 960 and 1080 x 1920 (the
# gestures scaled to the window). It reports figures; it fails only when a run fails.
#
#   bench/board_session.sh [--program PATH]
#
#   --program PATH  the tessera binary (default: build/release/app/tessera)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program="$here/../build/release/app/tessera"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --program) program=${2:?--program wants a path}; shift 2 ;;
    -h | --help) sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "board_session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$program" ]] || { echo "board_session.sh: no program at $program" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "board_session.sh: /usr/bin/time is needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The session's script for a window `w` pixels wide: coordinates of a 540-wide window scaled.
session() {
  local w=$1
  awk -v k="$w" 'function p(x, y) { return int(x * k / 540) " " int(y * k / 540) }
    BEGIN {
      print "frames 5"; print "drag " p(260, 470) " " p(270, 480) " 0.2"
      for (r = 0; r < 3; r++) {
        split("2 2 2 2 1", in_steps, " ")
        for (i = 1; i <= 5; i++) { print "wheel " in_steps[i]; print "frames 3" }
        print "drag " p(270, 480) " " p(150, 330) " 0.4"; print "frames 5"
        print "drag " p(150, 330) " " p(420, 700) " 0.4"; print "frames 5"
        print "press " p(270, 480); print "wait 0.5"
        print "move " p(330, 480) " 0.5"; print "move " p(330, 540) " 0.5"; print "release"
        print "frames 5"
        print "pinch " p(270, 480) " " int(100 * k / 540) " " int(60 * k / 540) " 0.3"
        print "frames 5"
        for (i = 1; i <= 5; i++) { print "wheel -" in_steps[i]; print "frames 3" }
      }
      print "frames 10"; print "quit"
    }'
}

for size in 540x960 1080x1920; do
  w=${size%x*}
  session "$w" >"$work/session.txt"
  rm -rf "$work/data"
  printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"
  /usr/bin/time -f "%M %e" -o "$work/time" "$program" --offscreen --size "$size" \
    --data-dir "$work/data" --prefs "$work/prefs" --board 9/0 --script "$work/session.txt"
  read -r kb seconds <"$work/time"
  echo "board session $size: peak memory $((kb / 1024)) MB, $seconds s"
done
