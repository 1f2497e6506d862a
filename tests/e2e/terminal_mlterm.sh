#!/usr/bin/env bash
# linefigs in mlterm: auto finds sixels from the terminal's device
# attributes, and the picture, the menu, the keys and the terminal's state
# after the end are checked on screenshots. The image covers its cells
# exactly: no row of mlterm's own white under it.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/real_terminal.sh"
rt_begin terminal_mlterm
need_tool mlterm mlterm

export HOME=$work
rt_launch MlTest mlterm --geometry 100x40+0+0 --name MlTest --sbmod=none -e "$rt_pane" auto
menuWithoutStripe() { showsMenu "$1" && noStripe "$1"; }
rt_wait_for "no menu without a row of another colour under its picture" menuWithoutStripe
rt_check_run 10 20
rt_sent_has "auto did not draw with sixels" $'\eP0;1;0q'
[[ ! -s $work/stderr ]] || rt_fail "linefigs wrote to standard error"
rt_stop
echo "$rt_name: passed"
