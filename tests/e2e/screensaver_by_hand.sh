#!/usr/bin/env bash
# A screensaver started by hand, in a full-screen window of its own, ends
# like a preview: a key, a click or a move of the mouse ends it with status 0
# and nothing on standard error. Drawing into the root window, as a daemon
# runs it, the same keys and moves leave it running.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin screensaver_by_hand
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}

start_xvfb -screen 0 1024x768x24

run() {  # run ARGS...: linefigs on the data in the tree
  "$bin" -C "$src/data" "$@" >"$work/app.out" 2>"$work/app.err" &
  appPid=$!
}

# The pointer starts away from where the moves go, so each is a real move.
for action in "key space" "key Escape" "click 1" "mousemove 40 30"; do
  step "$action ends a screensaver in its own window"
  xdotool mousemove 512 384
  run --screensaver --kind 2
  waitForWindow
  # A moment past the first second, in which nothing is read.
  sleep 1.5
  alive "$appPid" || fail "$action: the screensaver ended before anything was done"
  xdotool $action
  waitFor 5 ended || fail "$action: the screensaver still runs 5 s after '$action'"
  s=0
  wait "$appPid" || s=$?
  appPid=""
  [[ $s == 0 ]] || fail "$action: status $s, not 0; standard error: $(cat "$work/app.err")"
  [[ ! -s $work/app.err ]] || fail "$action: it wrote to standard error"
done

step "drawing into the root window, keys, clicks and moves change nothing"
xdotool mousemove 512 384
run --root --kind 2
sleep 1.5
xdotool key space click 1 mousemove 40 30
sleep 1
alive "$appPid" || fail "--root ended after a key, a click and a move"
kill -TERM "$appPid"
s=0
wait "$appPid" || s=$?
appPid=""
[[ $s == 143 ]] || fail "--root: status $s after SIGTERM, not 143"

echo "screensaver_by_hand: 1 passed, 0 failed"
