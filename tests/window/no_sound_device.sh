#!/usr/bin/env bash
# A real window without a sound device (SDL is given an audio driver that does not exist, so
# that a machine with a sound card takes the same path): the program runs, and the settings
# panel says "No sound device" beside its switches. Then SIGTERM ends the run.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"

SDL_AUDIODRIVER=none "$program" --dump "$dump" --data-dir "$work/data" --prefs "$work/prefs" \
  2>"$work/stderr.txt" &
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

wait_for 'd["screen"] == "Home"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera - Home$' | head -1)
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(query "centre('Canvas/Home/Buttons/Settings/Button')") click 1
sleep 1
fresh_dump
note='Canvas/SettingPanel/Content/NoSoundDevice'
wait_for "obj('$note') and obj('$note')['text'] == 'No sound device'" || {
  echo "the settings panel does not say there is no sound device" >&2
  exit 1
}
# The note sits beside the switches, above the first, clear of the heading and the switch.
query "(lambda n, s, h: n['rect'][1] + n['rect'][3] <= s['rect'][1] and
        n['rect'][1] >= h['rect'][1] + h['rect'][3] and
        n['rect'][0] + n['rect'][2] <= s['rect'][0] + s['rect'][2] + 1)(
        obj('$note'), obj('Canvas/SettingPanel/Content/Music'),
        obj('Canvas/SettingPanel/Content/Heading'))" >/dev/null || {
  echo "the note is not placed beside the switches" >&2
  exit 1
}
import -window "$wid" "$work/settings.png"

kill -TERM "$pid"
wait "$pid"
trap - EXIT
grep -q "no audio" "$work/stderr.txt"
echo "without a sound device the settings panel says so"
