# Fixtures of the end-to-end scripts: the tools a script needs, an X server,
# a window manager and a tmux server, each checked before a test relies on it
# and all of it stopped when the script ends. Sourced, never run on its own.
#
# A fixture that cannot be had fails the script with a message naming the
# fixture and its error, never with one about linefigs, and never skips: CI
# runs on a machine set up by scripts/install-deps, so a missing tool is a
# fault of that set-up.
#
#   fixtures_begin NAME     the name messages start with; makes $work
#   on_exit COMMAND         runs COMMAND (a string) when the script ends,
#                           before the fixtures stop, the latest first
#   need_tool CMD PACKAGE   CMD must be on PATH; PACKAGE provides it
#   need_front_end NAME     the build has the front end NAME (window, terminal)
#   start_xvfb [ARGS...]    an X server on a free display; sets DISPLAY
#   start_wm [ARGS...]      evilwm on that display, checked to have taken over
#   stop_wm                 ends it
#   start_tmux              a tmux server on a private socket; `tm` talks to it
#   program_for_nobody BIN  prints the path of a copy nobody can run
#   fixture_broken FIXTURE MESSAGE [LOG...]   fails, showing each LOG file
#   alive PID               PID runs and is not a zombie
#   sanitizer_build BIN     BIN was built with AddressSanitizer
#   same_pixels A B         PNG files A and B show the same pixels (imagemagick)
#   same_lines A B          SVG files A and B draw the same (their text aside)
#   wait_for CMD TENTHS     evaluates CMD (a string) until it succeeds, for at
#                           most TENTHS tenths of a second

fixtures_name=e2e
fixtures_cleanups=()
xvfb_pid=""
wm_pid=""
tmux_socket=""

fixtures_begin() {
  fixtures_name=$1
  work=$(mktemp -d "${TMPDIR:-/tmp}/linefigs-$1.XXXXXX")
  trap fixtures_end EXIT
}

on_exit() { fixtures_cleanups+=("$1"); }

