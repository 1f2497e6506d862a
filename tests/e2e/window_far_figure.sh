#!/usr/bin/env bash
# A window started at a far --figure shows it at once, with no note of a
# skip: Esc brings the menu (and Esc there ends the run with status 0), and
# closing the window ends the run with status 0, its recording holding the
# figure. Drawing the 999 999 figures before it would take minutes.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_far_figure
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool import imagemagick
need_tool convert imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data

start_xvfb -screen 0 1280x1024x24

win=""
start() {  # start [OPTIONS...]
  (cd "$work" && exec "$bin" -C "$data" --backend window --start-time 12:00:37 --kind 3 \
    --figure 1000000 "$@" >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
  waitForWindow
  xdotool windowmove --sync "$win" 0 0
  xdotool windowfocus --sync "$win"
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
shot() {
  local file
  file=$(mktemp -p "$work" --suffix=.png shot.XXXXXX)
  import -window "$win" "$file"
  echo "$file"
}
colours() {
  convert "$1" -format %c histogram:info:- |
    sed -nE 's/^ *([0-9]+):.*#([0-9A-F]{6}).*/\1 \2/p' | sort -rn
}
dominant() { colours "$1" | head -n1 | cut -d' ' -f2; }
whitePixels() { colours "$1" | awk '$2 == "FFFFFF" { n = $1 } END { print n + 0 }'; }
# Only greys: black, white and the smoothed edges between them.
greysOnly() {
  colours "$1" | awk '{ if (substr($2, 1, 2) != substr($2, 3, 2) || substr($2, 3, 2) != substr($2, 5, 2)) bad = 1 }
    END { exit bad }'
}
# The skip's note: white words on black, nothing of a figure.
noteShown() {
  local picture
  picture=$(shot)
  [[ $(dominant "$picture") == 000000 && $(whitePixels "$picture") -gt 2000 ]] && greysOnly "$picture"
}
menuShown() { [[ $(dominant "$(shot)") == 5555FF ]]; }

# A figure: colours of its scheme, neither the note's greys nor the menu's blue.
figureShown() {
  local picture
  picture=$(shot)
  ! greysOnly "$picture" && [[ $(dominant "$picture") != 5555FF ]]
}

step "the figure is on show at once, and Esc brings the menu"
start
waitFor 10 figureShown || fail "no figure appeared"
noteShown && fail "a note of a skip is on show"
key Escape
waitFor 3 menuShown || fail "Esc did not bring the menu within 3 s"
key Escape
waitFor 5 ended || fail "Esc at the menu did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu, not 0"

step "closing the window ends the run with status 0, the figure recorded"
start_wm
start --record "$work/far.gif"
waitFor 10 figureShown || fail "no figure appeared"
# evilwm asks the window under the pointer to close on Ctrl+Alt+Esc.
xdotool mousemove --window "$win" 100 100
xdotool key ctrl+alt+Escape
waitFor 3 ended || fail "closing the window did not end the program within 3 s"
reap
[[ $s == 0 ]] || fail "status $s after the window was closed, not 0"
stop_wm
[[ -s $work/far.gif ]] || fail "no recording was written"
convert "$work/far.gif" -coalesce "$work/far-frame-%d.png"
frames=("$work"/far-frame-*.png)
greysOnly "${frames[-1]}" && fail "the recording does not end on the figure"

echo "window_far_figure: 1 passed, 0 failed"
