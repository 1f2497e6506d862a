#!/usr/bin/env bash
# The window as a user meets it: linefigs in a real X server (Xvfb), real
# keystrokes through xdotool, screenshots of the window through ImageMagick.
# Checks the menu on light blue, the crisp 4:3 frame centred in a resized
# window, F12's screenshot, a figure in its scheme's colours, freezing (the
# picture drawn step by step equal to it painted afresh) and resuming with
# space, Esc to the menu and Esc to the end (status 0), SIGINT as a mere break
# request, SIGTERM (status 143), a missing str4.DAT whose report stays readable
# until a key (status 1), SDL's OpenGL renderer drawing step by step what it
# paints afresh, F11 / Alt+Enter for full screen (F11 without a window
# manager leaving the state as it was), and closing the window
# (status 0).
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_xvfb
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool import imagemagick
need_tool convert imagemagick
need_tool xwininfo x11-utils
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}



start_xvfb -screen 0 1280x1024x24

# A coordinate file whose points all lie on the screen: a circle and a rose.
mkdir -p "$work/data" "$work/empty"
awk 'BEGIN { pi = atan2(0, -1)
  for (i = 0; i < 360; i++) { a = i * pi / 180
    printf "%d,%d,%d,%d\r\n", 160 + 150 * cos(a), 160 + 110 * sin(2 * a), 100 + 90 * sin(a), 100 + 85 * cos(3 * a) } }' \
  >"$work/data/str4.DAT"

