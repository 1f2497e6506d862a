#!/usr/bin/env bash
# The error report in the window waits for a key pressed after it appeared,
# with what is wrong with the data in plain words in the title:
# a key held down from before, whose repeats go on arriving, leaves it on
# show; letting go and pressing a key then ends the run with status 1. The
# data comes through a named pipe, so the report appears while the key is
# already down.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_report_held_key
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}

# The X server repeats a key held down after 660 ms, 25 times a second.
start_xvfb -screen 0 1280x1024x24

mkdir -p "$work/data"
mkfifo "$work/data/str4.DAT"
(cd "$work" && exec "$bin" -C "$work/data" --backend window >"$work/app.out" 2>"$work/app.err") &
appPid=$!
waitForWindow

step "a key goes down and stays down while the data is read"
xdotool windowfocus --sync "$win" keydown x
sleep 1
# Two records' worth of numbers, far fewer than needed: the report follows at once.
printf '1,2,3,4\r\n5,6,7,8\r\n' >"$work/data/str4.DAT"
reported() { grep -q 'Input past end' "$work/app.err"; }
waitFor 5 reported || fail "no report of the short data"

# Standard error is out of sight from the desktop: the title tells in plain words.
title() { xdotool getwindowname "$win"; }
titleTells() { [[ $(title) == "linefigs: str4.DAT ends after 8 numbers at line 2; 1440 are needed (360 records of four)" ]]; }
waitFor 3 titleTells || fail "the title is '$(title)', not what is wrong with the data"

step "the repeats of the held key leave the report on show"
sleep 1.5
alive "$appPid" || fail "the report was dismissed by a key held down before it appeared"
titleTells || fail "the words about the data left the title: '$(title)'"

step "a key pressed after the report dismisses it"
xdotool keyup x
sleep 0.3
xdotool windowfocus --sync "$win" key y
waitFor 5 ended || fail "a key pressed after the report did not end the program"
reap
[[ $s == 1 ]] || fail "status $s after the report, not 1"

step "a file of words loads, and the title says so in plain words"
mkdir -p "$work/words"
for _ in $(seq 360); do printf 'foo,bar,baz,qux\r\n'; done >"$work/words/str4.DAT"
(cd "$work" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
  exec "$bin" -C "$work/words" --backend window >"$work/app.out" 2>"$work/app.err") &
appPid=$!
# The window comes up with the words already in its title.
wordsTold() {
  win=$(xdotool search --onlyvisible --name '^linefigs: str4.DAT: 1440 items are not numbers' 2>/dev/null | head -n1 || true)
  [[ -n $win ]]
}
waitFor 30 wordsTold || fail "no window whose title tells the items that are not numbers: $(xdotool search --onlyvisible --name '^linefigs' getwindowname 2>/dev/null)"
xdotool windowfocus --sync "$win" key Escape
waitFor 5 ended || fail "Esc at the menu did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu, not 0"

echo "window_report_held_key: 1 passed, 0 failed"
