#!/usr/bin/env bash
# A screensaver started by hand, in a full-screen window of its own, ends
# like a preview: a key, a click or a move of the mouse ends it with status 0
# and nothing on standard error, also while it skips to a far --figure,
# showing how far it has come. Drawing into the root window, as a daemon
# runs it, the same keys and moves leave it running.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin screensaver_by_hand
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool import imagemagick
need_tool convert imagemagick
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
  reap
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
reap
[[ $s == 143 ]] || fail "--root: status $s after SIGTERM, not 143"

step "while it skips to a far figure, it shows how far it has come and a key still ends it"
xdotool mousemove 512 384
# Random kinds go to the menu after each figure: their figures are still drawn.
run --screensaver --figure 100000
waitForWindow
# The note: white words on black, only greys where the scaling smooths them.
noteShown() {
  import -window root "$work/skip.png" 2>/dev/null || return 1
  convert "$work/skip.png" -format %c histogram:info:- | awk '
    { h = $0; sub(/.*#/, "", h); h = substr(h, 1, 6); n = $1 + 0
      if (substr(h, 1, 2) != substr(h, 3, 2) || substr(h, 3, 2) != substr(h, 5, 2)) colour = 1
      if (h == "FFFFFF") white += n; if (n > most) { most = n; top = h } }
    END { exit !(!colour && top == "000000" && white > 1000) }'
}
waitFor 15 noteShown || fail "no note of the skip on black in the screensaver's window"
sleep 1
alive "$appPid" || fail "the screensaver ended during its skip before anything was done"
xdotool key space
waitFor 3 ended || fail "the screensaver still runs 3 s after a key during its skip"
reap
[[ $s == 0 ]] || fail "a key during the skip: status $s, not 0; standard error: $(cat "$work/app.err")"

echo "screensaver_by_hand: 1 passed, 0 failed"
