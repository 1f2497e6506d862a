#!/usr/bin/env bash
# A stop request ends a headless run wherever it is, within a second, with
# the status of a stop (128 + the signal) and the screenshot of the screen as
# it stood: loading from a source without end (/dev/zero), from a FIFO that
# no writer opens or whose writer stalls, writing a picture to a FIFO that no
# reader opens or whose reader stalls. SIGINT, with no keys to be, is a stop
# request too. A recording ended so is whole; one ended by a signal that ends
# the process at once leaves nothing half written beside its name.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin stop_requests
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
need_tool mkfifo coreutils
need_tool stat coreutils
need_tool env coreutils
need_tool dd coreutils

failures=0
fail() {
  echo "stop_requests: FAILED: $*" >&2
  failures=$((failures + 1))
}
pid=""
on_exit '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null'
cp "$src/data/str4.DAT" "$work/"


# The program has the file $2 open, or waits in the kernel function $2: it is
# where the case wants it.
has_open() { ls -l "/proc/$1/fd" 2>/dev/null | grep -qF -- "$2"; }
waits_in() { grep -q "$2" "/proc/$1/wchan" 2>/dev/null; }

# ends CASE SIGNAL: sends SIGNAL to $pid; the run must end within 10 s (a
# bound a loaded machine keeps: the program looks ten times a second) with
# status 128 + SIGNAL. Sets $rc.
ends() {
  local name=$1 signal=$2 expected
  expected=$((128 + $(kill -l "$signal")))
  kill -"$signal" "$pid"
  if ! wait_for "! alive $pid" 100; then
    fail "$name: still running 10 s after SIG$signal"
    kill -KILL "$pid"
  fi
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [[ $rc == "$expected" ]] || fail "$name: status $rc after SIG$signal, not $expected: $(cat "$work/$name.err")"
}

is_png() { [[ $(head -c 4 "$1" 2>/dev/null | od -An -c | tr -d ' ') == '211PNG' ]]; }
# A whole GIF ends with its trailer byte, 0x3B.
is_whole_gif() { [[ $(head -c 4 "$1") == GIF8 && $(tail -c 1 "$1" | od -An -tx1 | tr -d ' ') == 3b ]]; }

# A job the script puts in the background ignores SIGINT and SIGQUIT; the
# program is given their defaults back, as a shell's foreground job has them.
run() {  # CASE ARGS...: starts a headless run in the background; sets $pid
  local name=$1
  shift
  env --default-signal=INT,QUIT "$bin" --backend headless -C "$work" --start-time 12:00:37 "$@" \
    </dev/null >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
}

for signal in TERM HUP INT; do
  # Loading from a source without end: the NUL bytes begin an item that never ends.
  name=zero-$signal
  run "$name" --data /dev/zero --screenshot "$work/$name.png"
  wait_for "has_open $pid /dev/zero" 100 || fail "$name: /dev/zero never opened"
  sleep 0.3
  ends "$name" "$signal"
  is_png "$work/$name.png" || fail "$name: no screenshot of the loading screen"

  # Loading from a FIFO that no writer opens.
  name=fifo-no-writer-$signal
  mkfifo "$work/$name.fifo"
  run "$name" --data "$work/$name.fifo" --screenshot "$work/$name.png"
  wait_for "has_open $pid $name.fifo" 100 || fail "$name: the FIFO never opened"
  ends "$name" "$signal"
  is_png "$work/$name.png" || fail "$name: no screenshot of the loading screen"

  # Loading from a FIFO whose writer sends a record and then stalls.
  name=fifo-stalled-$signal
  mkfifo "$work/$name.fifo"
  run "$name" --data "$work/$name.fifo" --screenshot "$work/$name.png"
  wait_for "has_open $pid $name.fifo" 100 || fail "$name: the FIFO never opened"
  exec 3>"$work/$name.fifo"
  printf '1,2,3,4\r\n' >&3
  sleep 0.3
  ends "$name" "$signal"
  exec 3>&-
  grep -q "Input past end" "$work/$name.err" && fail "$name: the stop was taken for the end of the data"
  is_png "$work/$name.png" || fail "$name: no screenshot of the loading screen"

  # A screenshot into a FIFO that no reader opens: the run has stopped at
  # its last poll and waits to write.
  name=png-no-reader-$signal
  mkfifo "$work/$name.png"
  run "$name" --polls 10 --screenshot "$work/$name.png"
  wait_for "waits_in $pid nanosleep" 100 || fail "$name: did not wait for a reader"
  ends "$name" "$signal"
  [[ -p $work/$name.png ]] || fail "$name: the FIFO was replaced"
  grep -qF "cannot write $work/$name.png" "$work/$name.err" ||
    fail "$name: no word of the picture not written: $(cat "$work/$name.err")"

  # A recording into a FIFO whose reader never reads, its pipe already full
  # (filled here, until a write would wait): the program's writes wait at once.
  name=gif-stalled-$signal
  mkfifo "$work/$name.gif"
  exec 4<>"$work/$name.gif"
  dd if=/dev/zero of="$work/$name.gif" bs=4096 count=4096 oflag=nonblock status=none 2>/dev/null || true
  run "$name" --key 0:3 --polls 100000000 --record "$work/$name.gif"
  # Twice, apart: loading the data waits in poll() too, but only for a moment.
  wait_for "waits_in $pid poll && sleep 0.3 && waits_in $pid poll" 100 ||
    fail "$name: never waited for the reader"
  ends "$name" "$signal"
  exec 4<&-
  grep -qF "cannot write $work/$name.gif" "$work/$name.err" ||
    fail "$name: no word of the recording not written: $(cat "$work/$name.err")"

  # A recording into a file ends whole, nothing left beside it.
  name=gif-file-$signal
  run "$name" --key 0:2 --polls 100000000 --record "$work/$name.gif"
  sleep 0.5
  ends "$name" "$signal"
  is_whole_gif "$work/$name.gif" || fail "$name: the recording is not whole"
done

# Signals that end the process at once: no stop, but no half-written file.
for signal in QUIT PIPE USR1 USR2 ALRM; do
  name=gif-file-$signal
  run "$name" --key 0:1 --polls 100000000 --record "$work/$name.gif"
  wait_for "ls -A '$work' | grep -q '^\\.$name\\.gif\\.partial-'" 100 ||
    fail "$name: the recording never began"
  kill -"$signal" "$pid"
  if ! wait_for "! alive $pid" 100; then
    fail "$name: still running 10 s after SIG$signal"
    kill -KILL "$pid"
  fi
  { wait "$pid"; } 2>/dev/null || true
  pid=""
  left=$(ls -A "$work" | grep -F ".$name.gif.partial-" || true)
  [[ -z $left ]] || fail "$name: SIG$signal left $left"
  [[ ! -e $work/$name.gif ]] || fail "$name: SIG$signal left a file under the recording's name"
done

if ((failures > 0)); then
  echo "stop_requests: $failures checks failed" >&2
  exit 1
fi
echo "stop_requests: every run ended when asked, with its status and nothing half written"
