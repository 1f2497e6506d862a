# Real terminal programs under Xvfb, driven as a user would: linefigs runs in
# the terminal window, keys come from xdotool, and screenshots of the window
# (import) are read for their colours. Sourced after fixtures.sh.
#
#   rt_begin NAME [WxH]     fixtures, an X server (1280x1024 unless given),
#                           the tools, a data file
#   rt_launch CLASS CMD...  starts a terminal whose window has class CLASS and
#                           which runs "$rt_pane MODE [VAR=VALUE...]"
#   rt_key KEY...           types keys into the window
#   rt_check_run NAME       the run through the menu, a Line figure, space,
#                           Esc, Esc and the terminal given back
#
# The program runs under script(1), which passes everything through and keeps
# a copy of what the program sent, so a test can tell which picture mode it
# chose; the pane records the terminal's modes before and after and the exit
# status, then stays open so the window can be read after the end.

# The screen's colours a picture must show, as the RGBI shades.
light_blue=5555FF
white=FFFFFF

rt_begin() {
  fixtures_begin "$1"
  need_front_end terminal
  need_tool xdotool xdotool
  need_tool import imagemagick
  need_tool convert imagemagick
  need_tool script bsdutils
  need_tool timeout coreutils
  start_xvfb -screen 0 "${2:-1280x1024}x24"
  rt_name=$1
  bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
  # Two ellipses that touch every edge of the screen, a quarter turn apart:
  # the chords of a Line figure between them span the whole picture.
  mkdir -p "$work/data"
  awk 'BEGIN { pi = atan2(0, -1)
    for (i = 0; i < 360; i++) { a = i * pi / 180; b = a + pi / 2
      printf "%d,%d,%d,%d\r\n", 160 + 159.4 * cos(a), 160 + 159.4 * cos(b), 100 + 99.4 * sin(a), 100 + 99.4 * sin(b) } }' \
    >"$work/data/str4.DAT"
  rt_pane=$work/pane.sh
  cat >"$rt_pane" <<PANE
#!/bin/bash
mode=\$1; shift
stty -g >"$work/stty-before"
env "\$@" script -qfec "echo \\\$\\\$ >'$work/linefigs.pid'; exec '$bin' --backend terminal --terminal-mode \$mode -C '$work/data' --start-time 12:00:37 2>'$work/stderr'" "$work/sent"
echo \$? >"$work/status"
stty -g >"$work/stty-after"
exec sleep 600
PANE
  chmod +x "$rt_pane"
  # script(1) outlives a terminal that is killed: linefigs is ended on its own.
  on_exit rt_end_linefigs
}

rt_end_linefigs() {
  if [[ -s $work/linefigs.pid ]]; then kill "$(cat "$work/linefigs.pid")" 2>/dev/null || true; fi
}

rt_fail() {
  echo "$rt_name: FAILED: $*" >&2
  [[ -s $work/stderr ]] && { echo "--- linefigs's standard error:" >&2; cat "$work/stderr" >&2; }
  [[ -s $work/terminal.log ]] && { echo "--- the terminal's output:" >&2; tail -n 20 "$work/terminal.log" >&2; }
  exit 1
}

rt_launch() {
  local class=$1 _
  shift
  rt_end_linefigs
  rm -f "$work/status" "$work/sent" "$work/stderr" "$work/linefigs.pid"
  # The terminal's fonts and cells must not follow the caller's locale.
  env LC_ALL=C.UTF-8 "$@" >"$work/terminal.log" 2>&1 &
  rt_terminal_pid=$!
  on_exit "kill $rt_terminal_pid 2>/dev/null"
  rt_window=""
  for _ in $(seq 100); do
    # Only a mapped window: import waits for a click on anything else.
    rt_window=$( (xdotool search --onlyvisible --class "$class"
      xdotool search --onlyvisible --classname "$class") 2>/dev/null | head -n1) || true
    [[ -n $rt_window ]] && break
    alive "$rt_terminal_pid" || break
    sleep 0.1
  done
  [[ -n $rt_window ]] ||
    fixture_broken "terminal ($*)" "no window of class $class within 10 s" "$work/terminal.log"
  xdotool windowmap --sync "$rt_window" >/dev/null 2>&1 || true
}

