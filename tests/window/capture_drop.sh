#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A photo dropped on the camera view in a real window (under Xvfb, started by the caller): Home,
# My pictures (the camera view opens, as there are no pictures), the photo dropped through the
# script's `drop` line (a window tool cannot drop files), frozen as the preview, accepted, and
# the board opens on the new picture. Without any webcam the view says so before the drop.
set -euo pipefail
program=$1
fixtures=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
printf 'tessera-preferences 1\nIsUserLearning=1\n' >"$work/prefs"
photo=$fixtures/photo/photo.jpg

cat >"$work/drop.txt" <<EOF
frames 120
click Canvas/Home/MyPictures
frames 30
click Canvas/Content/Empty/OpenCamera
frames 30
dump $work/camera.json
drop $photo
until Canvas/Content/CameraView/Previewing/Accept
frames 10
dump $work/dropped.json
shot $work/dropped.png
click Canvas/Content/CameraView/Previewing/Accept
frames 40
dump $work/board.json
shot $work/board.png
quit
EOF

"$program" --script "$work/drop.txt" --data-dir "$work/data" --prefs "$work/prefs"

check() {  # check FILE EXPR MESSAGE: a Python expression over the dump `d` and its `obj(path)`
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
def obj(path):
    return next((o for o in d["objects"] if o["path"] == path), None)
if not eval(sys.argv[2]):
    print("failed:", sys.argv[3], file=sys.stderr)
    sys.exit(1)
PY
}

view=Canvas/Content/CameraView
check "$work/camera.json" "d['screen'] == 'Gallery' and obj('$view')['active']" \
  "My pictures opens the camera view"
if ! compgen -G '/dev/video*' >/dev/null; then
  check "$work/camera.json" \
    "obj('$view/Card/Message/Text')['text'] == 'No camera found. Drop a photo here.' and obj('$view/Card/Message')['active']" \
    "without a webcam the view says so"
fi
check "$work/dropped.json" "obj('$view/Previewing')['active'] and not obj('$view/Capturing')['active']" \
  "the dropped photo is the preview"
check "$work/dropped.json" "obj('$view/Card/ImageParent/CameraImage')['sprite'] == [75, 75]" \
  "shown at 75 x 75"
check "$work/board.json" "d['screen'] == 'Main' and obj('Board/Picture')['sprite'] == [75, 75]" \
  "accepting opens the board on it"
[ -s "$work/data/Camera/Color/0.png" ] && [ -s "$work/data/Camera/Greyscale/0.png" ] || {
  echo "failed: the picture's files were not written" >&2
  exit 1
}
echo "dropped a photo on the camera view in the window and opened it on the board"
