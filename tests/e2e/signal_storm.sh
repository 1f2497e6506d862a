#!/usr/bin/env bash
# Storms of break requests (SIGINT) and floods of keys against the terminal
# backend under tmux and the window backend under Xvfb: the run goes on
# through them, and SIGTERM or SIGHUP then ends it cleanly with 128 + the
# signal, the terminal given back as it was found.
# Front ends: window terminal
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}

source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin signal_storm
source "$(dirname "${BASH_SOURCE[0]}")/lib/leak_suppressions.sh"
need_tool xdotool xdotool
need_tool import imagemagick
start_tmux
pid=""
on_exit '[ -n "$pid" ] && kill "$pid" 2>/dev/null'
fail() {
    echo "signal_storm: $*" >&2
    exit 1
}
cp "$src/data/str4.DAT" "$work/"


storm() {  # pid count
    local i
    for ((i = 0; i < $2; i++)); do
        kill -INT "$1" 2>/dev/null || fail "the program ended during a SIGINT storm ($i sent)"
    done
    sleep 0.3
    kill -0 "$1" 2>/dev/null || fail "the program ended after a SIGINT storm"
}

# ---------------------------------------------------------------- terminal
# The pane runs this: it keeps the terminal modes from before and after the
# run and the exit status, then stays so that the pane can be read.
cat >"$work/run-terminal.sh" <<'EOF'
#!/bin/sh
stty -g >"$1.before"
sh -c 'echo $$ >"$1.pid"; exec "$2" --backend terminal -C "$3"' sh "$1" "$2" "$3" 2>"$1.err"
status=$?
stty -g >"$1.after"
# The status last: the test reads the modes once it sees the status.
echo $status >"$1.rc"
exec sleep 600
EOF

start_terminal() {  # case name; sets pid
    local base="$work/$1"
    tm new-session -d -s "$1" -x 100 -y 40 "sh '$work/run-terminal.sh' '$base' '$bin' '$work'"
    wait_for "[ -s '$base.pid' ]" 300 || fail "$1: the program did not start"
    pid=$(cat "$base.pid")
    wait_for "[ \"\$(tm display -p -t '$1' '#{alternate_on}')\" = 1 ]" 300 ||
        fail "$1: the program did not take the terminal"
}

pane() { tm capture-pane -p -t "$1"; }

# The picture keeps changing: figures are still drawn (a pause lasts 2 s;
# the wait is long because a loaded machine may starve the program or tmux).
expect_drawing() {  # case name
    local first
    first=$(pane "$1")
    wait_for "[ \"\$(pane '$1')\" != \"\$first\" ]" 300 || fail "$1: the drawing stopped"
}

expect_end() {  # case name, status
    local base="$work/$1"
    wait_for "[ -s '$base.rc' ]" 300 || fail "$1: the program did not end"
    [ "$(cat "$base.rc")" = "$2" ] || fail "$1: exit status $(cat "$base.rc"), not $2: $(cat "$base.err")"
    cmp -s "$base.before" "$base.after" || fail "$1: the terminal modes were not restored"
    [ "$(tm display -p -t "$1" '#{alternate_on} #{cursor_flag}')" = "0 1" ] ||
        fail "$1: the alternate screen or the hidden cursor was left behind"
}

for sig in TERM HUP; do
    name=terminal-$sig
    start_terminal "$name"
    storm "$pid" 3000  # at the menu, where code 3 selects nothing
    tm send-keys -t "$name" 1
    sleep 0.5
    storm "$pid" 5000
    expect_drawing "$name"
    kill -"$sig" "$pid"
    expect_end "$name" $((128 + $(kill -l "$sig")))
done

# Five thousand keys at once, as one paste: what does not fit is dropped, and
# the program still answers Esc (to the menu) and Esc (the end).
name=terminal-flood
start_terminal "$name"
tm send-keys -t "$name" 1
sleep 0.5
tm send-keys -t "$name" -l "$(printf 'x%.0s' $(seq 5000))"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "$name: the program ended in a key flood"
expect_drawing "$name"
tm send-keys -t "$name" Escape
sleep 1
tm send-keys -t "$name" Escape
expect_end "$name" 0
echo "terminal: SIGINT storms survived, SIGTERM 143 and SIGHUP 129 restore the terminal, a 5000-key paste is survived"

# ------------------------------------------------------------------ window
start_xvfb -screen 0 1024x768x24

start_window() {  # sets pid and window
    "$bin" --backend window -C "$work" 2>"$work/window.err" &
    pid=$!
    window=
    wait_for 'window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1); [ -n "$window" ]' 300 ||
        fail "the window did not open: $(cat "$work/window.err")"
    wait_for 'xdotool windowfocus --sync "$window" 2>/dev/null' 150 || fail "the window takes no focus"
}

window_picture() { import -window "$window" rgb:- 2>/dev/null | md5sum; }

# As in the terminal: the figures are still being drawn.
expect_window_drawing() {  # what
    local first
    first=$(window_picture)
    wait_for "[ \"\$(window_picture)\" != \"\$first\" ]" 300 || fail "window: the drawing stopped $1"
}

end_status() {  # pid; waits at most 10 s, sets status
    wait_for "! kill -0 $1 2>/dev/null" 300 || fail "the window program did not end"
    status=0
    wait "$1" || status=$?
}

for sig in TERM HUP; do
    start_window
    xdotool key 1
    sleep 0.5
    storm "$pid" 5000
    expect_window_drawing "after a SIGINT storm"
    kill -"$sig" "$pid"
    end_status "$pid"
    [ "$status" = $((128 + $(kill -l "$sig"))) ] ||
        fail "window: SIG$sig gave status $status: $(cat "$work/window.err")"
done

start_window
xdotool key 1
sleep 0.5
xdotool key --delay 0 $(printf 'x %.0s' $(seq 3000))
sleep 1
kill -0 "$pid" 2>/dev/null || fail "window: the program ended in a key flood"
expect_window_drawing "after a key flood"
xdotool key Escape
sleep 1
xdotool key Escape
end_status "$pid"
[ "$status" = 0 ] || fail "window: Esc, Esc after a key flood gave status $status"
echo "window: SIGINT storms survived, SIGTERM 143 and SIGHUP 129, a 3000-key flood is survived"
