#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Start-up and memory of the browsing screens, measured on the real program:
#
#   (a) start to first frame of "Home": the wall time of a run whose script ends after its
#       first frame, the median of N runs (a fresh data folder each);
#   (b) peak memory: the maximum resident set size of a run that opens every category's
#       picture list from Home and goes back each time.
#
# Both offscreen (software renderer) and, when xvfb-run is installed, in a real window under
# Xvfb with SDL's OpenGL renderer (Mesa). Figures are reported beside their targets (200 ms,
# 150 MB); a missed target is reported, not failed. The script fails only when a run fails or
# does not reach every picture list.
#
#   bench/browse_startup.sh [--program PATH] [--runs N] [--quick] [--no-window]
#
#   --program PATH  the tessera binary (default: build/release/app/tessera)
#   --runs N        runs for the start-up median (default 20)
#   --quick         one run of each, as the CTest test does
#   --no-window     offscreen only
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self="$here/$(basename "${BASH_SOURCE[0]}")"
program="$here/../build/release/app/tessera"
runs=20
window=1
inside_window=0
work=""

while [[ $# -gt 0 ]]; do
  case "$1" in
    --program) program=${2:?--program wants a path}; shift 2 ;;
    --runs) runs=${2:?--runs wants a number}; shift 2 ;;
    --quick) runs=1; shift ;;
    --no-window) window=0; shift ;;
    --inside-window) inside_window=1; shift ;;  # the re-run under xvfb-run
    --work) work=${2:?}; shift 2 ;;
    -h | --help) sed -n '2,20p' "$self" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "browse_startup.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "browse_startup.sh: --runs wants a positive whole number, not $runs" >&2
  exit 2
fi
if [[ ! -x "$program" ]]; then
  echo "browse_startup.sh: no program at $program (build the release preset first)" >&2
  exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

if [[ -z "$work" ]]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/tessera-startup.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

START_TARGET_MS=200
MEMORY_TARGET_MB=150
COUNTS=(127 52 57 104 35 31 30 77 77 124)
NAMES=("Animals" "Birds" "Characters" "Christmas" "Food" "Insects" "Sea Animals" "Toys"
       "Vehicles" "Others")

# The scripts. The first ends after the first frame; the second walks Home -> Play -> each
# category's list (the last four cells lie below the window, so the list is dragged up first;
# the category screen keeps its place for the run) -> back, with a dump on every list.
printf 'frames 1\nquit\n' >"$work/first_frame.txt"
printf 'frames 1\ndump first_frame.json\nquit\n' >"$work/first_frame_dump.txt"
{
  echo "frames 10"
  echo "click Canvas/Home/Play"
  echo "frames 10"
  for c in "${!COUNTS[@]}"; do
    if [[ $c -eq 6 ]]; then
      echo "drag 270 900 270 100 0.5"
      echo "frames 5"
    fi
    echo "click Canvas/Category/Scroll/Cells/Cell[$c]"
    echo "frames $((COUNTS[c] + 10))"
    echo "dump list_$c.json"
    echo "click Canvas/TopBar/Back/Button"
    echo "frames 10"
  done
  echo "quit"
} >"$work/every_category.txt"

# One run of the program in a fresh data folder, from the work folder (where the dumps go); no
# rating request on the third list visit. Output goes to "$work/$name.log"; the wall time of
# the run alone, in microseconds, to ELAPSED_US.
ELAPSED_US=0
RUN_START_NS=0
run_program() {
  local mode=$1 name=$2 script=$3
  shift 3
  local data="$work/$name.data"
  rm -rf "$data"
  mkdir -p "$data"
  printf 'tessera-preferences 1\nremindLater=1\n' >"$data/prefs"
  local args=(--script "$script" --data-dir "$data" --prefs "$data/prefs")
  [[ $mode == offscreen ]] && args=(--offscreen "${args[@]}")
  local t0 t1 status=0
  t0=$(date +%s%N)
  "$@" "$program" "${args[@]}" >"$work/$name.log" 2>&1 || status=$?
  t1=$(date +%s%N)
  RUN_START_NS=$t0
  ELAPSED_US=$(((t1 - t0) / 1000))
  return "$status"
}

# Median of the numbers on stdin, one a line.
median() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) exit 1
    if (NR % 2) printf "%.1f", v[(NR + 1) / 2]; else printf "%.1f", (v[NR / 2] + v[NR / 2 + 1]) / 2
  }'
}

