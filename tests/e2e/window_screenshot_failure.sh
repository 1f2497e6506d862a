#!/usr/bin/env bash
# F12 in a running window: a screenshot written is told in the title as
# "saved NAME" for a few seconds. When the screenshot cannot be written: the folder
# the program was started in is read-only, then it has gone, then a file
# stands in its place. The window tells the failure in its title for a few
# seconds, with the reason on standard error at once, goes on drawing, and
# leaves the file in the way as it was; a later Esc, Esc still ends the run
# with status 0. Run as root, the program runs as nobody, for whom the
# read-only folder is one.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_screenshot_failure
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool import imagemagick
need_tool convert imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}



start_xvfb -screen 0 1280x1024x24

# A circle and a rose, all on the screen.
mkdir -p "$work/data" "$work/started"
awk 'BEGIN { pi = atan2(0, -1)
  for (i = 0; i < 360; i++) { a = i * pi / 180
    printf "%d,%d,%d,%d\r\n", 160 + 150 * cos(a), 160 + 110 * sin(2 * a), 100 + 90 * sin(a), 100 + 85 * cos(3 * a) } }' \
  >"$work/data/str4.DAT"

asUser=()
if ((EUID == 0)); then
  need_tool setpriv util-linux
  asUser=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  bin=$(program_for_nobody "$bin")
fi
(cd "$work/started" &&
  exec "${asUser[@]}" "$bin" -C "$work/data" --backend window >"$work/app.out" 2>"$work/app.err") &
appPid=$!
waitForWindow
xdotool windowmove --sync "$win" 0 0

key() { xdotool windowfocus --sync "$win" key "$@"; }
title() { xdotool getwindowname "$win"; }
titleHas() { [[ $(title) == *"$1"* ]]; }
# The notice gone: the title names the program and the figure on show again.
noticeGone() { [[ $(title) =~ ^linefigs(: [A-Za-z]+\ figure\ [0-9]+\ \(started\ [0-9:.]+\))?$ ]]; }
picture() { import -window "$win" rgb:- | md5sum; }
# The picture changes within 3 s: a pause between the passes of a figure
# holds it still for about 2 s.
drawing() {
  local before _
  before=$(picture)
  for _ in $(seq 15); do
    sleep 0.2
    [[ $(picture) != "$before" ]] && return 0
  done
  return 1
}
# No screenshot, nor the hidden partial file one is written through.
noShots() { [[ -z $(find "$work" -name '*linefigs-*.png*' -print -quit) ]]; }

sleep 1
key 3
drawing || fail "the figure is not being drawn"

f12Fails() {  # f12Fails CASE: F12 fails; title, standard error, drawing, and the title back
  local lines
  lines=$(grep -c 'no screenshot' "$work/app.err" || true)
  key F12
  waitFor 3 titleHas "no screenshot" ||
    fail "$1: the title is '$(title)', which does not tell the failure"
  titleHas "$work/started" || fail "$1: the title '$(title)' does not name the file"
  (($(grep -c 'no screenshot' "$work/app.err" || true) == lines + 1)) ||
    fail "$1: no line on standard error telling the failure"
  alive "$appPid" || fail "$1: linefigs ended"
  drawing || fail "$1: the drawing stopped"
  waitFor 8 noticeGone || fail "$1: the title stayed '$(title)'"
  drawing || fail "$1: the drawing stopped after the notice"
}

step "a screenshot written: the title names it for a few seconds"
chmod 777 "$work/started"  # whoever the program runs as
key F12
waitFor 3 titleHas "saved linefigs-" || fail "the title is '$(title)', which does not tell the screenshot"
saved=$(title)
saved=${saved##* saved }
[[ $saved == *" in $work/started" ]] || fail "the title '$(title)' does not name the folder started in"
saved=${saved% in *}
[[ -f $work/started/$saved ]] || fail "the title names '$saved', which is not in the folder started in"
alive "$appPid" || fail "linefigs ended after F12"
waitFor 8 noticeGone || fail "the title stayed '$(title)'"
rm -f "$work/started/$saved"

step "the folder the program was started in is read-only"
chmod 555 "$work/started"
f12Fails "read-only folder"
noShots || fail "read-only folder: a screenshot file was left behind"

step "the folder the program was started in has gone"
rm -rf "$work/started"
f12Fails "folder gone"
noShots || fail "folder gone: a screenshot file was left behind"

step "a file stands where that folder was: it stays as it was"
printf 'an older file\n' >"$work/started"
f12Fails "file in the way"
[[ $(cat "$work/started") == "an older file" ]] || fail "the file in the way was changed"
noShots || fail "file in the way: a screenshot file was left behind"

step "Esc, Esc still end the run with status 0"
key Escape
sleep 0.5
key Escape
waitFor 5 ended || fail "Esc at the menu did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu, not 0"

echo "window_screenshot_failure: 1 passed, 0 failed"
