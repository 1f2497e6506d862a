#!/usr/bin/env bash
# Every command the docs show (tests/e2e/lib/docs_commands.sh finds them: the
# lines of README.md's and docs/*.md's sh blocks and the man pages' EXAMPLES)
# is in the list below, and runs as written: the docs' from the top of a tree
# whose build/ holds the program, the man pages' with the programs on PATH in
# a folder of their own, each checked for what its text promises. A command
# that another test runs names it; one that cannot run in a test says why.
# A command the list does not know, or an entry no doc shows any more, fails.
# Front ends: window terminal
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
mkdata=${LINEFIGS_MKDATA:?LINEFIGS_MKDATA must name linefigs-mkdata}
source "$src/tests/e2e/lib/fixtures.sh"
source "$src/tests/e2e/lib/docs_commands.sh"
fixtures_begin docs_commands
source "$src/tests/e2e/lib/window_app.sh"
need_tool identify imagemagick
need_tool xdotool xdotool
need_tool xwininfo x11-utils

# The list: a pattern of the command (a shell pattern), how it is run, and
# what that run checks or why it is not run here.
#   headless CHECK   run; the function CHECK then looks at what it made
#   window CHECK     run under Xvfb; CHECK looks at the window, Esc ends it
#   terminal         run in a tmux pane; the menu shows, Esc ends it
#   by TEST          run by tests/e2e/TEST, which the note says how
#   out              not run by any test, for the reason in the note
list='
build/linefigs --backend headless * docs/*|by readme_pictures.sh|the pictures of docs/ are made again there and compared with the committed ones
build/linefigs --backend headless -C data * --output-scale 4 --screenshot triang-1280.png|headless is_1280_by_960|
linefigs --backend headless --start-time 12:00:37 --kind 3 --figure 4 *|by figure_pictures.sh|runs figures by --kind and --figure without --polls, to a PNG, an SVG and a GIF, checks them against watched runs and runs the commands they store
build/linefigs -C data --backend terminal|terminal|
build/linefigs -C data --backend terminal --terminal-mode symbols|terminal|
build/linefigs -C data|window opens|
build/linefigs -C data --backend window|window opens|
build/linefigs -C data --speed 4|window opens|
build/linefigs -C data --square-pixels --scale 2|window is_640_by_400|
build/linefigs -C data --kind random|window opens|
build/linefigs --help|headless lists_the_options|
cmake -S . -B build-headless -DLINEFIGS_WINDOW=OFF -DLINEFIGS_TERMINAL=OFF|headless configured_without_front_ends|
linefigs-mkdata circle --inner rose --k 2 --inner-scale 0.9 -o str4.DAT|headless is_the_bundled_data|
mkdir hearts|headless -|
linefigs-mkdata heart --inner hypocycloid --inner-k 5 -o hearts/str4.DAT|headless -|
linefigs -C hearts|window opens|
linefigs --data circles.txt|window opens|
linefigs --backend terminal --speed 2 -C /*/share/linefigs|terminal|
linefigs --backend headless -C /*/share/linefigs * --record tri.gif --record-every 6|headless is_docs_triang_gif|
linefigs --backend headless --polls 0 --screenshot menu.png|headless is_320_by_200 menu.png|
linefigs --backend headless --key 0:2 --polls 300 --screenshot angle.png|headless is_320_by_200 angle.png|
make web|by web_chromium.sh|build_web_page (tests/e2e/lib/web_driver.sh) runs it, and the page it makes is tested
make web-run|by web_chromium.sh|serves the page for the screenshot command of docs/web.md
chromium --headless=new *|by web_chromium.sh|made against make web-run, as docs/web.md says
make install PREFIX=*|by install.sh|installs the tested build into a scratch prefix (cmake --install, the step make install ends with) and runs what it installed
make deb|by debian_package.sh|runs scripts/build-deb, which is what make deb runs
make test|out|it is what CI runs (.ci/run), and it runs this test
make windows|out|the Windows stage of make test (scripts/test-windows) runs what it runs, scripts/windows-libraries and the windows preset, and tests what it makes under wine
make windows-package|out|tests/windows/installer.sh, in the Windows stage of make test, runs scripts/windows-package, which is what it runs, and installs what it makes under wine
make run|out|it builds build/ in the source tree and waits in a window; the build is the one these tests run on, and what it starts is build/linefigs -C data, run here
make bench|out|a measurement: every benchmark for minutes, nothing to pass or fail
taskset -c 6 build/bench/linefigs-bench *|out|a measurement, as make bench, pinned to a core a machine may not have
scripts/measure|out|a measurement of CPU and memory over minutes; tests never time
SDL_VIDEODRIVER=wayland build/linefigs -C data|by window_wayland.sh|runs the window with SDL_VIDEODRIVER=wayland under sway and compares what it shows with the screen
swayidle -w timeout 300 *|by window_wayland.sh|it runs the line under sway with a timeout of 2 s: the screensaver comes on idle full screen, stays while no key comes, and the key ends it
make web-long-run|out|the long version of web_long_run.sh, 10,000 figures in chromium
'

failures=0
problem() {
  echo "docs_commands: FAILED: $*" >&2
  failures=$((failures + 1))
}

# The docs' tree: build/ is the tested build, data/ the source's, docs/ empty.
tree=$work/tree
mkdir -p "$tree/docs"
ln -s "$(dirname "$bin")" "$tree/build"
ln -s "$src/data" "$tree/data"
# The source tree again, without its build trees, for the command that
# configures a build of its own.
sourceCopy=$work/source
mkdir -p "$sourceCopy"
for entry in "$src"/* "$src"/.clang-format; do
  [[ -e $entry && $(basename "$entry") != build* ]] && ln -s "$entry" "$sourceCopy/"
done
# The man pages' folder: a str4.DAT, the circles.txt an example reads, the
# programs on PATH as an install puts them there.
manDir=$work/man
mkdir -p "$manDir" "$work/bin"
cp "$src/data/str4.DAT" "$manDir/str4.DAT"
"$mkdata" circle -o "$manDir/circles.txt"
ln -s "$bin" "$work/bin/linefigs"
ln -s "$mkdata" "$work/bin/linefigs-mkdata"

# Checks, run in the folder the command ran in.
is_size() { [[ $(identify -format '%wx%h' "$2[0]" 2>/dev/null) == "$1" ]] || problem "$2 is not $1 pixels: $(identify -format '%wx%h' "$2[0]" 2>&1)"; }
is_1280_by_960() { is_size 1280x960 triang-1280.png; }
is_320_by_200() { is_size 320x200 "$1"; }
# The comment names the file and its command; the frames must be the same.
is_docs_triang_gif() {
  need_tool gifsicle gifsicle
  cmp -s <(gifsicle --no-comments tri.gif) <(gifsicle --no-comments "$src/docs/triang.gif") ||
    problem "tri.gif is not the first TriAng figure of docs/triang.gif"
}
is_the_bundled_data() { cmp -s str4.DAT "$src/data/str4.DAT" || problem "str4.DAT is not data/str4.DAT made again"; }
lists_the_options() { grep -q -- '--backend' "$work/app.out" || problem "--help lists no --backend"; }
configured_without_front_ends() {
  grep -qx 'LINEFIGS_WINDOW:BOOL=OFF' build-headless/CMakeCache.txt &&
    grep -qx 'LINEFIGS_TERMINAL:BOOL=OFF' build-headless/CMakeCache.txt ||
    problem "build-headless/ was not configured without the window and the terminal"
}
opens() { :; }
is_640_by_400() {
  local size
  size=$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [[ $size == 640x400 ]] || problem "--square-pixels --scale 2 opened a window of $size, not 640x400"
}

# How commands run. Each sets $ran to a word on what happened, for the report.
run_headless() {  # DIR COMMAND CHECK...
  local dir=$1 command=$2 status=0
  shift 2
  (cd "$dir" && PATH=$work/bin:$PATH bash -c "$command") >"$work/app.out" 2>"$work/app.err" || status=$?
  if ((status != 0)); then
    problem "status $status from: $command"
    cat "$work/app.err" >&2
    return
  fi
  if [[ $1 != - ]]; then
    cd "$dir"
    "$@"
    cd "$work"
  fi
}

xvfbStarted=0
run_window() {  # DIR COMMAND CHECK
  local dir=$1 command=$2 check=$3 _
  if ((!xvfbStarted)); then
    start_xvfb -screen 0 1280x1024x24
    xvfbStarted=1
  fi
  (cd "$dir" && PATH=$work/bin:$PATH exec bash -c "exec $command") >"$work/app.out" 2>"$work/app.err" &
  appPid=$!
  waitForWindow
  "$check"
  # Esc goes back to the menu from the figures, and Esc at the menu ends the run.
  for _ in 1 2 3; do
    ended && break
    xdotool windowfocus --sync "$win" key Escape 2>/dev/null || true
    waitFor 10 ended || true
  done
  ended || { problem "Esc did not end: $command"; kill "$appPid"; }
  reap
  ((s == 0)) || { problem "status $s after Esc from: $command"; cat "$work/app.err" >&2; }
}

tmuxStarted=0
panes=0
run_terminal() {  # DIR COMMAND
  local dir=$1 command=$2 pane
  if ((!tmuxStarted)); then
    start_tmux
    tmuxStarted=1
  fi
  panes=$((panes + 1))
  pane=pane$panes
  printf '%s\n' "cd $(printf '%q' "$dir")" "export PATH=$(printf '%q' "$work/bin:$PATH") TERM=xterm-256color" \
    "$command 2>$(printf '%q' "$work/$pane.err")" "echo \$? >$(printf '%q' "$work/$pane.status")" \
    "exec sleep 600" >"$work/$pane.sh"
  tm new-session -d -s "$pane" -x 100 -y 40 "bash $work/$pane.sh"
  local _ shown=0
  for _ in $(seq 150); do
    tm capture-pane -p -t "$pane" | grep -qF 'Line(1)..Angle(2)..TriAng(3)' && { shown=1; break; }
    [[ -e $work/$pane.status ]] && break
    sleep 0.2
  done
  ((shown)) || { problem "no menu in the terminal within 30 s from: $command"; cat "$work/$pane.err" >&2; }
  tm send-keys -t "$pane" Escape
  for _ in $(seq 150); do [[ -s $work/$pane.status ]] && break; sleep 0.2; done
  local status
  status=$(cat "$work/$pane.status" 2>/dev/null || echo "none (still running)")
  [[ $status == 0 ]] || { problem "status $status after Esc at the menu from: $command"; cat "$work/$pane.err" >&2; }
  tm kill-session -t "$pane" 2>/dev/null || true
}

declare -A used=()
ranHere=0
while IFS=$'\t' read -r file command; do
  entry=""
  while IFS= read -r line; do
    [[ -n $line ]] || continue
    # shellcheck disable=SC2053 # the pattern is a pattern on purpose
    if [[ $command == ${line%%|*} ]]; then entry=$line; break; fi
  done <<<"$list"
  if [[ -z $entry ]]; then
    problem "$file shows a command this test does not know; add it to the list: $command"
    continue
  fi
  used[${entry%%|*}]=1
  how=${entry#*|}
  how=${how%%|*}
  read -r kind arguments <<<"$how"
  dir=$tree
  [[ $file == docs/man/* ]] && dir=$manDir
  # The man pages name the installed data folder: here, the source's data.
  runnable=$(sed -E "s#-C /[^ ]*/share/linefigs#-C $(printf '%q' "$src/data")#" <<<"$command")
  case $kind in
    headless)
      [[ $command == cmake\ * ]] && dir=$sourceCopy
      # shellcheck disable=SC2086 # the check and its argument are words
      run_headless "$dir" "$runnable" $arguments
      ranHere=$((ranHere + 1)) ;;
    window) run_window "$dir" "$runnable" "$arguments"; ranHere=$((ranHere + 1)) ;;
    terminal) run_terminal "$dir" "$runnable"; ranHere=$((ranHere + 1)) ;;
    by) [[ -f $src/tests/e2e/$arguments ]] || problem "the list says tests/e2e/$arguments runs \"$command\", and there is no such test" ;;
    out) ;;
    *) problem "the list's entry for \"$command\" says $kind, which is no way of running it" ;;
  esac
done < <(docs_commands "$src")

while IFS= read -r line; do
  [[ -n $line ]] || continue
  [[ -n ${used[${line%%|*}]:-} ]] || problem "no doc shows a command like \"${line%%|*}\" any more; take it off the list"
done <<<"$list"

((failures == 0)) || { echo "docs_commands: $failures problem(s)" >&2; exit 1; }
echo "docs_commands: every command of the docs is in the list; $ranHere of them ran here as written"
