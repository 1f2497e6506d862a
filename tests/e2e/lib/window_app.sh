# What the scripts that run linefigs in a window share, sourced after
# fixtures_begin: what program_run.sh gives ($appPid, fail, step, waitFor,
# ended, reap), and
#
#   findWindow                sets $win to linefigs's shown window, if there is one
#   waitForWindow             waits for it (see below)
#
# and what the scripts ask of screenshots (ImageMagick):
#
#   same A B                  the two pictures have the same pixels
#   colours FILE              "COUNT RRGGBB" lines, the commonest colour first
#   dominant FILE             the commonest colour
#   size FILE                 WxH
#   blockDifferences SHOT W H X Y SCREEN
#                             how many of the screen's pixels (SCREEN, a PNG of
#                             the screen itself, as F12 or a headless run writes
#                             it) the window at W x H + X + Y of SHOT shows
#                             otherwise, each read at the centre of its block in
#                             the window's 4:3 frame

need_front_end window
source "$(dirname "${BASH_SOURCE[0]}")/leak_suppressions.sh"

same() { [[ $(convert "$1" rgb:- | md5sum) == $(convert "$2" rgb:- | md5sum) ]]; }
colours() {
  convert "$1" -format %c histogram:info:- |
    sed -nE 's/^ *([0-9]+):.*#([0-9A-F]{6}).*/\1 \2/p' | sort -rn
}
dominant() { colours "$1" | head -n1 | cut -d' ' -f2; }
size() { convert "$1" -format '%wx%h' info:; }
# The frame is the largest 4:3 rectangle in the window, centred, as the
# program lays it out; -sample reads each block at its centre.
blockDifferences() {
  local shot=$1 w=$2 h=$3 x=$4 y=$5 screen=$6 fw fh
  if ((w * 3 > h * 4)); then
    fw=$(((h * 8 + 3) / 6)) fh=$h
  else
    fw=$w fh=$(((w * 6 + 4) / 8))
  fi
  convert "$shot" -crop "${fw}x${fh}+$((x + (w - fw) / 2))+$((y + (h - fh) / 2))" +repage \
    -sample "$(size "$screen")!" "$work/blocks.png" &&
    compare -metric AE "$work/blocks.png" "$screen" null: 2>&1 || true
}

source "$(dirname "${BASH_SOURCE[0]}")/program_run.sh"
findWindow() {
  win=$(xdotool search --onlyvisible --name '^linefigs(:|$)' 2>/dev/null | head -n1 || true)
  [[ -n $win ]]
}

# waitForWindow: sets $win to linefigs's window once it shows, waiting up to
# 30 s (a loaded machine may take long to map it). When none comes, the X
# server's windows and where the program waits say why.
waitForWindow() {
  local _
  for _ in $(seq 300); do
    findWindow && return 0
    ended && fail "linefigs ended before its window opened"
    sleep 0.1
  done
  {
    if [[ -n $xvfb_pid ]] && ! alive "$xvfb_pid"; then echo "--- the X server $xvfb_pid has ended"; fi
    echo "--- windows on $DISPLAY:"
    xwininfo -root -tree 2>&1 | grep -E '^ +0x|error' | head -n 20 || true
    if [[ -d /proc/$appPid ]]; then
      # Which server linefigs talks to: the process at the far end of its sockets.
      echo "--- the far ends of the sockets of linefigs (the X server is $xvfb_pid):"
      ss -xpH 2>/dev/null | awk -v me="pid=$appPid," '
        { owner[$6] = $9 " " $5; if (index($9, me)) peer[$8] = 1 }
        END { for (inode in peer) if (inode in owner) print owner[inode] }' | head -n 4 || true
    fi
    if command -v gdb >/dev/null && alive "$appPid"; then
      echo "--- where linefigs waits:"
      timeout 30 gdb -batch -nx -p "$appPid" -ex 'thread apply all bt' 2>&1 | grep -E '^(#|Thread)' | head -n 40 || true
    fi
  } >&2
  fail "no window named linefigs appeared within 30 s"
}
