#!/usr/bin/env bash
# The terminal opens a far --figure at once: the figure is drawn from the
# start, with no note of a skip, Esc brings the menu, Esc there ends the run
# with status 0 and the terminal is given back. Drawing the 999 999 figures
# before it would take minutes.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin terminal_far_figure
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data
start_tmux

fail() {
  echo "terminal_far_figure: FAILED: $*" >&2
  [[ -s $work/run.err ]] && { echo "--- standard error of linefigs:" >&2; cat "$work/run.err" >&2; }
  echo "--- the pane:" >&2
  tm capture-pane -p -t skip >&2 || true
  exit 1
}
step() { echo "terminal_far_figure: $*"; }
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
  --start-time 12:00:37 --kind 3 --figure 1000000 2>"$work/run.err"
echo $? >"$work/status"
stty -g >"$work/stty-after"
exec sleep 600
PANE
tm new-session -d -s skip -x 100 -y 40 "bash $work/pane.sh $work $data $bin"

plain() { tm capture-pane -p -t skip; }
showsMenu() { plain | grep -qF 'Line(1)..Angle(2)..TriAng(3)'; }
# The figure's lines are block symbols in the pane.
showsFigure() { [[ $(plain | grep -oE '[▀▄█▌▐▖▗▘▝▚▞▙▛▜▟]' | wc -l) -gt 50 ]]; }
ended() { [[ -s $work/status ]]; }

step "the figure is drawn at once"
waitFor 10 "no figure appeared" showsFigure
plain | grep -qF 'Skipping' && fail "a note of a skip is on show"
ended && fail "the run ended while drawing"

step "Esc brings the menu at once, Esc there ends the run"
tm send-keys -t skip Escape
waitFor 3 "Esc did not bring the menu within 3 s" showsMenu
tm send-keys -t skip Escape
waitFor 5 "Esc at the menu did not end the run" ended
[[ $(cat "$work/status") == 0 ]] || fail "status $(cat "$work/status") after Esc at the menu, not 0"
waitFor 5 "stty was not read after the end" test -s "$work/stty-after"
cmp -s "$work/stty-before" "$work/stty-after" || fail "the terminal's modes were not given back"

echo "terminal_far_figure: 1 passed, 0 failed"
