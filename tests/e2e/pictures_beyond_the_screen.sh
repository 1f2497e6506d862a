#!/usr/bin/env bash
# The pictures a headless run writes besides the screen's own: a screenshot and
# a recording at 4:3 of any scale, and the figure as an SVG that a real SVG
# renderer and an XML checker accept, plain and compressed.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin pictures_beyond_the_screen
need_tool xmllint libxml2-utils
need_tool rsvg-convert librsvg2-bin
need_tool identify imagemagick
need_tool gifsicle gifsicle

status=0
fail() { echo "pictures_beyond_the_screen: $*" >&2; status=1; }
run() { "$bin" --backend headless -C "$src/data" --start-time 12:00:37 "$@"; }
size_of() { identify -format '%wx%h' "$1[0]"; }

# Screenshots: the screen's own size by default, 320 N x 240 N at scale N.
run --key 0:3 --polls 362 --screenshot "$work/native.png"
[[ $(size_of "$work/native.png") == 320x200 ]] || fail "the default screenshot is $(size_of "$work/native.png")"
for scale in 1 4; do
  run --key 0:3 --polls 362 --output-scale $scale --screenshot "$work/scaled$scale.png"
  want="$((320 * scale))x$((240 * scale))"
  got=$(size_of "$work/scaled$scale.png")
  [[ $got == "$want" ]] || fail "--output-scale $scale gives a $got screenshot, not $want"
done

# A recording at 4:3: the size asked for, and frames of the changed part only.
run --key 0:1 --polls 1522 --record-every 6 --output-scale 2 --record "$work/line.gif"
got=$(size_of "$work/line.gif")
[[ $got == 640x480 ]] || fail "--output-scale 2 gives a $got recording, not 640x480"
frames=$(gifsicle --info "$work/line.gif" | grep -c '+ image')
bytes=$(stat -c %s "$work/line.gif")
((frames > 100)) || fail "the scaled recording has $frames frames"
# Whole frames of 640 x 480 would take several megabytes.
((bytes < 250000)) || fail "the scaled recording takes $bytes bytes for $frames frames"
echo "pictures_beyond_the_screen: a 640 x 480 recording of a Line figure: $bytes bytes, $frames frames"

# Every recording against what gifsicle -O3 makes of it, at the screen's own
# size and at 4:3: the ratio is printed, and none may be larger (the encoder
# stands at 0.982 to 0.987 of it).
for kind in 1 2 3; do
  for scale in 0 2; do
    gif=$work/ratio$kind-$scale.gif
    if ((scale == 0)); then
      run --key 0:$kind --polls 1522 --record-every 6 --record "$gif"
    else
      run --key 0:$kind --polls 1522 --record-every 6 --output-scale $scale --record "$gif"
    fi
    gifsicle -O3 "$gif" -o "$work/o3.gif"
    ours=$(stat -c %s "$gif")
    theirs=$(stat -c %s "$work/o3.gif")
    echo "pictures_beyond_the_screen: kind $kind, output scale $scale: $ours bytes, gifsicle -O3 $theirs ($(awk "BEGIN { printf \"%.3f\", $ours / $theirs }") x)"
    ((ours <= theirs)) || fail "kind $kind, scale $scale: $ours bytes, more than gifsicle -O3's $theirs"
  done
done

# The figure as lines, for each kind: well formed, rendered at 4:3.
for kind in 1 2 3; do
  svg=$work/kind$kind.svg
  run --key 0:$kind --polls 362 --svg "$svg"
  xmllint --noout "$svg" || fail "kind $kind: the SVG is not well formed"
  rsvg-convert "$svg" -o "$work/kind$kind-svg.png" || fail "kind $kind: rsvg-convert cannot render it"
  got=$(size_of "$work/kind$kind-svg.png")
  [[ $got == 960x720 ]] || fail "kind $kind: the SVG renders at $got, not 960x720"
  bytes=$(stat -c %s "$svg")
  ((bytes < 100000)) || fail "kind $kind: a whole figure takes $bytes bytes"
  grep -q 'stroke="#' "$svg" || fail "kind $kind: no stroke colours"
  echo "pictures_beyond_the_screen: kind $kind drawn: $bytes bytes of SVG"
done

# Half-way through the erase pass the erasing strokes are marked; compressed
# when the name asks for it.
run --key 0:3 --polls 942 --output-scale 4 --svg "$work/erasing.svgz"
gzip -t "$work/erasing.svgz" || fail "the .svgz file is not gzip"
gzip -dc "$work/erasing.svgz" >"$work/erasing.svg"
xmllint --noout "$work/erasing.svg" || fail "the erasing SVG is not well formed"
grep -q 'class="erase"' "$work/erasing.svg" || fail "no strokes are marked as erasing"
grep -q 'width="1280" height="960"' "$work/erasing.svg" || fail "--output-scale 4 does not size the SVG"
rsvg-convert "$work/erasing.svgz" -o "$work/erasing.png" || fail "rsvg-convert cannot render the .svgz"
run --key 0:1 --polls 362 --svg "$work/LINE.SVGZ"
gzip -t "$work/LINE.SVGZ" || fail "a name ending in .SVGZ does not get the file compressed"

# The option is refused outside its range.
if "$bin" --backend headless --output-scale 11 --polls 0 2>"$work/err"; then
  fail "--output-scale 11 is taken"
fi
grep -q -- '--output-scale' "$work/err" || fail "a bad --output-scale is not named: $(cat "$work/err")"

((status == 0)) && echo "pictures_beyond_the_screen: scaled pictures and SVGs are as asked"
exit $status
