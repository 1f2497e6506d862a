#!/usr/bin/env bash
# The window and the screensaver on a Wayland desktop: sway on its headless
# backend, keys through wtype, screenshots through grim. Natively (SDL's
# Wayland driver) the window maps no EGL or Mesa; the menu and a frozen
# figure equal the screen (a headless run's, F12's) at the centre of every
# block, tiled, floating at 800 x 600 and full screen after F11; Esc goes back
# to the menu and ends the run (status 0), and so does the compositor's close;
# the compositor going away ends it with one line and status 1.
# The screensaver is full screen in a window of its own and a key ends it,
# also when the docs' swayidle line starts it on idle; --root and
# --window-id say that Wayland has none. Then the same through
# XWayland, as SDL chooses on a Wayland desktop, run as the compositor's user.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_wayland
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
need_tool convert imagemagick
need_tool compare imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}

# The program, its data and a folder for F12's pictures, all within reach of
# nobody, who runs the XWayland half.
prog=$(program_for_nobody "$bin")
mkdir -p -m 755 "$work/data"
cp "$src/data/str4.DAT" "$work/data/"
chmod 644 "$work/data/str4.DAT"
mkdir -p "$work/pictures"
chown nobody "$work/pictures"

"$bin" --backend headless -C "$work/data" --polls 1 --screenshot "$work/menu.png" ||
  fail "a headless run did not write the menu's picture"

mode=native
start() {  # start [OPTIONS...]: linefigs in its window, natively or through XWayland
  rm -f "$work"/pictures/linefigs-*.png
  # F12 writes the screen's own pixels, to be compared with what is shown.
  set -- --output-scale 0 "$@"
  if [[ $mode == native ]]; then
    (cd "$work/pictures" && SDL_VIDEODRIVER=wayland exec "$bin" -C "$work/data" "$@" \
      >"$work/app.out" 2>"$work/app.err") &
  else
    (cd "$work/pictures" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- \
      env HOME="$work/pictures" "$prog" -C "$work/data" "$@" >"$work/app.out" 2>"$work/app.err") &
  fi
  appPid=$!
  waitFor 30 placed || fail "no window of linefigs ($mode) appeared in sway within 30 s"
}
rect=""
placed() {
  ended && fail "linefigs ($mode) ended before its window appeared"
  rect=$(sway_window "$appPid" 2>/dev/null) || return 1
}
key() { wtype -s 200 "$@"; }
shot() {
  local file
  file=$(mktemp -p "$work" --suffix=.png shot.XXXXXX)
  sway_shot "$file"
  echo "$file"
}
# shows SCREEN: the window shows the picture SCREEN at every block centre.
differing=""
shows() {
  placed || return 1
  local w h x y _
  read -r w h x y _ <<<"$rect"
  differing=$(blockDifferences "$(shot)" "$w" "$h" "$x" "$y" "$1")
  [[ $differing == 0 ]]
}
expectShows() {  # expectShows SCREEN WHAT
  waitFor 10 shows "$1" ||
    fail "$mode: $2: the window shows $differing of the screen's 64000 pixels otherwise (window $rect)"
}
# f12Picture: presses F12 and prints the picture it wrote.
f12Picture() {
  local before
  before=$(find "$work/pictures" -name 'linefigs-*.png' | wc -l)
  key -k F12
  another() { (($(find "$work/pictures" -name 'linefigs-*.png' | wc -l) > before)); }
  waitFor 10 another || fail "$mode: F12 wrote no picture"
  ls -t "$work"/pictures/linefigs-*.png | head -n1
}
sizeIs() { placed && [[ $rect == "$1 $2 "* ]]; }
fullscreen() { placed && [[ $(cut -d' ' -f5 <<<"$rect") == 1 ]]; }

