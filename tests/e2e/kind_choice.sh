#!/usr/bin/env bash
# --kind answers the menu from the host side: a headless run with it draws
# exactly what the same run with the digit pressed at the menu's first poll
# draws, and Esc still brings the menu back.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
fixtures_begin kind_choice
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Both runs of a case by name: "$1" with --kind, "$2" with the keys pressed.
same_picture() {
  local name=$1 kinded=$2 keyed=$3
  local -a with_kind with_keys
  read -r -a with_kind <<<"$kinded"
  read -r -a with_keys <<<"$keyed"
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$src/data" \
    --start-time 12:00:37 "${with_kind[@]}" --screenshot "$work/$name-kind.png" ||
    fail "$name: the run with $kinded failed"
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$src/data" \
    --start-time 12:00:37 "${with_keys[@]}" --screenshot "$work/$name-keys.png" ||
    fail "$name: the run with $keyed failed"
  same_pixels "$work/$name-kind.png" "$work/$name-keys.png" ||
    fail "$name: '$kinded' draws another picture than '$keyed'"
}

for kind in 1 2 3; do
  same_picture "kind$kind" "--kind $kind --polls 362" "--key 0:$kind --polls 362"
  # A whole figure and the start of the next: the menu is not answered again.
  same_picture "kind$kind-later" "--kind $kind --polls 2000" "--key 0:$kind --polls 2000"
  # Esc in the draw pass shows the menu, which waits for the user again.
  same_picture "kind$kind-esc" "--kind $kind --key 100:esc --polls 150" \
    "--key 0:$kind --key 100:esc --polls 150"
done

# Without --polls, Esc twice ends the run normally: the menu came back.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$src/data" --kind 2 \
  --key 100:esc --key 101:esc 2>"$work/end.err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "Esc at the menu after --kind gave status $status: $(cat "$work/end.err")"

# A random kind is one of the three, and the same one for the same start time.
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless -C "$src/data" --start-time 12:00:37 \
  --kind random --polls 362 --screenshot "$work/random.png" || fail "--kind random failed"
matches=0
for kind in 1 2 3; do
  if same_pixels "$work/random.png" "$work/kind$kind-keys.png"; then matches=$((matches + 1)); fi
done
[ "$matches" -eq 1 ] || fail "--kind random drew none of the three kinds' first figures"

# The screensaver's kinds over whole runs are tested in
# tests/launch/screensaver_kinds_test.cpp: a headless run takes no --screensaver.

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "--kind draws what the key at the menu's first poll draws"
