#!/usr/bin/env bash
# The terminal with a large --figure keeps answering while it draws the
# figures before that one unseen: it shows how far the skip has come, keys
# other than Esc (Ctrl-C, space) change nothing, Esc brings the menu at once,
# Esc there ends the run with status 0 and the terminal is given back.
# The skip to figure 100000 takes far longer than any of the waits here.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin terminal_figure_skip
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data
start_tmux

fail() {
  echo "terminal_figure_skip: FAILED: $*" >&2
  [[ -s $work/run.err ]] && { echo "--- standard error of linefigs:" >&2; cat "$work/run.err" >&2; }
  echo "--- the pane:" >&2
  tm capture-pane -p -t skip >&2 || true
  exit 1
}
step() { echo "terminal_figure_skip: $*"; }
waitFor() {  # waitFor SECONDS WHAT COMMAND...: until COMMAND succeeds
  local tries=$(($1 * 20)) what=$2 _
  shift 2
  for _ in $(seq "$tries"); do "$@" && return; sleep 0.05; done
  fail "$what"
}

cat >"$work/pane.sh" <<'PANE'
work=$1 data=$2 bin=$3
stty -g >"$work/stty-before"
env TERM=xterm-256color "$bin" --backend terminal --terminal-mode symbols -C "$data" \
  --start-time 12:00:37 --kind 3 --figure 100000 2>"$work/run.err"
echo $? >"$work/status"
stty -g >"$work/stty-after"
exec sleep 600
PANE
tm new-session -d -s skip -x 100 -y 40 "bash $work/pane.sh $work $data $bin"

plain() { tm capture-pane -p -t skip; }
# The note's words, drawn as the screen's text, stand as text in the pane.
progress() { plain | grep -oE '[0-9]+ % done' || true; }
noteShown() { plain | grep -qF 'Skipping to figure 100000' && [[ -n $(progress) ]]; }
showsMenu() { plain | grep -qF 'Line(1)..Angle(2)..TriAng(3)'; }
ended() { [[ -s $work/status ]]; }

step "the note shows how far the skip has come, and moves on"
waitFor 15 "no note of the skip appeared" noteShown
plain | grep -qF 'ESC for the menu' || fail "the note does not say what Esc does"
first=$(progress)
moved() { noteShown && [[ $(progress) != "$first" ]]; }
waitFor 20 "the note stayed at $first" moved

step "Ctrl-C and space during the skip change nothing"
tm send-keys -t skip C-c Space
sleep 0.5
ended && fail "the run ended after Ctrl-C and space"
# A space that reached the unseen figure would freeze it, and the skip with it.
first=$(progress)
waitFor 20 "the skip stopped at $first after Ctrl-C and space" moved

step "Esc during the skip brings the menu at once, Esc there ends the run"
tm send-keys -t skip Escape
waitFor 3 "Esc during the skip did not bring the menu within 3 s" showsMenu
tm send-keys -t skip Escape
waitFor 5 "Esc at the menu did not end the run" ended
[[ $(cat "$work/status") == 0 ]] || fail "status $(cat "$work/status") after Esc at the menu, not 0"
waitFor 5 "stty was not read after the end" test -s "$work/stty-after"
cmp -s "$work/stty-before" "$work/stty-after" || fail "the terminal's modes were not given back"

echo "terminal_figure_skip: 1 passed, 0 failed"
