#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The road with the keyboard alone in a real window (under Xvfb, started by the caller), with
# not one pointer event: Tab and Return on Play, the arrows to "Toys" and Return, Return on its
# first picture, Escape on the tutorial, ] and B paint a colour, Escape back to Home, Escape on
# "Leave Tessera?" stays, and the arrows and Return on Leave end the run with status 0.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json

"$program" --size 540x960 --data-dir "$work/data" --prefs "$work/prefs" --dump "$dump" \
  2>"$work/stderr" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"
until_dump() {  # until_dump EXPR WHAT: fresh dumps for up to 30 s until EXPR holds
  for _ in $(seq 100); do
    fresh_dump
    dump_query "$1" >/dev/null 2>&1 && return 0
    sleep 0.3
  done
  fail "$2: $(dump_query "[(o['path'], o['focus']) for o in d['objects'] if 'focus' in o]
                           + [d['screen']]" || true)"
}
key() {  # key KEYS...: pressed in the window one after the other
  for k in "$@"; do
    xdotool key --window "$wid" "$k"
    sleep 0.3
  done
}
focus_on() { echo "any(o['path'] == '$1' and o.get('focus') == 'ring' for o in d['objects'])"; }

wait_for test -s "$dump"
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessera' | head -1)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
until_dump "d['screen'] == 'Home'" "the run did not start on Home"
sleep 1

key Tab
until_dump "$(focus_on Canvas/Home/Play)" "Tab did not show the focus on Play"
key Return
until_dump "$(focus_on 'Canvas/Category/Scroll/Cells/Cell[0]')" "Return did not open the categories"
key Down Down Down Right
until_dump "$(focus_on 'Canvas/Category/Scroll/Cells/Cell[7]')" "the arrows did not reach Toys"
key Return
until_dump "d['screen'] == 'Gallery' and $(focus_on Canvas/Content/GridArea/Grid/Rows/0/Left)" \
  "Return on Toys did not open its list"
key Return
until_dump "d['screen'] == 'Main' and obj('UI/Background/TutorialPanel') is not None" \
  "Return on the first picture did not open the board with its tutorial"
key Escape
until_dump "obj('UI/Background/TutorialPanel') is None" "Escape did not close the tutorial"
key bracketright b
until_dump "obj('UI/Progress/Fill')['fill'] > 0" "] and B painted nothing"
key Escape
until_dump "d['screen'] == 'Gallery'" "Escape did not leave the board"
key Escape
until_dump "d['screen'] == 'Category'" "Escape did not leave the list"
key Escape
until_dump "d['screen'] == 'Home'" "Escape did not go back to Home"
key Escape
until_dump "obj('Canvas/ExitPanel') is not None" "Escape on Home did not ask"
key Escape
until_dump "obj('Canvas/ExitPanel') is None" "Escape on \"Leave Tessera?\" did not stay"
sleep 0.5
key Escape
until_dump "obj('Canvas/ExitPanel/Content/Yes') is not None" "Escape on Home did not ask again"
sleep 0.5
key Right Right
until_dump "$(focus_on Canvas/ExitPanel/Content/Yes)" "the arrows did not reach Leave"
key Return
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" = 0 ] || fail "the run ended with status $status: $(cat "$work/stderr")"
echo "Home, Toys, its first picture painted and out through Leave, by the keyboard alone"
