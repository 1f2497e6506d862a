# A Wayland compositor for the scripts that run linefigs under Wayland: sway
# on its headless backend (pixman, no input devices, one 1280 x 1024 output),
# run as nobody, since sway refuses root, with a runtime folder of its own.
# Sourced after fixtures.sh (fixtures_begin first); stopped when the script ends.
#
#   start_sway [xwayland]  starts sway, checked to answer and to show its output;
#                          sets WAYLAND_DISPLAY, SWAYSOCK and XDG_RUNTIME_DIR for
#                          clients (they may run as root), and with xwayland also
#                          DISPLAY, an X server whose clients must run as nobody
#   stop_sway              ends it
#   as_compositor CMD...   runs CMD as sway's user, in the environment given
#   sway_window PID        prints "W H X Y FULLSCREEN SHELL" of the window of PID
#                          (SHELL xdg_shell, or xwayland for an X window), or
#                          fails when there is none
#   sway_shot FILE         a screenshot of the whole output (grim)

sway_pid=""
sway_user=65534
sway_group=65534

# Asked first, sway ends XWayland and reaps it; killed, it leaves it to the
# container's first process, which may not reap.
stop_sway() {
  [[ -n $sway_pid ]] || return 0
  local _
  if alive "$sway_pid" && swaymsg exit >/dev/null 2>&1; then
    for _ in $(seq 50); do alive "$sway_pid" || break; sleep 0.1; done
  fi
  stop_pid "$sway_pid" || true
  sway_pid=""
}
on_exit stop_sway

as_compositor() {
  setpriv --reuid="$sway_user" --regid="$sway_group" --clear-groups -- "$@"
}

start_sway() {
  local mode=${1:-native}
  need_tool sway sway
  need_tool swaymsg sway
  need_tool grim grim
  need_tool wtype wtype
  need_tool jq jq
  need_tool setpriv util-linux
  [[ $mode == native || $mode == xwayland ]] || fixture_broken "sway" "start_sway takes xwayland or nothing, not $mode"
  ((EUID == 0)) || fixture_broken "sway" "the tests start sway as nobody, which only root can do"
  [[ $mode == xwayland ]] && need_tool Xwayland xwayland
  stop_sway
  local dir=$work/sway-$mode
  rm -rf "$dir"
  chmod 755 "$work"
  mkdir -p "$dir/run" "$dir/home"
  chown "$sway_user:$sway_group" "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  {
    echo "output HEADLESS-1 resolution 1280x1024"
    echo "default_border none"
    echo "focus_on_window_activation focus"
    if [[ $mode == xwayland ]]; then echo "xwayland force"; else echo "xwayland disable"; fi
  } >"$dir/sway.conf"
  chmod 644 "$dir/sway.conf"
  # Started directly, not through a function, so that $! is sway itself.
  setpriv --reuid="$sway_user" --regid="$sway_group" --clear-groups -- \
    env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$dir/sway.conf" >"$dir/sway.log" 2>&1 &
  sway_pid=$!
  local _ socket="" ipc=""
  for _ in $(seq 150); do
    alive "$sway_pid" || break
    socket=$(find "$dir/run" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' 2>/dev/null | head -n1)
    ipc=$(find "$dir/run" -maxdepth 1 -type s -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [[ -n $socket && -n $ipc ]] && break
    sleep 0.1
  done
  if ! alive "$sway_pid"; then
    local s=0
    wait "$sway_pid" || s=$?
    sway_pid=""
    fixture_broken "sway ($mode)" "exited at once with status $s" "$dir/sway.log"
  fi
  [[ -n $socket && -n $ipc ]] ||
    fixture_broken "sway ($mode)" "made no Wayland socket and IPC socket in 15 s" "$dir/sway.log"
  export XDG_RUNTIME_DIR=$dir/run WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
  unset DISPLAY XAUTHORITY
  local outputs
  outputs=$(swaymsg -t get_outputs -r 2>"$dir/swaymsg.err" | jq -r '.[] | "\(.name) \(.rect.width)x\(.rect.height)"') ||
    fixture_broken "sway ($mode)" "swaymsg cannot reach it through $ipc" "$dir/swaymsg.err" "$dir/sway.log"
  [[ $outputs == "HEADLESS-1 1280x1024" ]] ||
    fixture_broken "sway ($mode)" "its outputs are '$outputs', not one HEADLESS-1 of 1280x1024" "$dir/sway.log"
  grim "$dir/check.png" 2>"$dir/grim.err" ||
    fixture_broken "sway ($mode)" "grim cannot take a screenshot of its output" "$dir/grim.err" "$dir/sway.log"
  if [[ $mode == xwayland ]]; then
    # The X server's number is sway's to choose; a command sway runs says it.
    swaymsg exec "echo \$DISPLAY >$dir/home/display" >/dev/null
    local display=""
    for _ in $(seq 100); do
      display=$(cat "$dir/home/display" 2>/dev/null || true)
      [[ -n $display ]] && break
      sleep 0.1
    done
    [[ $display == :* ]] ||
      fixture_broken "sway (xwayland)" "named no X display for its clients within 10 s ('$display')" "$dir/sway.log"
    export DISPLAY=$display
    need_tool xdpyinfo x11-utils
    for _ in $(seq 100); do
      as_compositor env DISPLAY="$DISPLAY" xdpyinfo >"$dir/xdpyinfo.log" 2>&1 && break
      sleep 0.1
    done
    as_compositor env DISPLAY="$DISPLAY" xdpyinfo >"$dir/xdpyinfo.log" 2>&1 ||
      fixture_broken "sway (xwayland)" "its X server $DISPLAY does not answer nobody" "$dir/xdpyinfo.log" "$dir/sway.log"
  fi
}

sway_window() {
  swaymsg -t get_tree -r | jq -er --argjson pid "$1" \
    '[.. | objects | select(.pid? == $pid and (.type == "con" or .type == "floating_con"))] | first
     | "\(.rect.width) \(.rect.height) \(.rect.x) \(.rect.y) \(.fullscreen_mode) \(.shell)"'
}

sway_shot() { grim "$1"; }
