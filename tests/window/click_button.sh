#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs the test scene in a real window (under Xvfb, started by the caller), finds the button
# through the scene dump, clicks it with xdotool, asks for a new dump with SIGUSR1 and checks
# that it shows the click. Then takes a screenshot and ends the program with SIGTERM.
set -euo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
dump=$work/dump.json

"$program" --dump "$dump" --data-dir "$work/data" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

field() {  # field PATH KEY: a value of the dumped object at PATH (indices optional)
  python3 - "$dump" "$1" "$2" <<'PY'
import json, re, sys
d = json.load(open(sys.argv[1]))
want = sys.argv[2]
plain = "[" not in want
o = next(o for o in d["objects"]
         if (re.sub(r"\[\d+\]", "", o["path"]) if plain else o["path"]) == want)
v = o[sys.argv[3]]
print(" ".join(str(round(x)) for x in v) if isinstance(v, list) else v)
PY
}
frame() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["frame"])' "$dump"; }
wait_for() {  # wait_for CONDITION-COMMAND...: up to 20 s
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  return 1
}

wait_for test -s "$dump"   # written when the first screen loads
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessera$' | head -1)
read -r x y w h < <(field UI/Panel/Button rect)
[ "$(field UI/Panel/Clicks text)" = "Clicks: 0" ]

xdotool mousemove --window "$wid" $((x + w / 2)) $((y + h / 2)) click 1
sleep 0.5
before=$(frame)
kill -USR1 "$pid"
moved_on() { [ "$(frame)" != "$before" ]; }  # read afresh at every try
wait_for moved_on
clicks=$(field UI/Panel/Clicks text)
if [ "$clicks" != "Clicks: 1" ]; then
  echo "after one click the counter says '$clicks'" >&2
  exit 1
fi

import -window "$wid" "$work/window.png"
[ -s "$work/window.png" ]

kill -TERM "$pid"   # the main loop takes SIGTERM and ends the run cleanly
wait "$pid"
trap - EXIT
echo "clicked the button through the dump; the next dump shows Clicks: 1"
