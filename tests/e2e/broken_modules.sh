#!/usr/bin/env bash
# Backend modules that cannot serve: missing, truncated, not loadable at all,
# lacking their entry, without a version stamp, or from another build. Each is
# refused with status 2 and one line naming the module and what is wrong,
# with the backends left to try; nothing of a refused module runs, and
# nothing crashes. A module that is fine but not this program's own (a decoy
# where an install keeps its modules, or on LD_LIBRARY_PATH) is never used in
# place of the one beside the program.
# Front ends: window terminal
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin broken_modules
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
fakes=${LINEFIGS_FAKE_MODULES:?LINEFIGS_FAKE_MODULES names the folder of the fake modules}
build_dir=$(dirname "$bin")
need_tool head coreutils

failures=0
fail() {
  echo "broken_modules: FAILED: $*" >&2
  failures=$((failures + 1))
}
for fake in no-stamp other-build no-entry decoy; do
  [[ -f $fakes/$fake.so ]] || fixture_broken "fake modules" "$fakes/$fake.so was not built"
done

# A copy of the program in a tree of its own, laid out as an install is:
# modules beside it, or in ../lib/linefigs from it.
tree="$work/bin"
mkdir -p "$tree" "$work/lib/linefigs"
cp "$bin" "$tree/linefigs"
stamp=$(grep -ao 'linefigs [0-9.]* (interface [0-9a-f]*)' "$build_dir/linefigs-window.so" | head -n 1)
[[ -n $stamp ]] || fixture_broken "the window module" "no version stamp in $build_dir/linefigs-window.so"

# run CASE BACKEND: the program without a display, so a module that loads
# fine says its platform is missing.
run() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$tree/linefigs" --backend "$2" -C "$src/data" \
    </dev/null >"$work/$1.out" 2>"$work/$1.err"
  echo $? >"$work/$1.rc"
  set -e
}

# expect CASE LINE: status 2 and standard error exactly LINE (a glob pattern).
expect() {
  local rc
  rc=$(cat "$work/$1.rc")
  [[ $rc == 2 ]] || fail "$1: status $rc, expected 2 (stderr: $(cat "$work/$1.err"))"
  # shellcheck disable=SC2053
  [[ $(cat "$work/$1.err") == $2 ]] ||
    fail "$1: stderr is '$(cat "$work/$1.err")', expected '$2'"
}

module="$tree/linefigs-window.so"
window="linefigs: cannot load the window backend:"
others="; try --backend terminal or --backend headless"
# name | how the module is made | what the line says is wrong
cases=(
  "missing|rm -f '$module'|linefigs-window.so: not found in $tree or $work/lib/linefigs"
  "truncated|head -c 20000 '$build_dir/linefigs-window.so' >'$module'|$module: truncated (20000 bytes, its code needs [0-9]*)"
  "short|echo 'not a module' >'$module'|$module: not a shared library (no ELF header)"
  "not-a-module|head -c 3000 '$src/data/str4.DAT' >'$module'|$module: not a shared library (no ELF header)"
  "no-entry|cp '$fakes/no-entry.so' '$module'|$module: undefined symbol: linefigs_make_window_backend"
  "no-stamp|cp '$fakes/no-stamp.so' '$module'|$module: no version stamp, so not a module of this linefigs"
  "other-build|cp '$fakes/other-build.so' '$module'|$module: built for linefigs 0.0.1 (interface 000000000000), not for this $stamp"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name make reason <<<"$entry"
  rm -f "$module"
  eval "$make"
  run "$name" window
  expect "$name" "$window $reason$others"
done

# Without --backend, a broken module where there is a display is refused too,
# rather than passed over for the terminal; a missing one is passed over.
echo 'not a module' >"$module"
set +e
env DISPLAY=:65000 "$tree/linefigs" -C "$src/data" </dev/null >"$work/auto.out" 2>"$work/auto.err"
echo $? >"$work/auto.rc"
set -e
expect auto "$window $module: not a shared library (no ELF header)$others"
rm -f "$module"
set +e
env DISPLAY=:65000 "$tree/linefigs" -C "$src/data" </dev/null >"$work/auto-missing.out" 2>"$work/auto-missing.err"
echo $? >"$work/auto-missing.rc"
set -e
expect auto-missing "linefigs: no display and no terminal to show the picture on; give --backend headless to run without one"

# The terminal module leaves only the headless run to try.
run terminal-missing terminal
expect terminal-missing \
  "linefigs: cannot load the terminal backend: linefigs-terminal.so: not found in $tree or $work/lib/linefigs; try --backend headless"

# Decoys in the way: where an install keeps its modules, and on the library
# path. The module beside the program is the one used; the decoys never load.
cp "$build_dir/linefigs-window.so" "$module"
cp "$fakes/decoy.so" "$work/lib/linefigs/linefigs-window.so"
mkdir -p "$work/library-path"
cp "$fakes/decoy.so" "$work/library-path/linefigs-window.so"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH="$work/library-path" "$tree/linefigs" \
  --backend window -C "$src/data" </dev/null >"$work/decoy.out" 2>"$work/decoy.err"
echo $? >"$work/decoy.rc"
set -e
expect decoy "linefigs: cannot open a window (is there a display?); in a terminal, try --backend terminal"

# With none beside it, the install's folder is next, and its decoy from
# another build is refused without its entry being called.
rm -f "$module"
run decoy-next window
expect decoy-next "$window $work/lib/linefigs/linefigs-window.so: built for linefigs 0.0.1 (interface 000000000000), not for this $stamp$others"

if ((failures > 0)); then
  echo "broken_modules: $failures checks failed" >&2
  exit 1
fi
echo "broken_modules: every broken module refused in one line, decoys never used"
