#!/usr/bin/env bash
# linefigs in xterm as a VT340: auto finds sixels from the terminal's device
# attributes, and the picture, the menu, the keys and the terminal's state
# after the end are checked on screenshots. At 160 x 50 cells of 10 x 20
# pixels the picture's cells (1310 x 980) exceed the largest image xterm
# takes: it asks xterm that size and keeps within it, and the border drawn in
# 256 or 16 colours shows the shade of the picture's background.
# Front ends: terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/real_terminal.sh"
rt_begin terminal_xterm_sixels 1920x1200
need_tool xterm xterm

rt_launch SixTerm xterm -ti vt340 -xrm 'XTerm*numColorRegisters: 256' -geometry 100x40+0+0 \
  -class SixTerm -e "$rt_pane" auto
# xterm's default font has cells of 6 x 13 pixels.
rt_check_run 6 13
rt_sent_has "auto did not draw with sixels" $'\eP0;1;0q'
[[ ! -s $work/stderr ]] || rt_fail "linefigs wrote to standard error"
rt_stop
echo "$rt_name: 100 x 40 with 256 registers: passed"

menuWithBorder() { showsMenu "$1" && borderMatches "$1"; }

# NAME | xterm's resources | linefigs's environment | the image's raster | the run
# -name keeps xterm's own class, so its installed defaults apply. A whole
# run checks that the picture fills the window's width at 4:3; a limited one
# is smaller.
cases='
defaults  |                               |            | 1000;760 | whole
limit     | XTerm*maxGraphicSize: 640x480 |            | 640;480  | figure
16colours |                               | TERM=linux | 1000;760 | whole
'
while IFS='|' read -r name resources environment raster run; do
  name=$(xargs <<<"$name")
  [[ -n $name ]] || continue
  resources=$(xargs <<<"$resources")
  xrm=()
  [[ -n $resources ]] && xrm=(-xrm "$resources")
  read -ra vars <<<"$environment"
  raster=$(xargs <<<"$raster")
  rt_launch SixBig xterm -ti vt340 -fn 10x20 "${xrm[@]}" -geometry 160x50+0+0 -name SixBig \
    -e "$rt_pane" auto "${vars[@]}"
  rt_wait_for "$name: no menu whose border matches the picture" menuWithBorder
  if [[ $(xargs <<<"$run") == whole ]]; then
    rt_check_run 10 20
  else
    rt_key 1
    rt_wait_for "$name: no Line figure after 1" showsFigure
  fi
  rt_sent_has "$name: the image is not $raster pixels" $'\eP0;1;0q"1;1;'"$raster#"
  [[ ! -s $work/stderr ]] || rt_fail "$name: linefigs wrote to standard error"
  rt_stop
  echo "$rt_name: 160 x 50, $name: passed"
done <<<"$cases"
echo "$rt_name: passed"
