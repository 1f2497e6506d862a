#!/usr/bin/env bash
# The end-to-end fixtures fail loudly and by name: a missing tool names its
# package, an X server, window manager or tmux server that cannot start names
# itself and shows its own error, and a good set of fixtures comes up and is
# gone again when the script ends, its exit status kept.
# Front ends: window
set -euo pipefail
lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lib/fixtures.sh
source "$lib"
fixtures_begin fixture_failures
failures=0
fail() {
  echo "fixture_failures: FAILED: $*" >&2
  failures=$((failures + 1))
}

# A script that sources the fixtures and does $2, with $outer naming this
# script's folder; its standard error and exit status land in
# $work/NAME.err and $work/NAME.status.
run_case() {  # name body
  local status=0
  outer=$work bash -c "set -euo pipefail; source '$lib'; fixtures_begin case-$1; $2" \
    >"$work/$1.out" 2>"$work/$1.err" || status=$?
  echo "$status" >"$work/$1.status"
}

# name | what the script does | the message it must fail with (extended regex)
cases=(
  "tool|need_tool linefigs-no-such-tool no-such-package|FIXTURE BROKEN .*: linefigs-no-such-tool: not installed; the package no-such-package provides it"
  "xvfb|start_xvfb -no-such-option|FIXTURE BROKEN .*: X server \(Xvfb -no-such-option\): exited at once with status [1-9]"
  "xvfb-log|start_xvfb -no-such-option|Unrecognized option: -no-such-option"
  "wm|start_xvfb -screen 0 640x480x24 -fp built-ins; start_wm -fn nosuchfont|FIXTURE BROKEN .*: window manager \(evilwm -fn nosuchfont\): exited at once with status [1-9]"
  "wm-stderr|start_xvfb -screen 0 640x480x24 -fp built-ins; start_wm -fn nosuchfont|couldn't find a font to use"
  "wm-without-x|start_wm|FIXTURE BROKEN .*: window manager \(evilwm\): start_xvfb must come first"
  "tmux|mkdir \"\$work/tmux.sock\"; start_tmux|FIXTURE BROKEN .*: tmux server \(socket .*tmux.sock\): did not start"
  "tmux-error|mkdir \"\$work/tmux.sock\"; start_tmux|tmux.sock \(Is a directory\)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name body message <<<"$entry"
  run_case "$name" "$body"
  [[ $(cat "$work/$name.status") == 1 ]] ||
    fail "$name: status $(cat "$work/$name.status"), not 1: $(cat "$work/$name.err")"
  grep -Eq -- "$message" "$work/$name.err" ||
    fail "$name: no '$message' in: $(cat "$work/$name.err")"
  grep -q linefigs: "$work/$name.err" && fail "$name: the message blames the program: $(cat "$work/$name.err")"
done

# All fixtures up: each answers, and when the script ends (with its own
# status) every process it started is gone, and its folder with them.
run_case good 'start_xvfb -screen 0 640x480x24; start_wm; start_tmux
  xdpyinfo >/dev/null; xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
  tm has-session -t fixtures-keeper
  server=$(tm display-message -p -t fixtures-keeper "#{pid}")
  echo "$xvfb_pid $wm_pid $server $work" >"$outer/good.pids"
  exit 7'
[[ $(cat "$work/good.status") == 7 ]] ||
  fail "good: status $(cat "$work/good.status"), not the script's own 7: $(cat "$work/good.err")"
if [[ -s $work/good.pids ]]; then
  read -r xvfb wm server folder <"$work/good.pids"
  sleep 0.3
  for process in "Xvfb:$xvfb" "evilwm:$wm" "tmux server:$server"; do
    alive "${process#*:}" && fail "good: ${process%%:*} (pid ${process#*:}) is still running"
  done
  [[ ! -e $folder ]] || fail "good: its folder $folder is still there"
else
  fail "good: the fixtures did not come up: $(cat "$work/good.err")"
fi

# A copy of the program that nobody runs and reads its modules beside, though
# this script's own folder is closed to others (a shell runs it, as setpriv
# itself may exec a file whose folder is closed).
if ((EUID == 0)); then
  : "${LINEFIGS_BIN:?LINEFIGS_BIN names the program}"
  asNobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups -- /bin/sh -c)
  mkdir -m 700 "$work/private"
  cp "$LINEFIGS_BIN" "$work/private/"
  chmod 700 "$work"
  "${asNobody[@]}" "exec '$work/private/linefigs' --version" >/dev/null 2>&1 &&
    fail "nobody: the copy in a closed folder ran, so this case shows nothing"
  copy=$(program_for_nobody "$LINEFIGS_BIN")
  "${asNobody[@]}" "exec '$copy' --version && test -r '$(dirname "$copy")/linefigs-window.so'" \
    >"$work/nobody.out" 2>&1 || fail "nobody: the copy does not run or lacks its module: $(cat "$work/nobody.out")"
fi

if ((failures)); then
  echo "fixture_failures: $failures check(s) failed" >&2
  exit 1
fi
echo "fixture_failures: broken fixtures are named, good ones come up and go"
