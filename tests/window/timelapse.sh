#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The time-lapse in a real window (under Xvfb, started by the caller) with xdotool, finding
# every control through the scene dump: Time-lapse on the board's top bar renders the video
# into the Pictures folder while the board goes on, the player panel opens, Close closes it.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT
WAIT_SECONDS=60  # the encoder runs beside the window
# shellcheck source=dump_control.sh
source "$(dirname "$0")/dump_control.sh"

"$program" --dump "$dump" --data-dir "$work/data" --prefs "$work/prefs" \
  --pictures-dir "$work/Pictures" --board 3/85 &
pid=$!
wait_for 'd["screen"] == "Main"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera' | head -1)
wait_for "obj('UI/TopIcons/Timelapse/Button')"
click UI/TopIcons/Timelapse/Button
wait_for "obj('UI/Background/TimelapsePanel')"
wait_for "obj('UI/Toast/Message')['text'] == 'Time-lapse saved to Gallery '"
video=$(find "$work/Pictures/Tessera" -name 'Tessera_*.mp4' -o -name 'Tessera_*.webm' | head -1)
[ -n "$video" ] && [ -s "$video" ] || {
  echo "no time-lapse in the Pictures folder" >&2
  exit 1
}
sleep 0.5  # the panel grows
click UI/Background/TimelapsePanel/Content/Close
wait_for "obj('UI/Background/TimelapsePanel') is None"
xdotool key --window "$wid" ctrl+q 2>/dev/null || true
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || {
  echo "the program ended with status $status" >&2
  exit 1
}
echo "made $(basename "$video") in the window"
