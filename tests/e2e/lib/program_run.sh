# What the scripts that start the program in the background and watch it
# share (the window's under X11 and Wayland, the Windows ones under wine),
# sourced after fixtures_begin: its pid in $appPid (ended with the script), a
# failure that shows its standard error ($work/app.err), a step line, and a
# retry by time.
#
#   fail MESSAGE              fails the script, showing the program's stderr
#   step MESSAGE              says which part of the script runs
#   waitFor SECONDS CMD...    retries CMD until it succeeds, at most SECONDS
#   ended                     the program in $appPid is no longer running
#   reap                      waits for it and sets $s to its exit status (in
#                             this shell, not in $(...), so $appPid is cleared)

appPid=""
on_exit '[[ -n $appPid ]] && kill "$appPid" 2>/dev/null && wait "$appPid" 2>/dev/null'

fail() {
  echo "$fixtures_name: FAILED: $*" >&2
  if [[ -s $work/app.err ]]; then echo "--- standard error of linefigs:" >&2; cat "$work/app.err" >&2; fi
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
