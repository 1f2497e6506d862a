#!/usr/bin/env bash
# A terminal that hangs up under the terminal backend (its window closed, an
# SSH link dropped): the far end of the program's pseudo terminal is closed
# while it waits at the menu, while it draws, while a write of a sixel
# picture is blocked, with and without the SIGHUP a controlling terminal
# sends. Each time the program ends within a second with status 1 and one
# line on standard error, and a running recording is kept as a whole GIF.
# A terminal that takes no output and a stop signal: the run ends with the
# signal's status.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin terminal_hangup
need_tool identify imagemagick
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
hangup=${LINEFIGS_TEST_PTY_HANGUP:?LINEFIGS_TEST_PTY_HANGUP names the hang-up helper}

fail() {
  echo "terminal_hangup: FAILED: $*" >&2
  exit 1
}
expected='linefigs: the terminal hung up; the run ended'

# NAME | helper options | linefigs options | a recording | standard error
cases='
menu       | --wait-for TriAng(3) --hold 300                     | --terminal-mode symbols | no  | file
drawing    | --wait-for TriAng(3) --keys 3 --hold 800            | --terminal-mode symbols | yes | file
no-sighup  | --detached --wait-for TriAng(3) --keys 2 --hold 800 | --terminal-mode symbols | yes | file
sixels     | --keys 1 --hold 1200                                | --terminal-mode sixels  | yes | file
blocked    | --keys 2 --hold 1200 --stop-reading                 | --terminal-mode sixels  | yes | file
stderr-tty | --wait-for TriAng(3) --keys 1 --hold 500            | --terminal-mode symbols | no  | tty
'
while IFS='|' read -r name helper options recording stderr; do
  name=$(xargs <<<"$name")
  [[ -n $name ]] || continue
  read -ra helperArgs <<<"$helper"
  read -ra programArgs <<<"$options"
  recording=$(xargs <<<"$recording")
  err=$work/$name.err gif=$work/$name.gif
  [[ $(xargs <<<"$stderr") == file ]] && helperArgs+=(--stderr "$err")
  [[ $recording == yes ]] && programArgs+=(--record "$gif")
  result=$("$hangup" "${helperArgs[@]}" -- env TERM=xterm-256color \
    "$bin" --backend terminal -C "$src/data" "${programArgs[@]}") ||
    fail "$name: the helper failed"
  read -r what status _ seconds <<<"$result"
  [[ $what == status ]] || fail "$name: the program had not ended $seconds s after the hang-up"
  [[ $status == 1 ]] || fail "$name: status $status, not 1"
  awk -v s="$seconds" 'BEGIN { exit !(s < 1) }' || fail "$name: ended $seconds s after the hang-up"
  if [[ -e $err ]]; then
    [[ $(cat "$err") == "$expected" ]] || fail "$name: standard error is not the one line: $(cat "$err")"
  fi
  if [[ $recording == yes ]]; then
    frames=$(identify "$gif" 2>"$work/identify.err" | wc -l) ||
      fail "$name: the recording does not open: $(cat "$work/identify.err")"
    ((frames >= 1)) || fail "$name: no frames in the recording"
    [[ -z $(find "$work" -maxdepth 1 -name ".$name.gif.*" -print -quit) ]] ||
      fail "$name: a temporary file was left behind"
    echo "terminal_hangup: $name: status 1 after $seconds s, $frames frames kept"
  else
    echo "terminal_hangup: $name: status 1 after $seconds s"
  fi
done <<<"$cases"

# A terminal that takes no output (a stalled link, a paused emulator): the
# program's writes wait, and SIGTERM or SIGHUP still end the run within a
# second or so (10 s is the bound a loaded machine keeps), with the status of
# the signal and the recording whole.
for signal in 15 1; do
  name=stalled-$signal err=$work/stalled-$signal.err gif=$work/stalled-$signal.gif
  result=$("$hangup" --keys 2 --hold 1200 --stop-reading --signal "$signal" --stderr "$err" -- \
    env TERM=xterm-256color "$bin" --backend terminal -C "$src/data" --terminal-mode sixels \
    --record "$gif") || fail "$name: the helper failed"
  read -r what status _ seconds <<<"$result"
  [[ $what == status ]] || fail "$name: the program had not ended $seconds s after signal $signal"
  [[ $status == $((128 + signal)) ]] || fail "$name: status $status, not $((128 + signal)): $(cat "$err")"
  frames=$(identify "$gif" 2>"$work/identify.err" | wc -l) ||
    fail "$name: the recording does not open: $(cat "$work/identify.err")"
  ((frames >= 1)) || fail "$name: no frames in the recording"
  echo "terminal_hangup: $name: status $status after $seconds s, $frames frames kept"
done
echo "terminal_hangup: passed"
