#!/usr/bin/env bash
# linefigs.exe's window under wine on an X server, as a Windows user meets
# it: typed keys (xdotool's, which arrive as WM_KEYDOWN and WM_CHAR), the
# title naming the figure, the program's icon at both sizes, F11 and
# Alt+Enter to full screen and back, the
# screen it shows read back at the centre of every block of the 4:3 frame
# and compared with the screen itself (the menu of a headless run, F12's
# screenshot of a frozen figure), at the start size and after resizes that
# give the frame a border in the background's colour, Ctrl+C and Ctrl+Break
# as keys, Ctrl+Shift+C's command on the clipboard, Esc to the end (status
# 0), and closing the window with Alt+F4 (status 0).
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-window
need_wine
need_display
need_tool convert imagemagick
need_tool xprop x11-utils
need_tool xwininfo x11-utils
need_tool identify imagemagick
data=$LINEFIGS_SOURCE_DIR/data

start() {
  (cd "$work" && exec wine "$LINEFIGS_EXE" -C "$(windows_path "$data")" --backend window --scale 2 \
    "$@" >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
  find_window linefigs.exe
  xdotool windowmove --sync "$win" 0 0
}
key() { xdotool windowfocus --sync "$win" key --delay 100 "$@"; }
# shows_picture PNG FRAME: the window's frame shows PNG (the screen, at any
# 4:3 size) at every block centre.
shows_picture() {
  cmp -s <(at_block_centres "$(shot)" "$2") <(convert "$1" -sample '320x200!' rgb:-)
}

step "the menu, pixel for pixel the headless run's"
"$LINEFIGS_NATIVE_BIN" -C "$data" --backend headless --polls 1 --screenshot "$work/menu.png" \
  >/dev/null 2>&1 || fail "the headless run of the menu failed"
start
[[ $(size "$(shot)") == 640x480 ]] || fail "the window starts at $(size "$(shot)"), not 640x480 (--scale 2)"
waitFor 20 shows_picture "$work/menu.png" 640x480+0+0 ||
  fail "the window does not show the menu of the headless run at its block centres"

step "the window's icons, as wine gives them to the X server for the title and task bars, are the program's"
# net_wm_icon PNG: the image as _NET_WM_ICON holds it, its size and then
# each pixel as an opaque ARGB number.
net_wm_icon() {
  local size
  size=$(identify -format %w "$1")
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 | awk -v size="$size" '
    BEGIN { printf "%d, %d", size, size }
    { for (i = 1; i <= NF; i++) { v[n++] = $i; if (n == 3) { printf ", %.0f", 4278190080 + v[0] * 65536 + v[1] * 256 + v[2]; n = 0 } } }
    END { print "" }'
}
xprop -id "$win" -notype 32c _NET_WM_ICON >"$work/net_wm_icon.txt" || fail "xprop cannot read the window's icon"
for size in 32 16; do
  icon_image "$size" "$work/icon-$size.png"
  grep -qF -- "$(net_wm_icon "$work/icon-$size.png")" "$work/net_wm_icon.txt" ||
    fail "the window's icons ($(head -c 80 "$work/net_wm_icon.txt")...) hold no $size-pixel image of the program's icon"
done

step "Ctrl+C and Ctrl+Break are keys: the break request neither ends the run nor leaves the menu"
key ctrl+c ctrl+Break
sleep 2
ended && fail "Ctrl+C or Ctrl+Break ended the program"
shows_picture "$work/menu.png" 640x480+0+0 || fail "Ctrl+C or Ctrl+Break left the menu"
key Escape
endsWithin 20 || fail "Esc at the menu did not end the run"
[[ $s -eq 0 ]] || fail "Esc at the menu ended with status $s, not 0"

step "a figure, drawn in steps, frozen and shown as F12's screenshot has it"
start --kind 1 --start-time 12:00:00
title() { xprop -id "$win" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
names_figure() { [[ $(title) == "linefigs: Line figure 1 (started 12:00:00)" ]]; }
waitFor 20 names_figure || fail "the title is \"$(title)\", not the figure's name"
sleep 2
key space
sleep 1
key F12
picture=""
found() { picture=$(ls "$work"/linefigs-*.png 2>/dev/null | head -n1); [[ -n $picture ]]; }
waitFor 20 found || fail "F12 wrote no screenshot into the folder the program was started from"
waitFor 20 shows_picture "$picture" 640x480+0+0 ||
  fail "the frozen figure in the window is not F12's screenshot at the block centres"
for size in "800 700 800x600+0+50" "1000 600 800x600+100+0"; do
  read -r w h frame <<<"$size"
  xdotool windowsize --sync "$win" "$w" "$h"
  waitFor 20 shows_picture "$picture" "$frame" ||
    fail "resized to ${w}x$h, the window does not show the figure in the frame $frame"
  # The border is the background's colour.
  corner=$(convert "$(shot)" -crop 1x1+0+0 -format '%[hex:p{0,0}]' info:)
  first=$(convert "$picture" -crop 1x1+0+0 -format '%[hex:p{0,0}]' info:)
  bg=$(convert "$picture" -format %c histogram:info:- | sort -rn | head -n1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#')
  [[ $corner == "$bg" || $corner == "$first" ]] ||
    fail "resized to ${w}x$h, the border is #$corner, not the background #$bg"
done

step "F11 and Alt+Enter take the window to full screen and back, the figure shown there too"
screen=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
geometry() { xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
is_size() { [[ $(geometry) == "$1" ]]; }
windowed=$(geometry)
for toggle in F11 alt+Return; do
  key "$toggle"
  waitFor 20 is_size "$screen" || fail "$toggle made the window $(geometry), not the screen's $screen"
  # 1280 x 1024: the 4:3 frame is 1280 x 960, 32 rows of border above it.
  [[ $screen != 1280x1024 ]] || waitFor 20 shows_picture "$picture" 1280x960+0+32 ||
    fail "in full screen the window does not show the figure in its 4:3 frame"
  key "$toggle"
  waitFor 20 is_size "$windowed" || fail "$toggle again left the window at $(geometry), not $windowed"
done

step "Ctrl+Shift+C puts the command that shows the figure on the clipboard"
key ctrl+shift+c
copied=""
has_command() {
  copied=$(wine "$LINEFIGS_TEST_PREVIEW_WINDOW" --clipboard 2>/dev/null | tr -d '\r')
  [[ $copied == *"--kind 1"* && $copied == *"--start-time 12:00:00"* ]]
}
waitFor 20 has_command || fail "the clipboard holds \"$copied\", not the figure's command"

step "space goes on, Esc goes to the menu, Esc there ends with status 0"
key space
sleep 1
key Escape
sleep 1
key Escape
endsWithin 20 || fail "Esc at the menu did not end the run"
[[ $s -eq 0 ]] || fail "Esc, Esc ended with status $s, not 0"

step "closing the window ends the run with status 0"
start --kind 2
sleep 1
key alt+F4
endsWithin 20 || fail "the run did not end when its window was closed"
[[ $s -eq 0 ]] || fail "closing the window ended with status $s, not 0"
step "passed"
