# What the scripts that run linefigs in a window share, sourced after
# fixtures_begin: the program's pid in $appPid (ended with the script), a
# failure that shows the program's standard error ($work/app.err), a step
# line, and a retry by time.
#
#   fail MESSAGE              fails the script, showing linefigs's stderr
#   step MESSAGE              says which part of the script runs
#   waitFor SECONDS CMD...    retries CMD until it succeeds, at most SECONDS
#   ended                     the program in $appPid is no longer running
#   reap                      waits for it and sets $s to its exit status (in
#                             this shell, not in $(...), so $appPid is cleared)
#   findWindow                sets $win to linefigs's shown window, if there is one
#   waitForWindow             waits for it (see below)

need_front_end window
source "$(dirname "${BASH_SOURCE[0]}")/leak_suppressions.sh"

appPid=""
on_exit '[[ -n $appPid ]] && kill "$appPid" 2>/dev/null && wait "$appPid" 2>/dev/null'

fail() {
  echo "$fixtures_name: FAILED: $*" >&2
  if [[ -f $work/app.err ]]; then echo "--- standard error of linefigs:" >&2; cat "$work/app.err" >&2; fi
  exit 1
}
step() { echo "$fixtures_name: $*"; }
waitFor() {
  local tries=$(($1 * 5)) _
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
  return 1
}
ended() { ! alive "$appPid"; }
reap() {
  s=0
  wait "$appPid" || s=$?
  appPid=""
}
findWindow() {
  win=$(xdotool search --onlyvisible --name '^linefigs$' 2>/dev/null | head -n1 || true)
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
