#!/usr/bin/env bash
# A window started with a large --figure keeps answering while it draws the
# figures before that one unseen: it shows how far the skip has come, Esc
# brings the menu at once (and Esc there ends the run with status 0), and
# closing the window ends the run at once with status 0, a recording holding
# only the note. The skip to figure 100000 takes far longer than any of the
# waits here.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_figure_skip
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
    --figure 100000 "$@" >"$work/app.out" 2>"$work/app.err") &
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

step "the note shows how far the skip has come, and moves on"
start
waitFor 15 noteShown || fail "no note of the skip on black appeared"
first=$(shot)
moved() { noteShown && ! cmp -s <(convert "$first" rgb:-) <(convert "$(shot)" rgb:-); }
waitFor 20 moved || fail "the note did not change as the skip went on"
ended && fail "the program ended during the skip"

step "Esc during the skip brings the menu at once"
noteShown || fail "the skip was over before Esc could be tried"
key Escape
waitFor 3 menuShown || fail "Esc during the skip did not bring the menu within 3 s"
key Escape
waitFor 5 ended || fail "Esc at the menu after the skip did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu, not 0"

step "closing the window during the skip ends the run at once with status 0"
start_wm
start --record "$work/skip.gif"
waitFor 15 noteShown || fail "no note of the skip appeared"
# evilwm asks the window under the pointer to close on Ctrl+Alt+Esc.
xdotool mousemove --window "$win" 100 100
xdotool key ctrl+alt+Escape
waitFor 3 ended || fail "closing the window during the skip did not end the program within 3 s"
reap
[[ $s == 0 ]] || fail "status $s after the window was closed, not 0"
stop_wm
# What the window showed is what was recorded: the note, none of the figures
# drawn unseen.
[[ -s $work/skip.gif ]] || fail "no recording was written"
convert "$work/skip.gif" -coalesce "$work/skip-frame-%d.png"
for frame in "$work"/skip-frame-*.png; do
  greysOnly "$frame" || fail "the recording holds a figure drawn unseen ($(basename "$frame"))"
done
[[ $(whitePixels "$work/skip-frame-0.png") -gt 500 ]] || fail "the recording does not hold the note"

echo "window_figure_skip: 1 passed, 0 failed"
