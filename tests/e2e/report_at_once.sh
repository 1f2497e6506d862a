#!/usr/bin/env bash
# An error report in a window: the window keeps the report in view until a key
# is pressed, and the line on standard error is there already while it does,
# so whoever started the program from a terminal or a script sees why at once.
# The key then ends the run with status 1. The same for a recording: ended by
# the window's report, the GIF is whole.
# Front ends: window
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin report_at_once
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_app.sh"
need_tool xdotool xdotool
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}


start_xvfb -screen 0 1024x768x24

# No str4.DAT in the folder: "File not found" is reported on the screen.
mkdir -p "$work/empty"
expected="linefigs: File not found at address 0004:0040"
(exec "$bin" -C "$work/empty" --backend window --record "$work/report.gif" \
  >"$work/app.out" 2>"$work/app.err") &
appPid=$!
waitForWindow

reported() { grep -qF "$expected" "$work/app.err"; }
waitFor 20 reported || fail "no '$expected' on standard error while the window shows the report"
# Still there, waiting for the key, a while after the line came.
sleep 1
alive "$appPid" || fail "linefigs ended before a key dismissed the report"
findWindow || fail "the window closed before a key dismissed the report"
[[ ! -e $work/report.gif ]] || fail "the recording was finished before the run ended"

xdotool windowfocus --sync "$win" key space
waitFor 10 ended || fail "a key did not end the run after the report"
status=0
wait "$appPid" || status=$?
appPid=""
[[ $status == 1 ]] || fail "status $status after the report, not 1"
(($(grep -cF "$expected" "$work/app.err") == 1)) || fail "the report's line came more than once"
[[ $(head -c 4 "$work/report.gif") == GIF8 ]] || fail "the recording is not a GIF"
[[ -z $(find "$work" -name '.report.gif.*' -print -quit) ]] ||
  fail "the recording's temporary file was left behind"

echo "report_at_once: the report's line came while the window still showed the report"