fixtures_end() {
  local status=$? i
  set +e
  for ((i = ${#fixtures_cleanups[@]} - 1; i >= 0; i--)); do eval "${fixtures_cleanups[i]}"; done
  if [[ -n $tmux_socket ]]; then tm kill-server 2>/dev/null; fi
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  if [[ -n ${LINEFIGS_E2E_KEEP:-} ]]; then
    echo "$fixtures_name: kept $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}

stop_pid() {
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  return 0
}

# The container's first process may not reap, so a finished child can linger
# as a zombie that kill -0 still calls alive.
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

# A sanitizer's runtime shares the program's memory (shadow pages, its
# allocator's caches), so what its resident size means depends on this.
sanitizer_build() {
  need_tool readelf binutils
  # grep -c reads all that readelf writes (an early exit would fail the pipe).
  (($(readelf -s --wide "$1" | grep -c '__asan_init' || true) > 0))
}

fixture_broken() {
  local fixture=$1 message=$2 log
  shift 2
  echo "$fixtures_name: FIXTURE BROKEN (not a fault of linefigs): $fixture: $message" >&2
  for log in "$@"; do
    if [[ -s $log ]]; then
      echo "--- $(basename "$log") (its last 40 lines):" >&2
      tail -n 40 "$log" >&2
    else
      echo "--- $(basename "$log"): empty" >&2
    fi
  done
  exit 1
}

# A build without a front end leaves out the scripts whose head says
# "# Front ends: NAME"; one that does not say so stops here, saying why.
need_front_end() {
  [[ -z ${LINEFIGS_FRONT_ENDS+set} || " $LINEFIGS_FRONT_ENDS " == *" $1 "* ]] ||
    fixture_broken "the $1" "this build leaves it out, so the script's head needs the line \"# Front ends: $1\""
}

need_tool() {
  command -v "$1" >/dev/null ||
    fixture_broken "$1" "not installed; the package $2 provides it (scripts/install-deps installs it)"
}

# Xvfb picks a free display itself and names it on the descriptor given, once
# it accepts connections. It never resets: a reset, when its last client
# leaves, drops a client that connects meanwhile (a test's next program).
start_xvfb() {
  need_tool Xvfb xvfb
  need_tool xdpyinfo x11-utils
  # A second server of the same script must not be read the first one's number.
  rm -f "$work/xvfb.display"
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [[ -s $work/xvfb.display ]] && break
    alive "$xvfb_pid" || break
    sleep 0.1
  done
  if [[ ! -s $work/xvfb.display ]]; then
    local why="named no display within 10 s"
    if ! alive "$xvfb_pid"; then
      local s=0
      wait "$xvfb_pid" || s=$?
      why="exited at once with status $s"
    fi
    xvfb_pid=""
    fixture_broken "X server (Xvfb $*)" "$why" "$work/xvfb.log"
  fi
  export DISPLAY=:$(head -n1 "$work/xvfb.display")
  unset WAYLAND_DISPLAY XAUTHORITY
  xdpyinfo >"$work/xdpyinfo.log" 2>&1 ||
    fixture_broken "X server (Xvfb $*)" "xdpyinfo cannot reach display $DISPLAY" \
      "$work/xdpyinfo.log" "$work/xvfb.log"
}

# The window manager has taken over once it names itself on the root window;
# it is still alive a moment later, or its standard error says why not.
start_wm() {
  need_tool evilwm evilwm
  need_tool xprop x11-utils
  [[ -n $xvfb_pid ]] || fixture_broken "window manager (evilwm)" "start_xvfb must come first"
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
  evilwm "$@" >"$work/wm.out" 2>"$work/wm.err" &
  wm_pid=$!
  local _ ready=0
  for _ in $(seq 50); do
    alive "$wm_pid" || break
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=1
      break
    fi
    sleep 0.1
  done
  ((ready)) && sleep 0.2
  if ! alive "$wm_pid"; then
    local s=0
    wait "$wm_pid" || s=$?
    wm_pid=""
    fixture_broken "window manager (evilwm $*)" "exited at once with status $s" \
      "$work/wm.err" "$work/wm.out"
  fi
  ((ready)) || fixture_broken "window manager (evilwm $*)" \
    "did not take over the display within 5 s" "$work/wm.err"
}

stop_wm() {
  stop_pid "$wm_pid"
  wm_pid=""
}

# Tests that drop to nobody run a copy of the program and of the backend
# modules beside it, as the tree may lie where others cannot enter (root's
# home, a private temporary folder).
program_for_nobody() {
  local folder=$work/for-nobody module
  chmod 755 "$work"
  mkdir -p -m 755 "$folder"
  cp "$1" "$folder/"
  for module in "$(dirname "$1")"/linefigs-*.so; do
    if [[ -e $module ]]; then cp "$module" "$folder/"; fi
  done
  if ((EUID == 0)); then
    need_tool setpriv util-linux
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- test -x "$folder/$(basename "$1")" ||
      fixture_broken "a copy of the program for nobody" "nobody cannot run $folder/$(basename "$1")"
  fi
  echo "$folder/$(basename "$1")"
}

# full_device FILE: a device at FILE that takes no data, as a full disk does,
# named as the picture it stands for: a node of its own with the device
# numbers of /dev/full, so a test never writes to the machine's. Only root
# may make one; otherwise it says so and fails, and the caller leaves the case out.
full_device() {
  if ((EUID == 0)); then
    mknod -m 666 "$1" c 1 7 || fixture_broken "a full device" "mknod $1 failed"
  else
    echo "${fixtures_name:-test}: SKIP the full-device case: only root may make a private device node" >&2
    return 1
  fi
}

# A private socket keeps tests apart from each other and from the caller's
# own tmux; -u makes the panes UTF-8 whatever the locale.
tm() { tmux -u -S "$tmux_socket" -f /dev/null "$@"; }

# A keeper session holds the server up between the tests' own sessions.
start_tmux() {
  need_tool tmux tmux
  tmux_socket=$work/tmux.sock
  tm new-session -d -s fixtures-keeper -x 80 -y 24 'exec sleep 86400' >"$work/tmux.log" 2>&1 ||
    fixture_broken "tmux server (socket $tmux_socket)" "did not start" "$work/tmux.log"
  tm has-session -t fixtures-keeper >>"$work/tmux.log" 2>&1 ||
    fixture_broken "tmux server (socket $tmux_socket)" "started but does not answer" "$work/tmux.log"
}

# A picture names the figure and the command that wrote it, file name
# included: two runs that draw the same are compared by what they show.
same_pixels() {
  need_tool compare imagemagick
  [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]
}
same_lines() {
  cmp -s <(sed '/^<title>/d; /^<desc>/d; /^<metadata>/,/^<\/metadata>/d' "$1") \
    <(sed '/^<title>/d; /^<desc>/d; /^<metadata>/,/^<\/metadata>/d' "$2")
}

wait_for() {
  local i
  for ((i = 0; i < $2; i++)); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
