#!/usr/bin/env bash
# The terminal backend as a user meets it: linefigs in a tmux pane of a fixed
# size (100 x 40), keys typed with send-keys, the pane read with capture-pane.
# Checks the menu as literal text in place (at 80 x 24 and 160 x 50 too, and
# after the pane is resized to those sizes, exactly as a fresh start there
# shows it), a figure that grows, freezing with space (and that a full
# redraw then shows exactly what the changed cells built up), Esc to the menu
# and Esc to the end with status 0, the terminal given back (modes as stty
# reads them, main screen, cursor), raw keys while running, SIGINT and Ctrl-C
# as mere break requests, a hint below the picture after Ctrl-C, q or Ctrl-D,
# SIGTERM and SIGHUP during drawing (status 143, 129),
# a crash (SIGABRT, status 134), SIGQUIT (status 131),
# a missing str4.DAT whose report stays readable on the main screen (status
# 1), and no terminal at all (status 2).
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin terminal_tmux
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
start_tmux

fail() {
  echo "terminal_tmux: FAILED: $*" >&2
  for f in "$work"/*.err; do
    [[ -s $f ]] && { echo "--- $f:" >&2; cat "$f" >&2; }
  done
  exit 1
}
step() { echo "terminal_tmux: $*"; }

# A coordinate file whose points all lie on the screen: a circle and a rose.
mkdir -p "$work/data" "$work/empty"
awk 'BEGIN { pi = atan2(0, -1)
  for (i = 0; i < 360; i++) { a = i * pi / 180
    printf "%d,%d,%d,%d\r\n", 160 + 150 * cos(a), 160 + 110 * sin(2 * a), 100 + 90 * sin(a), 100 + 85 * cos(3 * a) } }' \
  >"$work/data/str4.DAT"

# What runs in a pane: the terminal's modes before and after, the program's
# pid and exit status. The pane stays open afterwards so it can be read.
cat >"$work/pane.sh" <<'EOF'
run=$1 dir=$2 bin=$3 mode=${4:-symbols}
stty -g >"$run.stty-before"
bash -c 'echo $$ >"$1"; shift; exec "$@"' _ "$run.pid" \
  env TERM=xterm-256color "$bin" --backend terminal --terminal-mode "$mode" -C "$dir" \
  --start-time 12:00:37 2>"$run.err"
echo $? >"$run.status"
stty -g >"$run.stty-after"
exec sleep 600
EOF

start() {  # start NAME DIR [COLUMNS ROWS [MODE]]: a pane of 100 x 40 (or the size given) running linefigs
  local name=$1 dir=$2 columns=${3:-100} rows=${4:-40} mode=${5:-symbols}
  tm new-session -d -s "$name" -x "$columns" -y "$rows" "bash $work/pane.sh $work/$name $dir $bin $mode"
  for _ in $(seq 100); do [[ -s $work/$name.pid ]] && return; sleep 0.05; done
  fail "$name: linefigs did not start"
}
pidOf() { cat "$work/$1.pid"; }
capture() { tm capture-pane -p -e -t "$1"; }
plain() { tm capture-pane -p -t "$1"; }
flag() { tm display-message -p -t "$1" "#{$2}"; }
running() { [[ ! -e $work/$1.status ]] && kill -0 "$(pidOf "$1")" 2>/dev/null; }

waitFor() {  # waitFor NAME WHAT COMMAND...: until COMMAND succeeds, at most 5 s
  local name=$1 what=$2
  shift 2
  for _ in $(seq 100); do "$@" && return; sleep 0.05; done
  fail "$name: $what"
}
# The menu's light blue background, as tmux reports the true colour.
showsLightBlue() { capture "$1" | grep -q '48;2;85;85;255'; }
# Block symbols (U+2580 to U+259F) drawn somewhere in the pane.
blocks=$'\xe2\x96[\x80-\x9f]'
hasBlocks() { LC_ALL=C grep -q "$blocks"; }
showsSymbols() { plain "$1" | hasBlocks; }
menuLine='Line(1)..Angle(2)..TriAng(3)'
showsMenuLine() { plain "$1" | grep -qF "$menuLine"; }
# menuAt NAME COLUMN: the menu line stands as text from that 0-based column on.
menuAt() { plain "$1" | grep -q "^ \{$2\}$(sed 's/[.]/\\&/g' <<<"$menuLine")"; }
# centred NAME: the menu line and "(Select by Number)", which the screen
# centres on one column, have their middles within a column of each other.
centred() {
  plain "$1" | awk -v a="$menuLine" -v b='(Select by Number)' '
    index($0, a) { m1 = 2 * (index($0, a) - 1) + length(a) }
    index($0, b) { m2 = 2 * (index($0, b) - 1) + length(b) }
    END { exit !(m1 && m2 && m1 - m2 <= 2 && m2 - m1 <= 2) }'
}
ended() { [[ -s $work/$1.status ]]; }
# settle NAME: waits until two captures 0.3 s apart agree (at most about 5 s)
# and leaves that capture in $picture, so a loaded machine cannot catch a
# picture half painted.
settle() {
  local name=$1 next
  picture=$(capture "$name")
  for _ in $(seq 16); do
    sleep 0.3
    next=$(capture "$name")
    [[ $next == "$picture" ]] && return
    picture=$next
  done
  fail "$name: the picture never settled"
}
showsMenu() { [[ $(capture main) == "$menu" ]]; }

givenBack() {  # givenBack NAME STATUS: the run ended with STATUS, the terminal as before
  local name=$1 status=$2
  waitFor "$name" "linefigs did not end" ended "$name"
  waitFor "$name" "stty was not read after the end" test -s "$work/$name.stty-after"
  [[ $(cat "$work/$name.status") == "$status" ]] ||
    fail "$name: exit status $(cat "$work/$name.status"), expected $status"
  cmp -s "$work/$name.stty-before" "$work/$name.stty-after" ||
    fail "$name: terminal modes not given back: $(cat "$work/$name.stty-before") then $(cat "$work/$name.stty-after")"
  [[ $(flag "$name" alternate_on) == 0 ]] || fail "$name: still on the alternate screen"
  [[ $(flag "$name" cursor_flag) == 1 ]] || fail "$name: cursor still hidden"
  [[ $(flag "$name" wrap_flag) == 1 ]] || fail "$name: line wrap still off"
}

step "the menu, a figure, freezing, back to the menu, the end"
start main "$work/data"
waitFor main "no menu on light blue" showsLightBlue main
waitFor main "the menu line is not literal text: $(plain main)" showsMenuLine main
# The 4:3 box in 100 x 39 is 100 x 38 at the left edge; the line's 28
# characters are centred on pixel 152 of 320, cell 47.5.
menuAt main 34 || fail "main: the menu line is not in place: $(plain main)"
[[ $(flag main alternate_on) == 1 ]] || fail "main: not on the alternate screen"
[[ $(flag main cursor_flag) == 0 ]] || fail "main: cursor shown while running"
# Raw keys: no echo, no line editing, and Ctrl-C a character rather than a signal.
modes=$(stty -a -F "$(flag main pane_tty)" | tr ';\n' '  ')
for mode in -echo -icanon -isig -ixon; do
  [[ " $modes " == *" $mode "* ]] || fail "main: $mode not set while running: $modes"
done
settle main
menu=$picture
# Keys that are not 1-3 do nothing at the menu, arrows and function keys included.
tm send-keys -t main Up F1 x
sleep 0.5
[[ $(capture main) == "$menu" ]] || fail "main: a key other than 1-3 changed the menu"

step "the menu at 80 x 24, 160 x 50 and 200 x 60, fresh and after a resize"
# The picture keeps off the last row: 61 x 23 from column 9, 131 x 49 from
# column 14 and 157 x 59 from column 21.
for size in "80 24 24" "160 50 62" "200 60 82"; do
  read -r columns rows at <<<"$size"
  start "fresh$columns" "$work/data" "$columns" "$rows"
  waitFor "fresh$columns" "no menu line at $columns x $rows: $(plain "fresh$columns")" showsMenuLine "fresh$columns"
  menuAt "fresh$columns" "$at" || fail "fresh$columns: the menu line is not in place: $(plain "fresh$columns")"
  centred "fresh$columns" || fail "fresh$columns: the menu's lines are not centred alike: $(plain "fresh$columns")"
  settle "fresh$columns"
  fresh=$picture
  tm resize-window -t main -x "$columns" -y "$rows"
  waitFor main "the resize to $columns x $rows was not shown" menuAt main "$at"
  settle main
  [[ $picture == "$fresh" ]] || fail "main: after the resize to $columns x $rows the pane differs from a fresh start there"
  tm kill-session -t "fresh$columns"
done
tm resize-window -t main -x 100 -y 40
waitFor main "the resize back to 100 x 40 was not shown" menuAt main 34
settle main
[[ $picture == "$menu" ]] || fail "main: the menu after resizing back differs"

tm send-keys -t main 2
sleep 1
first=$(capture main)
sleep 1
second=$(capture main)
[[ $first != "$menu" ]] || fail "main: 2 did not start a figure"
[[ $second != "$first" ]] || fail "main: the figure does not grow"

# SIGINT and Ctrl-C are break requests: the figure goes on.
kill -INT "$(pidOf main)"
tm send-keys -t main C-c
sleep 0.5
running main || fail "main: SIGINT or Ctrl-C ended the program"
[[ $(capture main) != "$second" ]] || fail "main: the figure stopped after a break request"

tm send-keys -t main Space
settle main
frozen=$picture
sleep 1
[[ $(capture main) == "$frozen" ]] || fail "main: space did not freeze the figure"
# A resize signal redraws everything: what the changed cells built up must be
# exactly the picture drawn whole.
kill -WINCH "$(pidOf main)"
sleep 0.4
[[ $(capture main) == "$frozen" ]] || fail "main: the redrawn picture differs from the one built up"

tm send-keys -t main Space
sleep 0.3
tm send-keys -t main Escape
waitFor main "Esc did not return to the menu" showsLightBlue main
# The first figure's scheme (start second 37) has palette 1: the menu looks as before.
waitFor main "the menu after the figure differs from the first" showsMenu
running main || fail "main: Esc from the figure ended the program"
tm send-keys -t main Escape
givenBack main 0
plain main | hasBlocks && fail "main: the picture stays on the main screen after a normal end"

step "SIGTERM while a figure draws"
start term "$work/data"
waitFor term "no menu" showsLightBlue term
tm send-keys -t term 3
sleep 1
kill -TERM "$(pidOf term)"
givenBack term 143

step "SIGHUP while a figure draws"
start hup "$work/data"
waitFor hup "no menu" showsLightBlue hup
tm send-keys -t hup 1
sleep 0.5
kill -HUP "$(pidOf hup)"
givenBack hup 129

step "a crash while a figure draws"
start crash "$work/data"
waitFor crash "no menu" showsLightBlue crash
tm send-keys -t crash 2
sleep 0.5
kill -ABRT "$(pidOf crash)"
givenBack crash 134

step "SIGQUIT while a figure draws: the process ends as SIGQUIT ends it, the terminal given back"
start quit "$work/data"
waitFor quit "no menu" showsLightBlue quit
tm send-keys -t quit 2
sleep 0.5
kill -QUIT "$(pidOf quit)"
givenBack quit 131

step "a missing str4.DAT"
start missing "$work/empty"
givenBack missing 1
plain missing | grep -q '^ *File not found at address [0-9A-F]\{4\}:[0-9A-F]\{4\} *$' ||
  fail "missing: the report is not on the main screen: $(plain missing)"
plain missing | grep -q '^ *LOADING DATA \.\.\.\. *$' ||
  fail "missing: the loading message of the last picture is not text on the main screen: $(plain missing)"
[[ $(plain missing | grep -c 'File not found at address') == 1 ]] ||
  fail "missing: the report is not text once, in the picture: $(plain missing)"
grep -q '^linefigs: File not found at address .*str4.DAT' "$work/missing.err" ||
  fail "missing: no report on standard error"

step "a missing str4.DAT at 80 x 24 and 160 x 50: the report is text, in place"
# The last picture stays on the main screen from its left edge on: the
# loading message of text columns 12 to 28 centred in the 61 and 131 cells
# wide pictures.
for size in "80 24 21" "160 50 55"; do
  read -r columns rows at <<<"$size"
  name=missing$columns
  start "$name" "$work/empty" "$columns" "$rows"
  givenBack "$name" 1
  screen=$(plain "$name")
  grep -q "^ \{$at\}LOADING DATA \.\.\.\. *\$" <<<"$screen" ||
    fail "$name: the loading message is not text from column $at: $screen"
  [[ $(grep -c '^ *File not found at address [0-9A-F]\{4\}:[0-9A-F]\{4\} *$' <<<"$screen") == 1 ]] ||
    fail "$name: the report is not text once, in the picture: $screen"
done

step "Ctrl+C, q and Ctrl+D tell below the picture what Esc does, and change nothing else"
hint='Esc goes back to the menu; Esc at the menu quits'
start hint "$work/data"
waitFor hint "no menu" menuAt hint 34
settle hint
before=$picture
capture hint >"$work/hint.before"
showsHint() { plain hint | grep -qF "$hint"; }
# The lines of the pane that differ from before: only the hint's, below the picture.
changedLines() { diff "$work/hint.before" <(capture hint) | grep '^>' || true; }
for key in C-c q C-d; do
  tm send-keys -t hint "$key"
  waitFor hint "no hint after $key: $(plain hint)" showsHint
  changed=$(changedLines)
  [[ $(wc -l <<<"$changed") == 1 && $changed == *"$hint"* ]] ||
    fail "hint: after $key the pane changed elsewhere than the hint's line: $changed"
  running hint || fail "hint: $key ended the program"
done
# The hint goes by itself, though nothing else changes at the menu.
for _ in $(seq 200); do
  showsHint || break
  sleep 0.05
done
settle hint
[[ $picture == "$before" ]] || fail "hint: the pane is not as before once the hint has gone"
# The keys reached the program as keys, which the menu ignores: Esc still quits.
tm send-keys -t hint Escape
givenBack hint 0

step "a pane too small for the text says so once, below the picture"
start small "$work/data" 40 14
note='Enlarge the terminal to read the text'
waitFor small "no note below the picture: $(plain small)" \
  bash -c "tmux -u -S '$tmux_socket' capture-pane -p -t small | tail -n1 | grep -qF '$note'"
[[ $(plain small | grep -cF "$note") == 1 ]] || fail "small: the note is not there once: $(plain small)"
plain small | grep -qF "$menuLine" && fail "small: the menu line is drawn as text at 35 columns"
tm resize-window -t small -x 80 -y 24
waitFor small "the note stays after growing to 80 x 24" menuAt small 24
plain small | grep -qF "$note" && fail "small: the note stays at 80 x 24: $(plain small)"
tm send-keys -t small Escape
givenBack small 0

step "picture modes asked for inside tmux fall back to symbols and say so"
for mode in sixels kitty iterm2; do
  start "$mode" "$work/data" 100 40 "$mode"
  waitFor "$mode" "no menu line as text: $(plain "$mode")" showsMenuLine "$mode"
  grep -q "^linefigs: --terminal-mode $mode cannot show here: the multiplexer (tmux or screen) does not pass images on; drawing with symbols\$" \
    "$work/$mode.err" || fail "$mode: no word on standard error: $(cat "$work/$mode.err")"
  tm send-keys -t "$mode" Escape
  givenBack "$mode" 0
done

step "a terminal that never answers the question of what it shows"
# script(1) gives linefigs a terminal whose far end is a file: nothing answers.
need_tool script bsdutils
started=$(date +%s%N)
script -qfec "stty cols 80 rows 24; exec '$bin' --backend terminal -C '$work/data' 2>'$work/mute.err'" \
  "$work/mute.out" </dev/null >/dev/null &
mute=$!
for _ in $(seq 50); do grep -aqF "$menuLine" "$work/mute.out" 2>/dev/null && break; sleep 0.05; done
shown=$(date +%s%N)
kill -TERM "$mute" 2>/dev/null || true
pkill -TERM -P "$mute" 2>/dev/null || true
wait "$mute" 2>/dev/null || true
grep -aqF "$menuLine" "$work/mute.out" || fail "mute: no menu within 2.5 s: $(cat -v "$work/mute.out" | head -c 600)"
(((shown - started) / 1000000 < 2000)) || fail "mute: the menu took $(((shown - started) / 1000000)) ms"

step "no terminal to draw on"
status=0
"$bin" --backend terminal -C "$work/data" </dev/null >"$work/none.out" 2>"$work/none.err" || status=$?
[[ $status == 2 ]] || fail "none: exit status $status without a terminal, expected 2"
grep -q 'terminal' "$work/none.err" || fail "none: no word of the terminal: $(cat "$work/none.err")"
[[ ! -s $work/none.out ]] || fail "none: wrote to a standard output that is no terminal"

step "passed"