# rt_stop: the terminal of the last rt_launch ends, so the next one can open at +0+0.
rt_stop() {
  rt_end_linefigs
  kill "$rt_terminal_pid" 2>/dev/null || true
  wait "$rt_terminal_pid" 2>/dev/null || true
}

rt_key() { xdotool windowfocus --sync "$rt_window" key "$@"; }

# rt_shot FILE: the window, without the few pixels of frame a terminal keeps
# round its cells.
rt_shot() {
  timeout 10 import -window "$rt_window" "$1.full.png" 2>/dev/null || return 1
  convert "$1.full.png" -shave 4x4 +repage "$1"
}

# The colours of at least 0.2 % of an image, commonest first, as RRGGBB.
major_colours() {
  convert "$1" -format %c histogram:info: |
    awk -v total="$(convert "$1" -format '%[fx:w*h]' info:)" '
      $1 + 0 >= total * 0.002 { match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/); print $1 + 0, substr($0, RSTART + 1, 6) }' |
    sort -rn | awk '{ print $2 }'
}

# near A B: two colours within 12 per channel (sixel per cents and the
# 256-colour cube round the shades by that much).
near() {
  local i a b
  for i in 0 2 4; do
    a=$((16#${1:i:2})) b=$((16#${2:i:2}))
    ((a - b <= 12 && b - a <= 12)) || return 1
  done
}

# borderMatches FILE: the colours near the commonest one (the border's and
# the picture's background, where they meet) are within 2 a channel of it,
# not merely near.
borderMatches() {
  local colours first colour i a b
  colours=$(major_colours "$1")
  first=${colours%%$'\n'*}
  for colour in $colours; do
    near "$colour" "$first" || continue
    for i in 0 2 4; do
      a=$((16#${colour:i:2})) b=$((16#${first:i:2}))
      ((a - b <= 2 && b - a <= 2)) || return 1
    done
  done
}

# noStripe FILE: no row of pixels is mostly of a colour far from the
# commonest one (text rows stay well below that; a row the picture leaves
# to the terminal's own white does not).
noStripe() {
  local first
  first=$(major_colours "$1" | head -n1)
  convert "$1" -scale '1x!' -depth 8 txt:- |
    awk -v r=$((16#${first:0:2})) -v g=$((16#${first:2:2})) -v b=$((16#${first:4:2})) '
      NR > 1 { split(substr($0, index($0, "(") + 1), v, /[,)]/)
        c[1] = r; c[2] = g; c[3] = b; d = 0
        for (i = 1; i <= 3; i++) { e = v[i] - c[i]; if (e < 0) e = -e; if (e > d) d = e }
        if (d > 120) { print "row " NR - 2 " averages " v[1] "," v[2] "," v[3] > "/dev/stderr"; bad = 1 } }
      END { exit bad }'
}

# shows FILE COLOUR...: each major colour is near one of these, and each of
# these is near a major colour.
shows() {
  local file=$1 seen colour expected found
  shift
  seen=$(major_colours "$file")
  for colour in $seen; do
    found=0
    for expected in "$@"; do near "$colour" "$expected" && found=1; done
    ((found)) || return 1
  done
  for expected in "$@"; do
    found=0
    for colour in $seen; do near "$colour" "$expected" && found=1; done
    ((found)) || return 1
  done
}

# rt_wait_for WHAT COMMAND...: a screenshot to $shot until COMMAND (which is
# given the file) succeeds, at most about 10 s.
rt_wait_for() {
  local what=$1 _
  shift
  shot=$work/shot.png
  for _ in $(seq 40); do
    rt_shot "$shot" && "$@" "$shot" && return
    sleep 0.25
  done
  rt_fail "$what; the window shows $(major_colours "$shot" | tr '\n' ' ')(kept as $shot.full.png)"
}

# The menu: light blue, and white text, which a terminal's own font may
# smooth into shades that are each too few to count as a colour of their own.
showsMenu() {
  shows "$1" "$light_blue" || shows "$1" "$light_blue" "$white" || return 1
  local whitish
  whitish=$(convert "$1" -fuzz 25% -fill black +opaque white -fill white -opaque white \
    -format '%[fx:mean*w*h]' info:)
  awk -v n="$whitish" -v total="$(convert "$1" -format '%[fx:w*h]' info:)" \
    'BEGIN { exit !(n >= total * 0.001) }'
}
# A Line figure: the scheme's background and one line colour (each perhaps
# in two near shades, the picture's and the border's), not light blue.
showsFigure() {
  local colours first colour distinct=1
  colours=$(major_colours "$1")
  first=${colours%%$'\n'*}
  near "$first" "$light_blue" && return 1
  for colour in $colours; do near "$colour" "$first" || distinct=2; done
  ((distinct == 2)) && shows "$1" "$first" "$(for c in $colours; do near "$c" "$first" || { echo "$c"; break; }; done)"
}

# The bounding box ("W H X Y") of what is not the image's commonest colour.
drawnBox() {
  local background
  background=$(major_colours "$1" | head -n1)
  convert "$1" -fuzz 5% -fill black -opaque "#$background" -fill white +opaque black \
    -format '%@' info: 2>/dev/null | tr 'x+' '  '
}

# picturePlaced FILE CELL_W CELL_H: the drawing spans a 4:3 box (within a
# cell), centred across the window, off its last row of cells.
picturePlaced() {
  local file=$1 cw=$2 ch=$3 w h x y width height
  read -r w h x y < <(drawnBox "$file")
  read -r width height < <(convert "$file" -format '%w %h' info:)
  ((w > width / 2)) || return 1
  (((w * 3 - h * 4 <= 4 * ch) && (h * 4 - w * 3 <= 4 * ch))) || return 1
  local off=$((x + w / 2 - width / 2))
  ((off <= 2 * cw && -off <= 2 * cw)) || return 1
  ((y + h <= height - ch + 8))
}

# rt_check_run CELL_W CELL_H: keys 1, space, space, Esc, Esc in a running
# pane at the menu, with screenshots after each.
rt_check_run() {
  local cw=$1 ch=$2 frozen
  rt_wait_for "no menu (light blue and white)" showsMenu
  rt_key 1
  rt_wait_for "no Line figure after 1" showsFigure
  rt_wait_for "the Line figure does not span a centred 4:3 picture" picturePlaced_ "$cw" "$ch"
  rt_key space
  sleep 0.5
  rt_shot "$work/frozen.png"
  sleep 1
  rt_shot "$work/still.png"
  [[ $(compare -metric AE "$work/frozen.png" "$work/still.png" null: 2>&1) == 0 ]] ||
    rt_fail "space did not freeze the figure"
  rt_key space
  rt_key Escape
  rt_wait_for "Esc did not return to the menu" showsMenu
  rt_key Escape
  local _
  for _ in $(seq 50); do [[ -s $work/status ]] && break; sleep 0.1; done
  [[ -s $work/status ]] || rt_fail "Esc at the menu did not end linefigs"
  [[ $(cat "$work/status") == 0 ]] || rt_fail "exit status $(cat "$work/status"), expected 0"
  for _ in $(seq 50); do [[ -s $work/stty-after ]] && break; sleep 0.1; done
  cmp -s "$work/stty-before" "$work/stty-after" ||
    rt_fail "terminal modes not given back: $(cat "$work/stty-before") then $(cat "$work/stty-after")"
  # Back on the main screen: nothing of the picture is left.
  rt_wait_for "the picture stays after the end" showsNoPicture
}
picturePlaced_() { picturePlaced "$3" "$1" "$2"; }
showsNoPicture() {
  local colour
  for colour in $(major_colours "$1"); do near "$colour" "$light_blue" && return 1; done
  return 0
}

# rt_sent_has WHAT TEXT: what linefigs sent contains TEXT (fixed bytes).
rt_sent_has() {
  grep -aqF -- "$2" "$work/sent" || rt_fail "$1"
}
