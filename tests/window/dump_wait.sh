# SPDX-License-Identifier: Apache-2.0
# Sourced by the window tests that ask for dumps themselves: waiting on a command, reading the
# running program's dump, and asking it for a fresh one. Expects $dump (the program's --dump
# file) and $pid (the program).

fail() { echo "$*" >&2; exit 1; }
wait_for() {  # wait_for COMMAND...: up to 20 s
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "timed out waiting for: $*"
}
dump_query() { python3 "$(dirname "${BASH_SOURCE[0]}")/dump_query.py" "$dump" "$1"; }
fresh_dump() {  # asks for a dump and waits until it is newer than the last one
  local before
  before=$(dump_query 'd["frame"]')
  kill -USR1 "$pid"
  wait_for dump_query "d['frame'] != $before"
}
