#!/usr/bin/env bash
# linefigs.exe and linefigs.scr carry the program's icon as Explorer and the
# screensaver page read it: icon group 1, with the sizes Windows shows, each
# the picture the launcher's icon is made of, scaled by linefigs-icon: the
# first TriAng figure of a headless run.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-icon
need_tool wrestool icoutils
need_tool icotool icoutils
need_tool convert imagemagick
for size in 16 24 32 48 64 256; do
  icon_image "$size" "$work/icon-$size.png"
done

for program in "$LINEFIGS_EXE" "$LINEFIGS_SCR"; do
  name=$(basename "$program")
  [[ -f $program ]] || fixture_broken "$name" "$program is not there"
  step "$name: icon group 1 with each size of the icon"
  wrestool -l "$program" >"$work/$name.resources" 2>&1 || fail "wrestool cannot read the resources of $name"
  grep -q -- '--type=14 --name=1 ' "$work/$name.resources" ||
    fail "$name has no icon group 1: $(tr '\n' ' ' <"$work/$name.resources")"
  wrestool -x --type=14 --name=1 "$program" -o "$work/$name.ico" || fail "wrestool cannot take out the icon of $name"
  sizes=$(icotool -l "$work/$name.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32 .*/\1x\2/p' |
    tr '\n' ' ')
  [[ $sizes == "16x16 24x24 32x32 48x48 64x64 256x256 " ]] ||
    fail "$name's icon has the 32-bit images $sizes, not 16, 24, 32, 48, 64 and 256 pixels square"
  mkdir -p "$work/$name"
  icotool -x -o "$work/$name" "$work/$name.ico" || fail "icotool cannot read the icon of $name"
  for size in 16 24 32 48 64 256; do
    image=$(ls "$work/$name"/*_${size}x${size}x32.png)
    same_picture "$image" "$work/icon-$size.png" ||
      fail "$name's icon at $size pixels is not the figure linefigs-icon makes at that size"
  done
done
echo "windows-icon: both programs carry the icon at 16, 24, 32, 48, 64 and 256 pixels"
