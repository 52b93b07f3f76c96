# SPDX-License-Identifier: Apache-2.0
# Sourced by the window tests: reading the running program's dump and clicking its controls.
# Expects $dump (the program's --dump file), $pid (the program) and $wid (its window).

query() {  # query EXPR: evaluates a Python expression over the dump (dump_query.py)
  python3 "$(dirname "${BASH_SOURCE[0]}")/dump_query.py" "$dump" "$1"
}
wait_for() {  # wait_for EXPR: up to ${WAIT_SECONDS:-20} s for a fresh dump to satisfy it
  for _ in $(seq $((${WAIT_SECONDS:-20} * 5))); do
    # The first dump comes with the first screen; only then does the program take SIGUSR1.
    [ -s "$dump" ] && kill -USR1 "$pid"
    sleep 0.2
    query "$1" >/dev/null 2>&1 && return 0
  done
  echo "timed out waiting for: $1" >&2
  return 1
}
click() {  # click PATH: a left click on the middle of the control
  local at
  at=$(query "centre('$1')")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $at click 1
}
