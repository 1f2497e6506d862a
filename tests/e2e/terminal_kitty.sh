#!/usr/bin/env bash
# linefigs in kitty on Mesa's software OpenGL: auto finds kitty's graphics
# protocol by asking the terminal, and the picture, the menu, the keys and
# the terminal's state after the end (no image left) are checked on screenshots.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/real_terminal.sh"
rt_begin terminal_kitty
need_tool kitty kitty

# Its own settings only, and no state of the caller's.
export HOME=$work KITTY_CONFIG_DIRECTORY=$work LIBGL_ALWAYS_SOFTWARE=1
rt_launch KitTest kitty --config NONE -o linux_display_server=x11 -o initial_window_width=800 \
  -o initial_window_height=600 --class KitTest "$rt_pane" auto
rt_check_run 10 20
rt_sent_has "auto did not draw with the kitty graphics protocol" $'\e_Ga=T,f=24,o=z'
rt_sent_has "old images are not deleted" $'\e_Ga=d,d=A'
[[ ! -s $work/stderr ]] || rt_fail "linefigs wrote to standard error"
rt_stop
echo "$rt_name: passed"