win=""
start() {  # start DIR [OPTIONS...]: runs linefigs in its window
  local dir=$1
  shift
  # Started from $work, so F12's screenshot must land there and not in -C's folder;
  # F12 writes the screen's own pixels, to be compared with the screen.
  (cd "$work" && exec "$bin" -C "$dir" --backend window --output-scale 0 "$@" >"$work/app.out" \
    2>"$work/app.err") &
  appPid=$!
  waitForWindow
  # At the top left, a larger window still fits on the screen for screenshots.
  xdotool windowmove --sync "$win" 0 0
  xdotool windowfocus --sync "$win"
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
shot() {  # shot: takes a screenshot of the window, prints its file
  local file
  file=$(mktemp -p "$work" --suffix=.png shot.XXXXXX)
  import -window "$win" "$file"
  echo "$file"
}
# The bounding box of everything that differs from the corner colour: WxH+X+Y.
content() { convert "$1" -format '%@' info:; }
menuShown() { [[ $(dominant "$(shot)") == 5555FF ]]; }

step "menu"
start "$work/data"
waitFor 15 menuShown || fail "the menu on light blue did not appear"
menu=$(shot)
[[ $(size "$menu") == 960x720 ]] || fail "the window starts at $(size "$menu"), not 960x720 (scale 3)"
# The menu text spans columns 3-40 of rows 12-16 of the 40 x 25 grid; at
# 3 x 3.6 window pixels per screen pixel it reaches the right edge.
box=$(content "$menu")
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no menu text found ($box)"
read -r boxW boxH boxX boxY <<<"${BASH_REMATCH[*]:1}"
((boxX >= 40 && boxX <= 56 && boxX + boxW >= 940 && boxX + boxW <= 960)) ||
  fail "the menu text spans x $boxX..$((boxX + boxW)), not about 48..960"
((boxY >= 310 && boxY <= 330 && boxY + boxH >= 440 && boxY + boxH <= 462)) ||
  fail "the menu text spans y $boxY..$((boxY + boxH)), not about 317..461"
# The default picture is crisp across: columns come in threes of one colour.
convert "$menu" -crop 960x144+0+317 +repage -sample 320x144! -sample 960x144! "$work/threes.png"
convert "$menu" -crop 960x144+0+317 +repage "$work/band.png"
same "$work/threes.png" "$work/band.png" || fail "the columns of the picture are not crisp threes"

step "F12 writes a screenshot into the directory the program was started in"
key F12
screenshotTaken() { compgen -G "$work/linefigs-*.png" >/dev/null; }
waitFor 5 screenshotTaken || fail "F12 wrote no linefigs-*.png"
[[ $(size "$(compgen -G "$work/linefigs-*.png" | head -n1)") == 320x200 ]] ||
  fail "the screenshot is not the 320 x 200 picture"
menuShown || fail "F12 left the menu"

step "resized: the 4:3 frame stays centred with a border in the background colour"
xdotool windowsize --sync "$win" 1200 720
sleep 0.5
wide=$(shot)
[[ $(size "$wide") == 1200x720 ]] || fail "the window did not become 1200x720"
[[ $(content "$wide") == "${boxW}x${boxH}+$((boxX + 120))+$boxY" ]] ||
  fail "in 1200x720 the text is at $(content "$wide"), not 120 pixels further right"
for bar in 120x720+0+0 120x720+1080+0; do
  convert "$wide" -crop "$bar" +repage "$work/bar.png"
  [[ $(colours "$work/bar.png") == "86400 5555FF" ]] ||
    fail "the border $bar beside the picture is not all light blue"
done
xdotool windowsize --sync "$win" 960 1000
sleep 0.5
tall=$(shot)
[[ $(content "$tall") == "${boxW}x${boxH}+$boxX+$((boxY + 140))" ]] ||
  fail "in 960x1000 the text is at $(content "$tall"), not 140 pixels further down"
xdotool windowsize --sync "$win" 960 720
sleep 0.5

step "a break request (SIGINT) neither ends the run nor leaves the menu"
kill -INT "$appPid"
sleep 0.5
ended && fail "SIGINT ended the program"
menuShown || fail "SIGINT left the menu"

step "a figure in its scheme's colours"
key 1
sleep 1.5
drawingA=$(shot)
sleep 0.7
drawingB=$(shot)
same "$drawingA" "$drawingB" && fail "the picture did not change while a figure was drawn"
backgrounds=" 555555 5555FF 55FFFF FF5555 0000AA 00AAAA AA0000 AA00AA AAAAAA "
palette1=" 55FFFF FF55FF FFFFFF "
palette0=" 55FF55 FF5555 FFFF55 "
rgbi=" 000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA 555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF "
background=$(dominant "$drawingB")
[[ $backgrounds == *" $background "* ]] || fail "the figure's background $background is no scheme's"
# Every pure colour of some weight besides the background must come from one
# palette; the blends of the last linear pass are no colour of the 16.
inks=$(colours "$drawingB" | awk -v bg="$background" -v rgbi="$rgbi" \
  '$1 >= 200 && $2 != bg && index(rgbi, " " $2 " ") { printf "%s ", $2 }')
[[ -n $inks ]] || fail "no figure colours on screen"
inPalette() { local c; for c in $inks; do [[ $1 == *" $c "* ]] || return 1; done; }
inPalette "$palette1" || inPalette "$palette0" ||
  fail "figure colours '$inks' on $background are not one palette"
echo "window_xvfb: figure on $background in $inks"

step "space freezes, space resumes"
key space
sleep 0.3
frozenA=$(shot)
sleep 1
frozenB=$(shot)
same "$frozenA" "$frozenB" || fail "the picture changed while frozen"
# Drawn step by step, only where each step changed it, the picture must equal
# the same picture painted afresh, which a change of the window's size forces.
xdotool windowsize --sync "$win" 961 720
sleep 0.3
xdotool windowsize --sync "$win" 960 720
sleep 0.5
same "$frozenB" "$(shot)" || fail "the picture drawn step by step differs from the same painted afresh"
key space
resumed() { ! same "$frozenB" "$(shot)"; }
waitFor 6 resumed || fail "space did not resume the drawing"

step "Esc returns to the menu"
key Escape
waitFor 5 menuShown || fail "Esc did not return to the menu"

step "Esc at the menu closes the window with status 0"
key Escape
waitFor 5 ended || fail "Esc at the menu did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu, not 0"
[[ -z $(xdotool search --onlyvisible --name '^linefigs(:|$)' 2>/dev/null || true) ]] ||
  fail "the window is still open"

step "SIGTERM ends the run cleanly with status 143"
start "$work/data"
waitFor 15 menuShown || fail "the menu did not appear"
kill -TERM "$appPid"
waitFor 5 ended || fail "SIGTERM did not end the program"
reap
[[ $s == 143 ]] || fail "status $s after SIGTERM, not 143"

step "a missing str4.DAT: the report stays readable until a key, status 1"
start "$work/empty"
sleep 1.5
report=$(shot)
[[ $(dominant "$report") == 000000 ]] || fail "the report screen is not black"
white=$(colours "$report" | awk '$2 == "FFFFFF" { print $1 }')
[[ ${white:-0} -gt 500 ]] || fail "no white report text on the screen"
sleep 1
ended && fail "the program did not wait with the report shown"
same "$report" "$(shot)" || fail "the report did not stay as it was"
key x
waitFor 5 ended || fail "a key did not close the report"
reap
[[ $s == 1 ]] || fail "status $s after the report, not 1"
grep -q "File not found" "$work/app.err" || fail "no report on standard error"

step "through SDL's OpenGL renderer: drawn step by step equals painted afresh"
# Named in SDL_RENDER_DRIVER, the renderer is kept even on Mesa's llvmpipe,
# which sends the texture only the changed parts of the picture.
# Mesa's driver is unloaded when SDL lets OpenGL go, before LeakSanitizer
# looks at what is left, and the blocks only its globals held would count as
# lost: loaded from the start, it stays until the end.
mesaDriver=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit)
[[ -n $mesaDriver ]] ||
  fixture_broken "Mesa's software OpenGL driver" "no swrast_dri.so; the package libgl1-mesa-dri provides it"
