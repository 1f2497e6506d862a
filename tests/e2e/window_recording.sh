#!/usr/bin/env bash
# A recording in a window is kept however the run ends: Esc at the menu, or
# the window closed while a figure is drawn, both leave a whole GIF holding
# the frames so far, and nothing else beside it. While the run lasts the
# frames go to a temporary file and nothing stands under the target's name.
# A recording that cannot be written is told once and ends the run with 1.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_recording
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool identify imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}


start_xvfb -screen 0 1280x1024x24
start_wm

win=""
start() {  # start GIF: a window run recording into GIF
  (cd "$work" && exec "$bin" -C "$src/data" --backend window --record "$1" >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
  waitForWindow
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
partial() { find "$work" -maxdepth 1 -name ".$(basename "$1").partial-*" -size +1k | grep -q .; }

# recorded CASE GIF: the run's status is 0, the GIF opens with frames, and no
# temporary file is left.
recorded() {
  local s=0 frames
  waitFor 10 ended || fail "$1: the program did not end"
  reap
  [[ $s == 0 ]] || fail "$1: status $s, not 0"
  frames=$(identify "$2" 2>"$work/identify.err" | wc -l) ||
    fail "$1: the GIF does not open: $(cat "$work/identify.err")"
  ((frames > 5)) || fail "$1: only $frames frames in the GIF"
  [[ -z $(find "$work" -maxdepth 1 -name '.*.partial-*' -print -quit) ]] ||
    fail "$1: a temporary file was left behind"
  step "$1: $frames frames kept"
}

step "Esc at the menu during a recording"
start "$work/esc.gif"
key 1
waitFor 20 partial "$work/esc.gif" || fail "esc: no frames were being written"
[[ ! -e $work/esc.gif ]] || fail "esc: the GIF stood under its name before the end"
key Escape
sleep 0.5
key Escape
recorded esc "$work/esc.gif"

step "the window closed while a figure is drawn"
start "$work/closed.gif"
key 2
waitFor 20 partial "$work/closed.gif" || fail "closed: no frames were being written"
# evilwm asks the window under the pointer to close on Ctrl+Alt+Esc.
xdotool mousemove --window "$win" 100 100
xdotool key ctrl+alt+Escape
recorded closed "$work/closed.gif"

step "a recording that cannot be written ends the run with status 1"
if full_device "$work/full.gif"; then
  start "$work/full.gif"
  key 1
  sleep 1
  key Escape
  sleep 0.5
  key Escape
  waitFor 10 ended || fail "full: the program did not end"
  reap
  [[ $s == 1 ]] || fail "full: status $s, not 1"
  (($(grep -c "cannot write $work/full.gif: No space left on device" "$work/app.err") == 1)) ||
    fail "full: not one line telling the failure"
  [[ -c $work/full.gif ]] || fail "full: the full device is no longer a character device"
fi
stop_wm

echo "window_recording: 1 passed, 0 failed"
