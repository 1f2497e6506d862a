#!/usr/bin/env bash
# What the window keeps of the figure on show: F12 writes the shape on show,
# 4:3 at the largest whole --output-scale the window's picture holds (at least
# 2), at a few window sizes, or what --output-scale says (0: the screen's own
# 320 x 200); the file names the figure and the command that draws it again.
# Ctrl+Shift+C puts the command that shows the figure on the clipboard and
# says so in the title.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin window_figure_keep
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
need_tool identify imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
clipboard=${LINEFIGS_TEST_CLIPBOARD:?LINEFIGS_TEST_CLIPBOARD names the clipboard reader}

start_xvfb -screen 0 1600x1200x24

run_window() {  # run_window FOLDER OPTIONS...
  local folder=$1
  shift
  mkdir -p "$folder"
  (cd "$folder" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    exec "$bin" -C "$src/data" --backend window --start-time 12:00:37 --kind 3 "$@" \
    >"$work/app.out" 2>"$work/app.err") &
  appPid=$!
  waitForWindow
}
key() { xdotool windowfocus --sync "$win" key "$@"; }
titleHas() { [[ $(xdotool getwindowname "$win") == *"$1"* ]]; }
end_window() {
  key Escape
  key Escape
  waitFor 10 ended || fail "Esc, Esc did not end the program"
  reap
  [[ $s == 0 ]] || fail "the program ended with status $s"
}
# F12 in the running window; prints the file it wrote.
f12() {
  local folder=$1 before
  before=$(compgen -G "$folder/linefigs-*.png" | wc -l)
  key F12
  written() { (($(compgen -G "$folder/linefigs-*.png" | wc -l) > before)); }
  waitFor 5 written || { fail "F12 wrote no linefigs-*.png"; return 1; }
  ls -t "$folder"/linefigs-*.png | head -n1
}

# window size as --scale or a size to resize to | the screenshot's size
for entry in "--scale 1|640x480" "--scale 2|640x480" "--scale 3|960x720" \
  "1000x800|960x720" "1400x1060|1280x960"; do
  IFS='|' read -r window expected <<<"$entry"
  step "F12 in a window of $window: a $expected screenshot"
  folder=$work/${window// /}
  if [[ $window == --scale* ]]; then
    read -r -a args <<<"$window"
    run_window "$folder" "${args[@]}"
  else
    run_window "$folder"
    xdotool windowsize --sync "$win" "${window%x*}" "${window#*x}"
    sleep 1
  fi
  shot=$(f12 "$folder") || continue
  [[ $(identify -format '%wx%h' "$shot") == "$expected" ]] ||
    fail "F12 in a window of $window wrote $(identify -format '%wx%h' "$shot"), not $expected"
  scale=$((${expected%x*} / 320))
  command=$(identify -format '%[Command line]' "$shot")
  [[ $command == "linefigs --backend headless --start-time 12:00:37 --kind 3 --figure 1 --polls "*" --output-scale $scale --screenshot $(basename "$shot")" ]] ||
    fail "F12's screenshot stores the command '$command'"
  [[ $(identify -format '%[Title]' "$shot") == "linefigs: TriAng figure 1" ]] ||
    fail "F12's screenshot is titled '$(identify -format '%[Title]' "$shot")'"
  end_window
done

step "--output-scale 0: the screen's own 320 x 200"
run_window "$work/own" --output-scale 0
shot=$(f12 "$work/own") && [[ $(identify -format '%wx%h' "$shot") == 320x200 ]] ||
  fail "F12 with --output-scale 0 wrote $(identify -format '%wx%h' "${shot:-none}" 2>/dev/null)"
end_window

step "Ctrl+Shift+C: the command that shows the figure, on the clipboard"
run_window "$work/copy"
sleep 1
key ctrl+shift+c
wanted="linefigs --start-time 12:00:37 --kind 3 --figure 1"
waitFor 5 titleHas "copied $wanted" || fail "the title does not say the command was copied: $(xdotool getwindowname "$win")"
copied=$("$clipboard") || fail "the clipboard holds no text"
[[ $copied == "$wanted" ]] || fail "the clipboard holds '$copied', not '$wanted'"
alive "$appPid" || fail "the program ended after Ctrl+Shift+C"
end_window

echo "window_figure_keep: 1 passed, 0 failed"
