#!/usr/bin/env bash
# The window's pictures with --output-scale: F12's screenshot at 4:3 of the
# size asked for, and Shift+F12's SVG of the figure on show, told in the
# title, well formed and drawn in the figure's colours, beside it in the
# folder the program was started in.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_pictures
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool identify imagemagick
need_tool xmllint libxml2-utils
need_tool rsvg-convert librsvg2-bin
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}

start_xvfb -screen 0 1280x1024x24

mkdir -p "$work/started"
# Under LeakSanitizer the system libraries that SDL loads leave blocks behind.
(cd "$work/started" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
  exec "$bin" -C "$src/data" --backend window --output-scale 2 --speed 4 >"$work/app.out" \
  2>"$work/app.err") &
appPid=$!
waitForWindow
key() { xdotool windowfocus --sync "$win" key "$@"; }
titleHas() { [[ $(xdotool getwindowname "$win") == *"$1"* ]]; }

step "a TriAng figure, drawing"
key 3
sleep 2

step "F12: a 640 x 480 screenshot"
key F12
png() { compgen -G "$work/started/linefigs-*.png" >/dev/null; }
waitFor 5 png || fail "F12 wrote no linefigs-*.png"
shot=$(compgen -G "$work/started/linefigs-*.png" | head -n1)
[[ $(identify -format '%wx%h' "$shot") == 640x480 ]] ||
  fail "F12 with --output-scale 2 wrote a $(identify -format '%wx%h' "$shot") screenshot"

step "Shift+F12: the figure as an SVG"
key shift+F12
svg() { compgen -G "$work/started/linefigs-*.svg" >/dev/null; }
waitFor 5 svg || fail "Shift+F12 wrote no linefigs-*.svg"
picture=$(compgen -G "$work/started/linefigs-*.svg" | head -n1)
waitFor 5 titleHas "saved $(basename "$picture")" || fail "the title does not tell the SVG was saved"
xmllint --noout "$picture" || fail "the SVG is not well formed"
grep -q 'width="640" height="480"' "$picture" || fail "the SVG is not shown at 640 x 480"
# Lines in the figure's three drawing colours.
colours=$(grep -o '<path stroke="#[0-9a-f]*"' "$picture" | sort -u | wc -l)
((colours == 3)) || fail "the SVG's paths have $colours colours, not the figure's 3"
rsvg-convert "$picture" -o "$work/svg.png" || fail "rsvg-convert cannot render the SVG"
alive "$appPid" || fail "the program ended"

key Escape
key Escape
waitFor 10 ended || fail "Esc, Esc did not end the program"
wait "$appPid" && status=0 || status=$?
appPid=""
((status == 0)) || fail "the program ended with status $status"
step "F12 and Shift+F12 write the pictures asked for"
