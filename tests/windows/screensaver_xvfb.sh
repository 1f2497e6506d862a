#!/usr/bin/env bash
# linefigs.scr under wine on an X server, started as Windows starts a
# screensaver: /s over every monitor's area (here the one X screen), drawing
# figures, ended with status 0 by a mouse move and by a key once its first
# moments are over; /p HWND inside a window of another program (the test's
# own), ending when that window goes; /c, whose settings are kept for the
# next start. Wine 8 does not show what one process draws into another's
# window, so the preview is checked by the window it makes there, not by
# its pixels.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-screensaver
need_wine
need_display
need_tool convert imagemagick
need_tool xwininfo x11-utils
scr=${LINEFIGS_SCR:?LINEFIGS_SCR names linefigs.scr}
helper=${LINEFIGS_TEST_PREVIEW_WINDOW:?LINEFIGS_TEST_PREVIEW_WINDOW names the preview window helper}
# Windows starts a screensaver from its own folder; the data is beside it.
mkdir -p "$work/saver/data"
cp "$scr" "$work/saver/linefigs.scr"
cp "$LINEFIGS_SOURCE_DIR/data/str4.DAT" "$work/saver/data/"
screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')

start_scr() {
  (cd "$work/saver" && exec wine "$work/saver/linefigs.scr" "$@" >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
}
# Colours in a screenshot, most frequent first.
colour_count() { convert "$1" -format %k info:; }
draws_figures() { (($(colour_count "$(shot)") >= 2)); }

for ender in "a mouse move" "a key"; do
  step "/s covers the screen, draws figures and ends on $ender with status 0"
  start_scr /s
  find_window linefigs.scr
  geometry=$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [[ $geometry == "$screen" ]] || fail "the screensaver's window is $geometry, not the screen's $screen"
  waitFor 20 draws_figures || fail "the screensaver shows no figure"
  sleep 1
  ended && fail "the screensaver ended by itself"
  if [[ $ender == "a mouse move" ]]; then
    xdotool mousemove 10 10 sleep 0.3 mousemove 400 300 sleep 0.3 mousemove 600 500
  else
    # Without a window manager, keys go to the window that has the focus.
    xdotool windowfocus --sync "$win" key space
  fi
  endsWithin 20 || fail "$ender did not end the screensaver"
  [[ $s -eq 0 ]] || fail "$ender ended the screensaver with status $s, not 0"
done

step "/p HWND draws in a child window of the given window and ends when that window goes"
(exec wine "$helper" >"$work/host.out" 2>"$work/host.err") &
hostPid=$!
on_exit 'kill $hostPid 2>/dev/null'
waitFor 30 test -s "$work/host.out" || fail "the preview window helper printed no window handle"
host=$(head -n1 "$work/host.out" | tr -d '\r')
start_scr /p "$host"
child=""
has_child() { child=$(wine "$helper" --child "$host" 2>/dev/null | tr -d '\r'); [[ $child == linefigs* ]]; }
waitFor 30 has_child || fail "no window of linefigs came inside the preview window ($child)"
[[ $child == "linefigs 400x300 visible" ]] ||
  fail "the preview's window is \"$child\", not \"linefigs 400x300 visible\" (the whole preview)"
sleep 1
ended && fail "the preview ended by itself"
# The settings page goes, and its window with it.
kill "$hostPid"
wait "$hostPid" 2>/dev/null || true
endsWithin 20 || fail "the preview did not end when its window went"
[[ $s -eq 0 ]] || fail "the preview ended with status $s, not 0"

step "/p of a window that is not there is refused with status 2"
start_scr /p 4242424
endsWithin 20 || fail "a /p of no window did not end"
[[ $s -eq 2 ]] || fail "a /p of no window ended with status $s, not 2"
grep -q "no window 4242424" "$work/app.err" || fail "a /p of no window does not say so"

step "/c shows the settings, and what is chosen is kept for the next start"
start_scr /c
win=""
for _ in $(seq 150); do
  win=$(xdotool search --onlyvisible --name '^linefigs screensaver settings$' 2>/dev/null | head -n1 || true)
  [[ -n $win ]] && break
  sleep 0.2
done
[[ -n $win ]] || fail "/c showed no settings window"
# The kind list has the focus: the one after "random" is Line; Tab leads to
# the speed, and on to the presents a second.
xdotool windowfocus --sync "$win" key --delay 150 Down Tab ctrl+a BackSpace
xdotool windowfocus --sync "$win" type --delay 150 '2.5'
xdotool windowfocus --sync "$win" key --delay 150 Tab ctrl+a BackSpace
xdotool windowfocus --sync "$win" type --delay 150 '30'
xdotool windowfocus --sync "$win" key Return
endsWithin 20 || fail "the settings did not close on Enter"
[[ $s -eq 0 ]] || fail "the settings ended with status $s, not 0"
kept=$(find "$WINEPREFIX/drive_c/users" -path '*linefigs/screensaver.txt' | head -n1)
[[ -n $kept ]] || fail "the settings were kept nowhere under the prefix's users"
[[ $(tr -d '\r' <"$kept" | paste -sd' ') == "--kind 1 --speed 2.5 --present-rate 30" ]] ||
  fail "the kept settings are \"$(tr -d '\r' <"$kept" | paste -sd' ')\", not \"--kind 1 --speed 2.5 --present-rate 30\""

step "/c again shows what was kept; Esc leaves it as it was"
start_scr /c
for _ in $(seq 150); do
  win=$(xdotool search --onlyvisible --name '^linefigs screensaver settings$' 2>/dev/null | head -n1 || true)
  [[ -n $win ]] && break
  sleep 0.2
done
xdotool windowfocus --sync "$win" key --delay 150 Tab ctrl+a BackSpace
xdotool windowfocus --sync "$win" type --delay 150 '7'
xdotool windowfocus --sync "$win" key Escape
endsWithin 20 || fail "the settings did not close on Esc"
[[ $(tr -d '\r' <"$kept" | paste -sd' ') == "--kind 1 --speed 2.5 --present-rate 30" ]] ||
  fail "Esc changed the kept settings to \"$(tr -d '\r' <"$kept" | paste -sd' ')\""
rm -f "$kept"
step "passed"