export SDL_RENDER_DRIVER=opengl LD_PRELOAD=$mesaDriver
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 start "$work/data"
unset SDL_RENDER_DRIVER LD_PRELOAD
waitFor 15 menuShown || fail "the menu did not appear through OpenGL"
grep -q '_dri\.so' "/proc/$appPid/maps" ||
  fixture_broken "OpenGL on Xvfb (GLX with Mesa)" \
    "the window got no OpenGL driver; the package libgl1-mesa-dri provides it" "$work/app.err"
key 3
sleep 1.5
glA=$(shot)
sleep 0.7
same "$glA" "$(shot)" && fail "the picture did not change while a figure was drawn through OpenGL"
key space
# Frozen once two shots half a second apart agree.
glFrozen=""
frozenNow() {
  local a
  a=$(shot)
  sleep 0.5
  glFrozen=$(shot)
  same "$a" "$glFrozen"
}
waitFor 10 frozenNow || fail "space did not freeze the drawing through OpenGL"
xdotool windowsize --sync "$win" 961 720
sleep 0.3
xdotool windowsize --sync "$win" 960 720
sleep 0.5
same "$glFrozen" "$(shot)" ||
  fail "through OpenGL the picture drawn step by step differs from the same painted afresh"
key space Escape
waitFor 5 menuShown || fail "Esc did not return to the menu through OpenGL"
key Escape
waitFor 5 ended || fail "Esc at the menu did not end the program through OpenGL"
reap
[[ $s == 0 ]] || fail "status $s after Esc at the menu through OpenGL, not 0"

step "F11 without a window manager leaves the window as it was; with one, F11 and Alt+Enter toggle full screen"
start "$work/data"
waitFor 15 menuShown || fail "the menu did not appear"
windowSize() { xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
sizeIs() { [[ $(windowSize) == "$1" ]]; }
key F11
sleep 1
sizeIs 960x720 || fail "F11 without a window manager changed the window ($(windowSize))"
# The F11 nobody granted is not taken for full screen: the next one, once a
# window manager is there, asks for it again rather than leaving it.
start_wm
key F11
waitFor 5 sizeIs 1280x1024 || fail "F11 did not make the window full screen ($(windowSize))"
menuShown || fail "the menu is not shown in full screen"
key alt+Return
waitFor 5 sizeIs 960x720 || fail "Alt+Enter did not leave full screen ($(windowSize))"

step "closing the window while a figure is drawn ends the run with status 0"
key 1
sleep 1
# evilwm asks the window under the pointer to close on Ctrl+Alt+Esc.
xdotool mousemove --window "$win" 100 100
xdotool key ctrl+alt+Escape
waitFor 5 ended || fail "closing the window did not end the program"
reap
[[ $s == 0 ]] || fail "status $s after the window was closed, not 0"
stop_wm

echo "window_xvfb: 1 passed, 0 failed"
