#!/usr/bin/env bash
# --figure N begins a headless run with the N-th figure of the run of --kind
# from the same start time, at once: only the random source is moved past the
# figures before it, and --polls and --key count from its first step. Each picture equals the one
# the run that watched every figure shows at the same poll of that figure,
# as pixels and as the lines of --svg.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin figure_option
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data
failures=0
fail() {
  echo "figure_option: FAILED: $*" >&2
  failures=$((failures + 1))
}
# A figure takes 1522 polls (361 drawing steps, 400 pause polls, 361 erasing
# steps, 400 pause polls); the menu's first poll is 0, so in a run that
# watched them all figure N's first step comes before poll 1 + 1522 (N - 1).
first_poll() { echo $((1 + 1522 * ($1 - 1))); }
shot() {
  local name=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$data" \
    --start-time 12:00:37 "$@" --screenshot "$work/$name.png" || fail "$name: linefigs $* failed"
}

checked=0
# kind | figure | polls into the figure | extra arguments for both runs (keys: poll into the figure:key)
cases=(
  "1|2|0|" "1|4|700|" "1|3|1521|"
  "2|2|360|" "2|4|0|" "2|5|1200|"
  "3|2|1521|" "3|4|0|" "3|4|761|"
  "random|3|500|"
  "3|4|900|100:space 150:space"
  "1|2|800|10:esc 11:3"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r kind figure polls keys <<<"$entry"
  start=$(first_poll "$figure")
  skipped=() watched=()
  for key in $keys; do
    skipped+=(--key "$key")
    watched+=(--key "$((start + ${key%%:*})):${key#*:}")
  done
  name="kind$kind-figure$figure-polls$polls"
  shot "$name-skipped" --kind "$kind" --figure "$figure" --polls "$polls" "${skipped[@]}"
  shot "$name-watched" --kind "$kind" --polls "$((start + polls))" "${watched[@]}"
  same_pixels "$work/$name-skipped.png" "$work/$name-watched.png" ||
    fail "--kind $kind --figure $figure --polls $polls ${keys:+with keys $keys }differs from poll $((start + polls)) of the watched run"
  checked=$((checked + 1))
done

# Far figures: the run that watched 5000 figures, and the figures numbers
# apart by a whole period of the random source (2^24 draws, 8 a figure).
for kind in 1 3; do
  name="far-kind$kind"
  shot "$name-at-once" --kind "$kind" --figure 5000 --polls 360
  shot "$name-watched" --kind "$kind" --polls "$(($(first_poll 5000) + 360))"
  same_pixels "$work/$name-at-once.png" "$work/$name-watched.png" ||
    fail "--kind $kind --figure 5000 differs from the run that drew the 4999 before it"
  checked=$((checked + 1))
done
for pair in "1 2097153" "1755648 1000000000" "5000 4199304"; do
  read -r low high <<<"$pair"
  shot "period-$low" --kind 2 --figure "$low" --polls 700
  shot "period-$high" --kind 2 --figure "$high" --polls 700
  same_pixels "$work/period-$low.png" "$work/period-$high.png" ||
    fail "figures $low and $high are a period apart but differ"
  checked=$((checked + 1))
done
shot "period-next" --kind 2 --figure 5001 --polls 700
same_pixels "$work/period-5000.png" "$work/period-next.png" &&
  fail "figures 5000 and 5001 are the same picture"

# A screensaver's figures begun with are compared in
# tests/launch/screensaver_kinds_test.cpp: a headless run takes no --screensaver.

# The strokes of the figures skipped are not kept; the picture of a figure as
# lines (--svg, as Shift+F12 in a window) is still the watched run's.
svg() {
  local name=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$data" \
    --start-time 12:00:37 "$@" --svg "$work/$name.svg" || fail "$name: linefigs $* failed"
}
for entry in "1|3|200" "2|4|700" "3|4|300" "3|5|1000" "3|3|1400"; do
  IFS='|' read -r kind figure polls <<<"$entry"
  name="svg-kind$kind-figure$figure-polls$polls"
  svg "$name-skipped" --kind "$kind" --figure "$figure" --polls "$polls"
  svg "$name-watched" --kind "$kind" --polls "$(($(first_poll "$figure") + polls))"
  same_lines "$work/$name-skipped.svg" "$work/$name-watched.svg" ||
    fail "--svg of --kind $kind --figure $figure --polls $polls differs from the watched run's"
  checked=$((checked + 1))
done

if ((failures)); then
  echo "figure_option: $failures check(s) failed" >&2
  exit 1
fi
echo "figure_option: $checked figures opened at once equal the watched runs"