start_to_first_frame() {
  local mode=$1
  local times="$work/first_frame_$mode.ms"
  : >"$times"
  for ((i = 1; i <= runs; i++)); do
    if ! run_program "$mode" "first_$mode" "$work/first_frame.txt"; then
      echo "browse_startup.sh: the $mode first-frame run failed:" >&2
      cat "$work/first_$mode.log" >&2
      return 1
    fi
    awk -v us="$ELAPSED_US" 'BEGIN { printf "%.3f\n", us / 1000 }' >>"$times"
  done
  local med lo hi
  med=$(median <"$times")
  lo=$(sort -n "$times" | head -1)
  hi=$(sort -n "$times" | tail -1)
  awk -v m="$med" -v lo="$lo" -v hi="$hi" -v n="$runs" -v t="$START_TARGET_MS" -v mode="$mode" \
    'BEGIN { printf "start to first frame of Home, %s: median %.1f ms of %d runs (min %.1f, max %.1f); target %d ms: %.2fx (%s)\n",
             mode, m, n, lo, hi, t, m / t, m <= t ? "met" : "missed" }'
}

# The same run with a dump after the first frame: the dump's modification time (the kernel's
# coarse clock, a few milliseconds fine) splits the wall time into the start with the first
# frame, and the exit.
first_frame_split() {
  local mode=$1
  local times="$work/first_dump_$mode.ms"
  : >"$times"
  for ((i = 1; i <= runs; i++)); do
    rm -f "$work/first_frame.json"
    if ! run_program "$mode" "first_dump_$mode" "$work/first_frame_dump.txt" ||
      [[ ! -f "$work/first_frame.json" ]]; then
      echo "browse_startup.sh: the $mode first-frame run with a dump failed:" >&2
      cat "$work/first_dump_$mode.log" >&2
      return 1
    fi
    local written
    written=$(stat -c %.9Y "$work/first_frame.json")
    awk -v w="${written/./}" -v t0="$RUN_START_NS" 'BEGIN { printf "%.3f\n", (w - t0) / 1e6 }' >>"$times"
  done
  local med
  med=$(median <"$times")
  awk -v m="$med" -v n="$runs" -v mode="$mode" \
    'BEGIN { printf "  of which start to the first frame done (its dump written), %s: median %.1f ms of %d runs; the rest is the exit\n", mode, m, n }'
}

# The resident set of a run that ends after its first frame, the base the walk adds to.
first_frame_memory() {
  local mode=$1
  [[ -x /usr/bin/time ]] || return 0
  if ! run_program "$mode" "first_memory_$mode" "$work/first_frame.txt" \
    /usr/bin/time -v -o "$work/first_$mode.time"; then
    echo "browse_startup.sh: the $mode first-frame run failed:" >&2
    cat "$work/first_memory_$mode.log" >&2
    return 1
  fi
  awk -F': *' -v mode="$mode" '/Maximum resident set size/ {
    printf "  for comparison, %s, a run that ends after its first frame: %.1f MB\n", mode, $2 / 1024 }' \
    "$work/first_$mode.time"
}

peak_memory() {
  local mode=$1
  if [[ ! -x /usr/bin/time ]]; then
    echo "peak memory, $mode: skipped (no /usr/bin/time)"
    return 0
  fi
  rm -f "$work"/list_*.json
  if ! run_program "$mode" "every_$mode" "$work/every_category.txt" \
    /usr/bin/time -v -o "$work/every_$mode.time"; then
    echo "browse_startup.sh: the $mode run through every category failed:" >&2
    cat "$work/every_$mode.log" >&2
    return 1
  fi
  for c in "${!COUNTS[@]}"; do
    local dump="$work/list_$c.json"
    if ! grep -q '"screen":"Gallery"' "$dump" 2>/dev/null ||
      ! grep -q "{\"path\":\"Canvas/TopBar/Title\"[^}]*\"text\":\"${NAMES[c]}\"" "$dump"; then
      echo "browse_startup.sh: $mode: category $c (${NAMES[c]}) did not open its picture list" >&2
      return 1
    fi
  done
  local kb
  kb=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$work/every_$mode.time")
  awk -v kb="$kb" -v t="$MEMORY_TARGET_MB" -v mode="$mode" \
    'BEGIN { mb = kb / 1024
             printf "peak memory after opening all ten categories, %s: %.1f MB (maximum resident set size %d kB); target %d MB: %.2fx (%s)\n",
             mode, mb, kb, t, mb / t, mb <= t ? "met" : "missed" }'
}

cd "$work"
if [[ $inside_window -eq 1 ]]; then
  start_to_first_frame window
  first_frame_split window
  peak_memory window
  first_frame_memory window
  exit 0
fi

echo "program: $program"
start_to_first_frame offscreen
first_frame_split offscreen
peak_memory offscreen
first_frame_memory offscreen
if [[ $window -eq 1 ]]; then
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_RENDER_DRIVER=opengl \
      bash "$self" --inside-window --program "$program" --runs "$runs" --work "$work"
  else
    echo "window runs: skipped (no xvfb-run)"
  fi
fi
