#!/usr/bin/env bash
# linefigs.exe under wine draws what the Linux build draws, byte for byte:
# the PNG, SVG and GIF of headless runs over a table of kinds, start times,
# figures, poll counts and output scales. Any difference in float rounding,
# the random source or a file writer shows here.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-headless-pictures
need_wine
need_native
need_tool cmp diffutils
data=$LINEFIGS_SOURCE_DIR/data

# kind start-time figure polls output-scale
cases='
1 00:00:00    1  400 1
2 00:00:00    1  900 1
3 00:00:00    1  900 1
1 12:34:56.78 3  2500 2
2 07:05:09.01 2  5000 3
3 23:59:59.99 4  3000 2
random 18:00:00 6 1500 1
2 12:34:56.78 12 20000 1
'
ran=0
while read -r kind start figure polls scale; do
  [[ -n $kind ]] || continue
  name=$kind-${start//[:.]/}-$figure-$polls-$scale
  args=(--backend headless --start-time "$start" --kind "$kind" --figure "$figure" --polls "$polls"
    --output-scale "$scale")
  for side in linux windows; do
    mkdir -p "$work/$side"
  done
  "$LINEFIGS_NATIVE_BIN" -C "$data" "${args[@]}" --screenshot "$work/linux/$name.png" \
    --svg "$work/linux/$name.svg" --record "$work/linux/$name.gif" --record-every 50 \
    >"$work/linux/$name.log" 2>&1 || { echo "$name: the Linux build failed:" >&2; cat "$work/linux/$name.log" >&2; exit 1; }
  # The Windows program is handed Windows paths, as a user there would type them.
  win=$(winepath -w "$work/windows" 2>/dev/null)
  wine "$LINEFIGS_EXE" -C "$(winepath -w "$data" 2>/dev/null)" "${args[@]}" \
    --screenshot "$win\\$name.png" --svg "$win\\$name.svg" --record "$win\\$name.gif" \
    --record-every 50 >"$work/windows/$name.log" 2>&1 ||
    { echo "$name: linefigs.exe failed:" >&2; cat "$work/windows/$name.log" >&2; exit 1; }
  for file in "$name.png" "$name.svg" "$name.gif"; do
    [[ -s $work/linux/$file ]] || { echo "$file: the Linux build wrote nothing" >&2; exit 1; }
    cmp "$work/linux/$file" "$work/windows/$file" ||
      { echo "$file: linefigs.exe wrote other bytes than the Linux build" >&2; exit 1; }
  done
  ran=$((ran + 1))
done <<<"$cases"
echo "windows-headless-pictures: $ran runs, each one's PNG, SVG and GIF the same bytes from linefigs.exe as from the Linux build"
