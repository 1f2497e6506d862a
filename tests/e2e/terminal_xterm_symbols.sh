#!/usr/bin/env bash
# linefigs in a plain xterm, which has no sixels: auto draws symbols, once in
# 256 colours and once in true colour. The menu is sent as its text, and the
# picture, the keys and the terminal's state after the end are checked on
# screenshots; --terminal-mode sixels is refused on standard error.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/real_terminal.sh"
rt_begin terminal_xterm_symbols
need_tool xterm xterm

# UTF-8 whatever the locale, and a font that has the quadrant symbols.
xterm=(xterm -u8 -fa 'DejaVu Sans Mono' -fs 8 -geometry 100x40+0+0 -class PlainTerm)
for colours in "TERM=xterm COLORTERM=" "TERM=xterm-256color COLORTERM=truecolor"; do
  echo "$rt_name: $colours"
  # shellcheck disable=SC2086 # the settings are words on purpose
  rt_launch PlainTerm "${xterm[@]}" -e "$rt_pane" auto $colours
  rt_check_run 7 15
  rt_sent_has "the menu line was not sent as text" 'Line(1)..Angle(2)..TriAng(3)'
  if [[ $colours == *truecolor ]]; then
    rt_sent_has "no true colour for the menu's light blue" $'\e[48;2;85;85;255m'
  else
    rt_sent_has "no 256-colour light blue for the menu" $'\e[48;5;63m'
  fi
  grep -aqF $'\eP0;1;0q' "$work/sent" && rt_fail "sixels sent to a terminal without them"
  [[ ! -s $work/stderr ]] || rt_fail "linefigs wrote to standard error"
  rt_stop
done

echo "$rt_name: sixels asked for"
rt_launch PlainTerm "${xterm[@]}" -e "$rt_pane" sixels TERM=xterm-256color
rt_check_run 7 15
grep -q "sixels cannot show here: the terminal's device attributes do not include sixels; drawing with symbols" \
  "$work/stderr" || rt_fail "no word on standard error that sixels cannot show"
rt_sent_has "the menu line was not sent as text" 'Line(1)..Angle(2)..TriAng(3)'
rt_stop
echo "$rt_name: passed"
