#!/usr/bin/env bash
# The screensaver as the X screensaver daemons run it, in a real X server
# (Xvfb): with --root it draws into the root window, with -window-id into a
# window the test made (which outlives it), and under xscreensaver, started as
# an unprivileged user with a configuration naming linefigs, it draws into the
# daemon's window once the daemon is activated and ends once it is
# deactivated. Each time the screen must show a figure in one colour scheme's
# colours, and SIGTERM must end the run cleanly (status 143).
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin screensaver_xvfb
need_tool import imagemagick
need_tool convert imagemagick
need_tool compare imagemagick
need_tool xwininfo x11-utils
need_tool xscreensaver xscreensaver
need_tool xscreensaver-command xscreensaver-data
need_tool runuser util-linux
need_tool xdotool xdotool
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
x_window=${LINEFIGS_TEST_X_WINDOW:?LINEFIGS_TEST_X_WINDOW names the test window helper}
[[ -x $x_window ]] || fixture_broken "test window helper" "$x_window was not built"
source "$(dirname "${BASH_SOURCE[0]}")/lib/leak_suppressions.sh"

saverPid=""
windowPid=""
daemonPid=""
on_exit '[[ -n $saverPid ]] && kill "$saverPid" 2>/dev/null && wait "$saverPid" 2>/dev/null'
on_exit '[[ -n $windowPid ]] && kill "$windowPid" 2>/dev/null && wait "$windowPid" 2>/dev/null'
on_exit '[[ -n $daemonPid ]] && { xscreensaver-command -exit >/dev/null 2>&1; kill "$daemonPid" 2>/dev/null; wait "$daemonPid" 2>/dev/null; }'

