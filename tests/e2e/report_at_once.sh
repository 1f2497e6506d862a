#!/usr/bin/env bash
# An error report in a window: the window keeps the report in view until a key
# is pressed, and the line on standard error is there already while it does,
# so whoever started the program from a terminal or a script sees why at once.
# The key then ends the run with status 1. The same for a recording: ended by
# the window's report, the GIF is whole.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin report_at_once
need_tool xdotool xdotool
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}

appPid=""
on_exit '[[ -n $appPid ]] && kill "$appPid" 2>/dev/null && wait "$appPid" 2>/dev/null'
fail() {
  echo "report_at_once: FAILED: $*" >&2
  if [[ -f $work/app.err ]]; then echo "--- standard error of linefigs:" >&2; cat "$work/app.err" >&2; fi
  exit 1
}
waitFor() {  # waitFor SECONDS COMMAND...: retries the command until it succeeds
  local tries=$(($1 * 5))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
  return 1
}

start_xvfb -screen 0 1024x768x24

# No str4.DAT in the folder: "File not found" is reported on the screen.
mkdir -p "$work/empty"
expected="linefigs: File not found at address 0004:0040"
(ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
  exec "$bin" -C "$work/empty" --backend window --record "$work/report.gif" \
  >"$work/app.out" 2>"$work/app.err") &
appPid=$!
win=""
findWindow() {
  win=$(xdotool search --onlyvisible --name '^linefigs$' 2>/dev/null | head -n1 || true)
  [[ -n $win ]]
}
waitFor 20 findWindow || fail "no window named linefigs appeared"

reported() { grep -qF "$expected" "$work/app.err"; }
waitFor 20 reported || fail "no '$expected' on standard error while the window shows the report"
# Still there, waiting for the key, a while after the line came.
sleep 1
alive "$appPid" || fail "linefigs ended before a key dismissed the report"
findWindow || fail "the window closed before a key dismissed the report"
[[ ! -e $work/report.gif ]] || fail "the recording was finished before the run ended"

xdotool windowfocus --sync "$win" key space
ended() { ! alive "$appPid"; }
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
