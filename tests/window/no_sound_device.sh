#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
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

# shellcheck source=dump_wait.sh
source "$(dirname "$0")/dump_wait.sh"

wait_for dump_query 'd["screen"] == "Home"'
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera - Home$' | head -1)
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $(dump_query "centre('Canvas/Home/Buttons/Settings/Button')") click 1
sleep 1
fresh_dump
note='Canvas/SettingPanel/Content/NoSoundDevice'
# The settings panel says there is no sound device.
wait_for dump_query "obj('$note') and obj('$note')['text'] == 'No sound device'"
# The note sits beside the switches, above the first, clear of the heading and the switch.
dump_query "(lambda n, s, h: n['rect'][1] + n['rect'][3] <= s['rect'][1] and
        n['rect'][1] >= h['rect'][1] + h['rect'][3] and
        n['rect'][0] + n['rect'][2] <= s['rect'][0] + s['rect'][2] + 1)(
        obj('$note'), obj('Canvas/SettingPanel/Content/Music'),
        obj('Canvas/SettingPanel/Content/Heading'))" >/dev/null ||
  fail "the note is not placed beside the switches"
import -window "$wid" "$work/settings.png"

kill -TERM "$pid"
wait "$pid"
trap - EXIT
grep -q "no audio" "$work/stderr.txt"
echo "without a sound device the settings panel says so"
