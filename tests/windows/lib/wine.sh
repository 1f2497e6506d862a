# What the Windows scripts share, on top of the end-to-end fixtures: the wine
# prefix the stage made (scripts/test-windows), checked before use. Sourced.
# shellcheck source=../../e2e/lib/fixtures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/fixtures.sh"

# The stage's prefix answers: a Windows program of ours starts there and its
# exit status comes back.
need_wine() {
  need_tool wine wine
  [[ -x /usr/lib/wine/wine64 ]] || fixture_broken "wine64" "not installed; the package wine64 runs 64-bit programs (scripts/install-deps installs it)"
  [[ -n ${WINEPREFIX:-} && -f $WINEPREFIX/system.reg ]] ||
    fixture_broken "wine prefix" "WINEPREFIX (${WINEPREFIX:-unset}) is no prefix made by wineboot;" \
      "run the Windows tests through scripts/test-windows"
  [[ -x ${LINEFIGS_EXE:-} ]] || fixture_broken "linefigs.exe" "LINEFIGS_EXE (${LINEFIGS_EXE:-unset}) is not there"
  export WINEDEBUG=${WINEDEBUG:--all}
  local status=0
  wine "$LINEFIGS_EXE" --version >"$work/wine-check.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fixture_broken "wine" "linefigs.exe --version ended with status $status" \
    "$work/wine-check.log"
}

need_native() {
  [[ -x ${LINEFIGS_NATIVE_BIN:-} ]] ||
    fixture_broken "the Linux build's linefigs" "LINEFIGS_NATIVE_BIN (${LINEFIGS_NATIVE_BIN:-unset}) is not there"
}

# icon_image SIZE PNG: the program's icon at SIZE pixels, as linefigs-icon
# (the Linux build's, beside LINEFIGS_NATIVE_BIN) makes it of the first
# TriAng figure of a headless run: what the Windows programs must carry.
icon_image() {
  need_native
  local tool
  tool=$(dirname "$LINEFIGS_NATIVE_BIN")/linefigs-icon
  [[ -x $tool ]] || fixture_broken "linefigs-icon" "the Linux build has none beside $LINEFIGS_NATIVE_BIN"
  [[ -f $work/icon-screen.png ]] ||
    "$LINEFIGS_NATIVE_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" --start-time 12:00:37 --kind 3 \
      --polls 362 --screenshot "$work/icon-screen.png" >/dev/null 2>&1 ||
    fail "the headless run of the icon's figure failed"
  "$tool" "$work/icon-screen.png" "$1" "$2" || fail "linefigs-icon failed at $1 pixels"
}

# carries_icon FILE GROUP: FILE's icon group GROUP is the program's icon:
# 32-bit images of 16, 24, 32, 48, 64 and 256 pixels, each the picture
# icon_image makes at that size. Fails the test with what differs.
carries_icon() {
  local file=$1 group=$2 name sizes size image
  name=$(basename "$file")
  need_tool wrestool icoutils
  need_tool icotool icoutils
  need_tool convert imagemagick
  [[ -f $file ]] || fixture_broken "$name" "$file is not there"
  wrestool -l "$file" >"$work/$name.resources" 2>&1 || fail "wrestool cannot read the resources of $name"
  grep -q -- "--type=14 --name=$group " "$work/$name.resources" ||
    fail "$name has no icon group $group: $(tr '\n' ' ' <"$work/$name.resources")"
  wrestool -x --type=14 --name="$group" "$file" -o "$work/$name.ico" ||
    fail "wrestool cannot take out icon group $group of $name"
  sizes=$(icotool -l "$work/$name.ico" |
    sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/p' | sort -n | paste -sd' ')
  [[ $sizes == "16x16 24x24 32x32 48x48 64x64 256x256" ]] ||
    fail "$name's icon has the 32-bit images \"$sizes\", not 16, 24, 32, 48, 64 and 256 pixels square"
  rm -rf "$work/$name.images"
  mkdir -p "$work/$name.images"
  icotool -x -o "$work/$name.images" "$work/$name.ico" || fail "icotool cannot read the icon of $name"
  for size in 16 24 32 48 64 256; do
    [[ -f $work/icon-$size.png ]] || icon_image "$size" "$work/icon-$size.png"
    image=$(ls "$work/$name.images"/*_"${size}x${size}"x32.png)
    same_picture "$image" "$work/icon-$size.png" ||
      fail "$name's icon at $size pixels is not the figure linefigs-icon makes at that size"
  done
}

# The stage's X server (scripts/test-windows starts one for the run, as the
# prefix's wine processes share one desktop) answers.
need_display() {
  need_tool xdpyinfo x11-utils
  need_tool xdotool xdotool
  need_tool import imagemagick
  [[ -n ${DISPLAY:-} ]] || fixture_broken "X server" "DISPLAY is not set; scripts/test-windows starts one"
  xdpyinfo >"$work/xdpyinfo.log" 2>&1 ||
    fixture_broken "X server" "xdpyinfo cannot reach $DISPLAY" "$work/xdpyinfo.log"
}

# A Windows path of a Linux one, as a user there would type it.
windows_path() { winepath -w "$1" 2>/dev/null; }

# shellcheck source=../../e2e/lib/program_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/program_run.sh"
# Waits up to SECONDS for the program to end and sets $s to its status.
endsWithin() {
  waitFor "$1" ended || return 1
  reap
}

# find_window CLASS: sets $win to the shown X window of that wine class
# (the program's file name, as wine names it), waiting up to 30 s.
find_window() {
  local _
  win=""
  for _ in $(seq 150); do
    win=$(xdotool search --onlyvisible --class "^$1\$" 2>/dev/null | head -n1 || true)
    [[ -n $win ]] && return 0
    [[ -n $appPid ]] && ended && fail "$1 ended before its window showed"
    sleep 0.2
  done
  fail "no window of $1 showed within 30 s"
}

shot() {  # shot: a screenshot of $win, prints its file
  local file
  file=$(mktemp -p "$work" --suffix=.png shot.XXXXXX)
  import -window "$win" "$file"
  echo "$file"
}
size() { convert "$1" -format '%wx%h' info:; }

# at_block_centres SHOT WxH+X+Y: the 320 x 200 picture made of SHOT's pixel
# at the centre of each block of the frame at WxH+X+Y, as raw RGB.
at_block_centres() {
  convert "$1" -crop "$2" +repage -sample '320x200!' rgb:-
}
# same_picture A B: A's and B's pixels are the same, as raw RGB.
same_picture() { cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-); }