fail() {
  echo "screensaver_xvfb: FAILED: $*" >&2
  for log in "$work"/*.err; do
    [[ -s $log ]] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}
step() { echo "screensaver_xvfb: $*"; }

# 1600 x 1200 holds the 4:3 picture at exactly 5 x 6 screen pixels per
# picture pixel, so the screenshot has the picture's own colours only.
start_xvfb -screen 0 1600x1200x24

# The colours of one scheme: a background and the line colours of one
# palette (0 or 1, plain or intensified). Prints why not, or nothing.
scheme_problem() {
  local shot=$1 histogram colours background lines
  histogram=$(convert "$shot" -format %c histogram:info: | sort -rn)
  colours=$(grep -oE '#[0-9A-F]{6}' <<<"$histogram")
  local count
  count=$(wc -l <<<"$colours")
  ((count >= 2)) || { echo "only $count colour"; return; }
  ((count <= 4)) || { echo "$count colours, more than a scheme has"; return; }
  local rgbi=" #000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AA5500 #AAAAAA #555555 #5555FF #55FF55 #55FFFF #FF5555 #FF55FF #FFFF55 #FFFFFF "
  local colour
  for colour in $colours; do
    [[ $rgbi == *" $colour "* ]] || { echo "$colour is none of the 16 RGBI colours"; return; }
  done
  # The background is not always the commonest colour: late in a dense
  # figure the lines may cover more of the screen than it does.
  for background in $colours; do
    lines=$(grep -vxF "$background" <<<"$colours" || true)
    local palette
    for palette in "#00AA00 #AA0000 #AA5500" "#55FF55 #FF5555 #FFFF55" \
      "#00AAAA #AA00AA #AAAAAA" "#55FFFF #FF55FF #FFFFFF"; do
      local all=1
      for colour in $lines; do [[ " $palette " == *" $colour "* ]] || all=0; done
      ((all)) && return 0
    done
  done
  echo "the colours $(echo $colours) are no background with the line colours of one palette"
}

# Waits up to 15 s for a figure in WINDOW (an id, or root); the last
# screenshot stays in FILE.
wait_for_figure() {
  local window=$1 file=$2 problem="no screenshot" _
  for _ in $(seq 60); do
    if import -window "$window" "$file" 2>"$work/import.log"; then
      problem=$(scheme_problem "$file")
      [[ -z $problem ]] && return 0
    fi
    sleep 0.25
  done
  fail "no figure in $window's colours after 15 s: $problem"
}

# Sends SIGTERM and expects status 143 within 20 s.
end_with_sigterm() {
  local pid=$1 what=$2 status=0 _
  kill -TERM "$pid"
  for _ in $(seq 200); do alive "$pid" || break; sleep 0.1; done
  alive "$pid" && fail "$what still runs 20 s after SIGTERM"
  wait "$pid" || status=$?
  [[ $status -eq 143 ]] || fail "$what ended with status $status after SIGTERM, not 143"
}

step "--root draws a figure into the root window"
"$bin" -C "$src/data" --root --kind 1 2>"$work/root.err" &
saverPid=$!
wait_for_figure root "$work/root.png"
end_with_sigterm "$saverPid" "linefigs --root"
saverPid=""
[[ ! -s $work/root.err ]] || fail "--root wrote to standard error"

step "--screensaver alone draws into a full-screen window of its own"
"$bin" -C "$src/data" --screensaver --kind 2 2>"$work/own.err" &
saverPid=$!
wait_for_figure root "$work/own.png"
end_with_sigterm "$saverPid" "linefigs --screensaver"
saverPid=""

step "without str4.DAT the report stays on show until SIGTERM"
mkdir -p "$work/empty"
"$bin" --backend headless -C "$work/empty" --polls 10 --screenshot "$work/report-headless.png" \
  2>/dev/null && fail "a headless run without str4.DAT succeeded"
"$bin" -C "$work/empty" --root 2>"$work/report.err" &
saverPid=$!
shown=0
for _ in $(seq 40); do
  # Sampled back to 320 x 200, the root shows the report pixel for pixel.
  if import -window root "$work/report-root.png" 2>/dev/null &&
    convert "$work/report-root.png" -sample "320x200!" "$work/report-sampled.png" &&
    [[ $(compare -metric AE "$work/report-sampled.png" "$work/report-headless.png" null: 2>&1) == 0 ]]; then
    shown=1
    break
  fi
  sleep 0.25
done
((shown)) || fail "the root window does not show the report a headless run shows"
sleep 1
alive "$saverPid" || fail "linefigs ended after the report instead of keeping it on show"
end_with_sigterm "$saverPid" "linefigs --root after its report"
saverPid=""
grep -q '^linefigs: File not found' "$work/report.err" || fail "the report is not on standard error"
: >"$work/report.err"

step "-window-id draws into a window the test made, which it leaves open"
# Square pixels at twice the size: again only the picture's own colours.
"$x_window" 640 400 100 100 >"$work/window.id" 2>"$work/window.err" &
windowPid=$!
for _ in $(seq 200); do [[ -s $work/window.id ]] && break; sleep 0.1; done
[[ -s $work/window.id ]] || fixture_broken "test window" "named no window within 20 s" "$work/window.err"
id=$(head -n1 "$work/window.id")
"$bin" -C "$src/data" -window-id "$(printf '0x%x' "$id")" --kind 3 --square-pixels 2>"$work/window-id.err" &
saverPid=$!
wait_for_figure "$id" "$work/window.png"
[[ $(convert "$work/window.png" -format '%wx%h' info:) == 640x400 ]] ||
  fail "the window's screenshot is not 640x400"
# Keys are the daemon's: Esc twice, which would end a normal run at the
# menu, changes nothing.
xdotool key --window "$id" Escape Escape space 2>"$work/xdotool.log" ||
  fixture_broken "xdotool" "cannot send keys to window $id" "$work/xdotool.log"
sleep 1
alive "$saverPid" || fail "linefigs -window-id ended after Esc Esc: it took the keys"
wait_for_figure "$id" "$work/window-after-keys.png"
end_with_sigterm "$saverPid" "linefigs -window-id"
saverPid=""
xwininfo -id "$id" >/dev/null 2>&1 || fail "the test's window is gone after linefigs ended"
kill "$windowPid" && wait "$windowPid" 2>/dev/null || true
windowPid=""

step "xscreensaver, run as nobody, starts linefigs on -activate and ends it on -deactivate"
# xscreensaver launches no hack as root; its home holds only the configuration.
# The tree may lie in a folder nobody cannot enter (root's home, a private
# temporary folder), so the hack runs a copy of the program, its window
# module and the data from one nobody can read.
home="$work/home"
hackBin=$(program_for_nobody "$bin")
mkdir -p "$home" "$work/hack/data"
chmod 755 "$work/hack" "$work/hack/data"
cp "$src/data/str4.DAT" "$work/hack/data/"
cat >"$home/.xscreensaver" <<CONFIG
timeout:	0:01:00
cycle:		0:10:00
lock:		False
splash:		False
fade:		False
unfade:		False
dpmsEnabled:	False
mode:		one
selected:	0
programs:							      \\
  "linefigs"  $hackBin -C $work/hack/data --root --kind 2			    \\n\\

CONFIG
chown -R nobody "$home"
runuser -u nobody -- env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  xscreensaver -no-splash >"$work/daemon.out" 2>"$work/daemon.err" &
daemonPid=$!
# A loaded machine may take some seconds to start it.
for _ in $(seq 150); do
  xscreensaver-command -time >/dev/null 2>&1 && break
  alive "$daemonPid" || break
  sleep 0.1
done
xscreensaver-command -time >"$work/daemon-time.log" 2>&1 ||
  fixture_broken "xscreensaver (as nobody)" "the daemon does not answer" "$work/daemon.err" \
    "$work/daemon-time.log"

# The hack, found as the daemon's descendant running our program.
hack_pid() { ps -u nobody -o pid=,args= | awk -v b="$hackBin" '$2 == b { print $1; exit }'; }
xscreensaver-command -activate >/dev/null
hack=""
for _ in $(seq 200); do
  hack=$(hack_pid)
  [[ -n $hack ]] && break
  sleep 0.1
done
[[ -n $hack ]] || fail "xscreensaver started no linefigs within 20 s of -activate"
sleep 3
wait_for_figure root "$work/xscreensaver.png"
xscreensaver-command -deactivate >/dev/null
for _ in $(seq 200); do alive "$hack" || break; sleep 0.1; done
alive "$hack" && fail "linefigs still runs 20 s after -deactivate"
xscreensaver-command -exit >/dev/null 2>&1 || true
wait "$daemonPid" 2>/dev/null || true
daemonPid=""

echo "screensaver_xvfb: all checks passed"
