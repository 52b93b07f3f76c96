#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A painting that cannot be saved, in a real window (under Xvfb, started by the caller), driven
# with xdotool through the scene dump. The picture's folder is a file, so every save fails.
# Ctrl+Q (as closing the window) keeps the window and asks; Try again asks on; Quit without
# saving ends the run and keeps nothing. Painted again, SIGTERM ends the run and the painting is
# kept in the state folder for the next start.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data/List"
printf 'a file where the folder of category 9 should be\n' >"$work/data/List/9"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"
export XDG_STATE_HOME=$work/state
kept=$XDG_STATE_HOME/tessera/recovery/List-9-27c.png

pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true' EXIT
start() {
  rm -f "$dump"
  "$program" --dump "$dump" --data-dir "$work/data" --prefs "$work/prefs" --board 9/27 &
  pid=$!
}
# shellcheck source=dump_control.sh
source "$(dirname "$0")/dump_control.sh"
ended() {  # ended: waits for the program; fails unless it ended with status 0
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || {
    echo "the program ended with status $status" >&2
    exit 1
  }
}
paint() {  # the bucket key paints every cell of the selected colour
  wait_for 'd["screen"] == "Main" and obj("UI/Progress/Fill")["fill"] == 0'
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera' | head -1)
  xdotool key --window "$wid" b
  wait_for 'obj("UI/Progress/Fill")["fill"] > 0'
}
panel=UI/SaveFailedPanel

start
paint
xdotool key --window "$wid" ctrl+q
wait_for "obj('$panel/Content/Question')['text'] == 'Could not save your painting'"
wait_for "obj('$panel/Content')['scale'][0] == 1"  # grown in: its buttons where they stay
click "$panel/Content/TryAgain"
wait_for "obj('$panel/Content/Note')['text'].startswith('It still could not be saved')"
import -window "$wid" "$work/asked.png"
kill -0 "$pid"  # the window is still there
click "$panel/Content/Quit"
ended
[ ! -e "$kept" ] || {
  echo "Quit without saving kept the painting" >&2
  exit 1
}

start
paint
kill -TERM "$pid"
ended
[ -s "$kept" ] && [ -s "$kept.for" ] || {
  echo "SIGTERM with a failing save kept nothing in $XDG_STATE_HOME" >&2
  exit 1
}
echo "the close asked, Quit without saving quit, and SIGTERM kept the painting"
