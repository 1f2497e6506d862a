#!/usr/bin/env bash
# The X server going away under a running window, a screensaver and a
# recording: the program ends within a second of the server's end, with one
# line of its own on standard error and status 1, and a recording is finished
# and kept whole under its name. A window id that names no window, and an
# XSCREENSAVER_WINDOW that is no id, are one line and status 2; a window
# destroyed under the screensaver is one line and status 1, never Xlib's raw
# text; a display that cannot be reached is told (status 2), not drawn into
# unseen through SDL's offscreen driver.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_display_lost
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool identify imagemagick
need_tool xdotool xdotool
need_tool od coreutils
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
x_window=${LINEFIGS_TEST_X_WINDOW:?LINEFIGS_TEST_X_WINDOW names the test window helper}
[[ -x $x_window ]] || fixture_broken "test window helper" "$x_window was not built"
windowPid=""

# ends_alone STATUS PATTERN CASE: the program ended with STATUS and its whole
# standard error is one line matching PATTERN.
ends_alone() {
  local want=$1 pattern=$2 what=$3 s=0
  reap
  [[ $s == "$want" ]] || fail "$what: status $s, not $want"
  (($(wc -l <"$work/app.err") == 1)) || fail "$what: not one line on standard error"
  grep -qE "$pattern" "$work/app.err" || fail "$what: standard error is not '$pattern'"
}

# lose_display CASE: ends the X server under the running program, which must
# be gone within a second of the server's own end.
lose_display() {
  local _ gone=0
  sleep 1
  if ! alive "$appPid"; then
    alive "$xvfb_pid" || fixture_broken "X server" "ended by itself under the $1 run" "$work/xvfb.log"
    fail "$1: the program ended before the X server did"
  fi
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  for _ in $(seq 20); do
    if ! alive "$appPid"; then gone=1; break; fi
    sleep 0.05
  done
  ((gone)) || fail "$1: still running a second after the X server ended"
  ends_alone 1 '^linefigs: lost the connection to the X display :[0-9]+$' "$1"
}

run() {  # run ARGS...: linefigs on the data in the tree, from the scratch folder
  (cd "$work" && exec "$bin" -C "$src/data" "$@" >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
}

step "a display that cannot be reached is told, never drawn into unseen"
# Without XDG_RUNTIME_DIR too, where SDL's try at Wayland made libwayland
# print a line of its own: every line on standard error is ours.
for how in "--backend window" "--screensaver"; do
  for runtime in set unset; do
    unset=()
    [[ $runtime == unset ]] && unset=(-u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY)
    (cd "$work" && DISPLAY=:65000 exec env "${unset[@]}" "$bin" -C "$src/data" $how \
      >"$work/app.out" 2>"$work/app.err") &
    appPid=$!
    waitFor 10 ended || fail "$how on an unreachable display: still running after 10 s"
    reap
    [[ $s == 2 ]] || fail "$how on an unreachable display: status $s, not 2"
    grep -qx 'linefigs: cannot reach the display :65000' "$work/app.err" ||
      fail "$how on an unreachable display: it does not say it cannot reach it"
    others=$(grep -v '^linefigs: ' "$work/app.err" || true)
    [[ -z $others ]] || fail "$how on an unreachable display, XDG_RUNTIME_DIR $runtime: $others"
  done
done

step "the X server ends under the window drawing a figure"
start_xvfb -screen 0 1280x1024x24
run --backend window --kind 1
waitForWindow
lose_display window

step "the X server ends under a screensaver's own window"
start_xvfb -screen 0 1280x1024x24
run --screensaver --kind 2
waitForWindow
lose_display screensaver

step "the X server ends under a screensaver drawing into the root window"
start_xvfb -screen 0 1280x1024x24
run --root --kind 3
sleep 1
lose_display root

step "the X server ends under a recording: the GIF is kept whole"
start_xvfb -screen 0 1280x1024x24
run --backend window --kind 1 --record "$work/lost.gif"
waitForWindow
sleep 1
lose_display recording
[[ -s $work/lost.gif ]] || fail "recording: no GIF under its name"
frames=$(identify "$work/lost.gif" 2>"$work/identify.err" | wc -l)
[[ ! -s $work/identify.err ]] || fail "recording: the GIF is damaged: $(head -n 3 "$work/identify.err")"
((frames > 5)) || fail "recording: only $frames frames kept"
# A GIF that was finished ends with its trailer byte.
[[ $(tail -c 1 "$work/lost.gif" | od -An -tx1 | tr -d ' ') == 3b ]] ||
  fail "recording: the GIF has no trailer, it was not finished"
[[ -z $(find "$work" -maxdepth 1 -name '.*.partial-*' -print -quit) ]] ||
  fail "recording: a temporary file was left behind"
step "recording: $frames frames kept"

step "a window id that names no window, given and handed over by a daemon, and one that is no id"
start_xvfb -screen 0 1280x1024x24
for how in "--window-id 0x12345" "XSCREENSAVER_WINDOW=0x12345" "XSCREENSAVER_WINDOW=0x12q"; do
  if [[ $how == --window-id* ]]; then
    run $how
    said='^linefigs: there is no X window 0x12345 to draw into$'
  else
    (cd "$work" && export "$how" && exec "$bin" -C "$src/data" --screensaver \
      >"$work/app.out" 2>"$work/app.err") &
    appPid=$!
    said='^linefigs: there is no X window 0x12345 to draw into$'
    [[ $how == *0x12q ]] && said='^linefigs: XSCREENSAVER_WINDOW is not an X window id: 0x12q$'
  fi
  waitFor 10 ended || fail "$how: the program did not end"
  ends_alone 2 "$said" "$how"
done

step "the window a screensaver draws into is destroyed under it"
"$x_window" 320 200 0 0 >"$work/window.id" 2>"$work/window.err" &
windowPid=$!
on_exit '[[ -n $windowPid ]] && kill "$windowPid" 2>/dev/null && wait "$windowPid" 2>/dev/null'
for _ in $(seq 200); do [[ -s $work/window.id ]] && break; sleep 0.1; done
[[ -s $work/window.id ]] || fixture_broken "test window" "named no window within 20 s" "$work/window.err"
run --window-id "$(head -n1 "$work/window.id")" --kind 1
sleep 1.5
alive "$appPid" || fail "destroyed: the program ended before its window was destroyed"
kill "$windowPid" && wait "$windowPid" 2>/dev/null || true
windowPid=""
waitFor 10 ended || fail "destroyed: still running 10 s after its window was destroyed"
ends_alone 1 '^linefigs: the X server refused [^ ].*: Bad[A-Za-z]+ \(' destroyed

echo "window_display_lost: 1 passed, 0 failed"