run_window() {
  step "$mode: the menu equals a headless run's at the block centres"
  start --backend window
  expectShows "$work/menu.png" "the menu"
  local shell=xdg_shell
  [[ $mode == xwayland ]] && shell=xwayland
  [[ $(cut -d' ' -f6 <<<"$rect") == "$shell" ]] || fail "$mode: the window is not one of $shell ($rect)"
  if [[ $mode == native ]]; then
    grep -qE 'libEGL|_dri\.so|libLLVM' "/proc/$appPid/maps" &&
      fail "native: the window maps EGL or Mesa: $(grep -oE '[^/]*(libEGL|_dri|libLLVM)[^/ ]*' "/proc/$appPid/maps" | sort -u | tr '\n' ' ')"
  fi

  step "$mode: a frozen figure equals F12's picture of the screen"
  key 3
  sleep 1.5
  key -k space
  # Frozen once two shots half a second apart agree.
  frozenNow() {
    local a
    a=$(shot)
    sleep 0.5
    same "$a" "$(shot)"
  }
  waitFor 10 frozenNow || fail "$mode: space did not freeze the drawing"
  local picture
  picture=$(f12Picture)
  expectShows "$picture" "the frozen figure"

  step "$mode: floating at 800 x 600, and full screen after F11"
  swaymsg "[pid=$appPid] floating enable, resize set 800 600, move position 100 100" >/dev/null
  waitFor 10 sizeIs 800 600 || fail "$mode: the window did not become 800 x 600 ($rect)"
  expectShows "$picture" "the frozen figure at 800 x 600"
  key -k F11
  waitFor 10 fullscreen || fail "$mode: F11 did not make the window full screen ($rect)"
  sizeIs 1280 1024 || fail "$mode: full screen is $rect, not 1280 x 1024"
  expectShows "$picture" "the frozen figure in full screen"
  key -k F11
  waitFor 10 sizeIs 800 600 || fail "$mode: F11 did not leave full screen ($rect)"

  step "$mode: Esc returns to the menu, Esc at the menu ends the run (status 0)"
  key -k space
  key -k Escape
  # The menu keeps the palette of the figure before it: F12 says which.
  menuShown() {
    placed || return 1
    local w h x y _
    read -r w h x y _ <<<"$rect"
    convert "$(shot)" -crop "${w}x${h}+$x+$y" +repage "$work/window.png"
    [[ $(dominant "$work/window.png") == 5555FF ]]
  }
  waitFor 10 menuShown || fail "$mode: Esc did not return to the menu"
  expectShows "$(f12Picture)" "the menu after Esc"
  key -k Escape
  waitFor 10 ended || fail "$mode: Esc at the menu did not end the program"
  reap
  [[ $s == 0 ]] || fail "$mode: status $s after Esc at the menu, not 0"

  step "$mode: the compositor's close ends a drawing run with status 0"
  start --backend window
  expectShows "$work/menu.png" "the menu"
  key 1
  sleep 1
  swaymsg "[pid=$appPid] kill" >/dev/null
  waitFor 10 ended || fail "$mode: the compositor's close did not end the program"
  reap
  [[ $s == 0 ]] || fail "$mode: status $s after the compositor's close, not 0"

  step "$mode: the screensaver is full screen in a window of its own and a key ends it"
  start --screensaver --kind 2
  waitFor 10 fullscreen || fail "$mode: the screensaver's window is not full screen ($rect)"
  sizeIs 1280 1024 || fail "$mode: the screensaver's window is $rect, not 1280 x 1024"
  drawing() {
    local a
    a=$(shot)
    sleep 0.3
    ! same "$a" "$(shot)"
  }
  waitFor 10 drawing || fail "$mode: the screensaver draws nothing"
  if [[ $mode == native ]]; then
    grep -qE 'libEGL|_dri\.so|libLLVM' "/proc/$appPid/maps" && fail "native: the screensaver maps EGL or Mesa"
  fi
  # Keys in its first second are taken for the one that started it.
  sleep 1
  key x
  waitFor 10 ended || fail "$mode: a key did not end the screensaver"
  reap
  [[ $s == 0 ]] || fail "$mode: status $s after a key ended the screensaver, not 0"
}

start_sway

step "native: the docs' swayidle line starts the screensaver on idle, and a key ends it"
need_tool swayidle swayidle
line=$(grep -m1 '^swayidle ' "$src/docs/screensaver.md") || fail "docs/screensaver.md shows no swayidle line"
# The same line, idle after 2 s instead of 300, with this build's program and data.
line=${line/timeout 300 /timeout 2 }
line=${line/linefigs --screensaver/linefigs -C $work/data --screensaver}
saverPid=""
idlePid=""
on_exit '[[ -n $idlePid ]] && kill "$idlePid" 2>/dev/null; [[ -n $saverPid ]] && kill "$saverPid" 2>/dev/null; true'
PATH=$(dirname "$bin"):$PATH SDL_VIDEODRIVER=wayland eval "$line >\"\$work/swayidle.out\" 2>&1 &"
idlePid=$!
saverUp() {
  saverPid=$(cat "$XDG_RUNTIME_DIR/linefigs.pid" 2>/dev/null) || return 1
  [[ $(sway_window "$saverPid" 2>/dev/null) == *" 1 xdg_shell" ]]
}
waitFor 15 saverUp || fail "swayidle did not start the screensaver full screen ($(cat "$work/swayidle.out"))"
# Nobody is back yet: it stays.
sleep 3
kill -0 "$saverPid" 2>/dev/null || fail "the screensaver swayidle started ended with no key"
key x
saverGone() { ! kill -0 "$saverPid" 2>/dev/null; }
waitFor 10 saverGone || fail "a key did not end the screensaver swayidle started"
kill "$idlePid" && wait "$idlePid" 2>/dev/null || true
idlePid=""
saverPid=""

run_window

step "native: --root and --window-id say that Wayland has none"
for option in --root "--window-id 0x400001"; do
  s=0
  # shellcheck disable=SC2086 # the option and its value are two words
  "$bin" -C "$work/data" --screensaver $option >"$work/app.out" 2>"$work/app.err" || s=$?
  [[ $s == 2 ]] || fail "$option under Wayland: status $s, not 2"
  grep -q '^linefigs: Wayland has no' "$work/app.err" ||
    fail "$option under Wayland does not say that Wayland has none: $(cat "$work/app.err")"
done

# lost LINE: the compositor goes away under a drawing window, which ends
# within 10 s with LINE on standard error and status 1.
lost() {
  step "$mode: the compositor going away ends the run with one line and status 1"
  start --backend window
  expectShows "$work/menu.png" "the menu"
  key 2
  sleep 0.5
  stop_sway
  waitFor 10 ended || fail "$mode: the program runs on 10 s after the compositor went away"
  reap
  [[ $s == 1 ]] || fail "$mode: status $s after the compositor went away, not 1"
  grep -q "^linefigs: $1" "$work/app.err" ||
    fail "$mode: standard error does not say \"$1\" after the compositor went away"
}
lost "lost the connection to the Wayland compositor"

mode=xwayland
start_sway xwayland
run_window
lost "lost the connection to the X display"

echo "window_wayland: 1 passed, 0 failed"
