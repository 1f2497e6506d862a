#!/usr/bin/env bash
# linefigs in xterm as a VT340 with 256 colour registers: auto finds sixels
# from the terminal's device attributes, and the picture, the menu, the keys
# and the terminal's state after the end are checked on screenshots.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/real_terminal.sh"
rt_begin terminal_xterm_sixels
need_tool xterm xterm

rt_launch SixTerm xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -geometry 100x40+0+0 \
  -class SixTerm -e "$rt_pane" auto
# xterm's default font has cells of 6 x 13 pixels.
rt_check_run 6 13
rt_sent_has "auto did not draw with sixels" $'\eP0;1;0q'
[[ ! -s $work/stderr ]] || rt_fail "linefigs wrote to standard error"
rt_stop
echo "$rt_name: passed"
