#!/usr/bin/env bash
# An install into a scratch prefix: both programs, the backend modules, the
# bundled data and the man pages land where they belong, the installed program
# finds its modules, and it runs on the installed data exactly as the build
# tree's does on data/. A front end the build leaves out has no module in the
# install, and the installed program says it was built without it.
set -euo pipefail
: "${LINEFIGS_BIN:?}" "${LINEFIGS_SOURCE_DIR:?}"
front_ends=" ${LINEFIGS_FRONT_ENDS-window terminal} "
built() { [[ $front_ends == *" $1 "* ]]; }
build_dir=$(dirname "$LINEFIGS_BIN")
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin install
need_tool readelf binutils
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1

for file in bin/linefigs bin/linefigs-mkdata share/linefigs/str4.DAT \
  share/man/man1/linefigs.1 share/man/man1/linefigs-mkdata.1; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for program in linefigs linefigs-mkdata; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
cmp -s "$LINEFIGS_SOURCE_DIR/data/str4.DAT" "$prefix/share/linefigs/str4.DAT" ||
  fail "the installed str4.DAT differs from data/str4.DAT"
# The man pages name the data folder of this prefix, not of another.
for page in linefigs.1 linefigs-mkdata.1; do
  grep -qF "$prefix/share/linefigs/str4.DAT" "$prefix/share/man/man1/$page" ||
    fail "the installed $page does not name $prefix/share/linefigs/str4.DAT"
  if grep -q "/usr/local/share/linefigs" "$prefix/share/man/man1/$page"; then
    fail "the installed $page names /usr/local/share/linefigs"
  fi
done
# xscreensaver does not look in this prefix: the install says what to add.
if built window; then
  grep -qF "\"linefigs\"  $prefix/bin/linefigs --root" "$work/install.log" ||
    fail "the install does not say how xscreensaver finds linefigs: $(cat "$work/install.log" | grep -v '^-- ')"
fi
for front_end in window terminal; do
  module=$(find "$prefix" -path "*/linefigs/linefigs-$front_end.so")
  if built "$front_end"; then
    [ -n "$module" ] || fail "linefigs-$front_end.so was not installed"
  else
    [ -z "$module" ] || fail "$module was installed by a build without the $front_end"
  fi
done
[ "$failures" -eq 0 ] || exit 1

installed="$prefix/bin/linefigs"
# SDL and chafa come with their modules only; the program itself needs neither.
needed=$(readelf -d "$installed" | grep NEEDED || true)
if grep -Eq 'SDL|chafa' <<<"$needed"; then fail "bin/linefigs links SDL or chafa: $needed"; fi
data="$prefix/share/linefigs"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

# Esc at the menu: the normal end, status 0, nothing on standard error.
set +e
"$installed" --backend headless -C "$data" --key 0:esc 2>"$work/esc.err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "Esc at the menu gave status $status: $(cat "$work/esc.err")"
[ ! -s "$work/esc.err" ] || fail "Esc at the menu wrote to standard error: $(cat "$work/esc.err")"

# The menu and a TriAng figure half drawn look as the build tree's binary
# draws them from data/.
for run in "menu:--polls 0" "triang:--start-time 12:00:37 --key 0:3 --polls 200"; do
  name=${run%%:*}
  read -r -a args <<<"${run#*:}"
  "$installed" --backend headless -C "$data" "${args[@]}" --screenshot "$work/$name-installed.png" ||
    fail "$name: the installed program failed"
  "$LINEFIGS_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" "${args[@]}" \
    --screenshot "$work/$name-build.png" || fail "$name: the build tree's program failed"
  same_pixels "$work/$name-installed.png" "$work/$name-build.png" ||
    fail "$name: the installed program shows another picture"
done

# Started away from the data, it reads the data of its own install, not the
# one of the prefix the build was configured for, and says so in one line.
# Asked for a folder without data, it names its own in the hint.
mkdir -p "$work/away/empty"
(cd "$work/away" && "$installed" --backend headless --polls 10 2>"$work/found.err") ||
  fail "started away from the data: $(cat "$work/found.err")"
[ "$(cat "$work/found.err")" = "linefigs: no str4.DAT in this folder; reading the one that came with linefigs, $data/str4.DAT" ] ||
  fail "started away from the data, it did not say it reads $data/str4.DAT: $(cat "$work/found.err")"
set +e
(cd "$work/away" && "$installed" --backend headless -C empty --polls 10 2>"$work/missing.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "a missing str4.DAT gave status $status"
grep -qxF "linefigs: File not found at address 0004:0040 (no str4.DAT here; try -C $data)" \
  "$work/missing.err" || fail "no hint at the installed data folder: $(cat "$work/missing.err")"

# The installed program finds its modules: without a terminal or a display
# each backend loads and then says its platform is missing (status 2); one
# the build left out is said to be so.
for run in "terminal:cannot show the picture in this terminal" "window:cannot open a window"; do
  backend=${run%%:*}
  if ! built "$backend"; then
    option=LINEFIGS_$(tr a-z A-Z <<<"$backend")
    run="$backend:cannot load the $backend backend: linefigs-$backend.so: not found in .* (this linefigs was built without it: $option=OFF)"
  fi
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --backend "$backend" -C "$data" \
    </dev/null >"$work/$backend.out" 2>"$work/$backend.err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "--backend $backend without its platform gave status $status"
  grep -q "^linefigs: ${run#*:}" "$work/$backend.err" ||
    fail "--backend $backend: $(cat "$work/$backend.err")"
done

# A module that does not load, or is gone, is a backend that cannot be had,
# and the reason names it: the broken file's own, not a later folder's miss.
if built terminal; then
  module=$(find "$prefix" -path '*/linefigs/linefigs-terminal.so')
  for case in "broken:$module: not a shared library \\(no ELF header\\)" \
    "gone:linefigs-terminal\.so: not found in "; do
    name=${case%%:*}
    if [ "$name" = broken ]; then echo "not a module" >"$module"; else rm -f "$module"; fi
    set +e
    "$installed" --backend terminal -C "$data" </dev/null >/dev/null 2>"$work/$name.err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "a $name terminal module gave status $status"
    grep -Eq "^linefigs: cannot load the terminal backend: .*${case#*:}.*; try --backend headless\$" \
      "$work/$name.err" || fail "$name module: $(cat "$work/$name.err")"
  done
fi

# The installed mkdata makes the installed data again.
"$prefix/bin/linefigs-mkdata" circle --inner rose --k 2 --inner-scale 0.9 -o "$work/again.DAT"
cmp -s "$work/again.DAT" "$data/str4.DAT" || fail "linefigs-mkdata does not make the bundled file"

# Moved elsewhere, the install still uses its own window module: not a decoy
# from another build left where the install was, nor one on the library path,
# nor the build tree's.
if built window; then
  fakes=${LINEFIGS_FAKE_MODULES:?LINEFIGS_FAKE_MODULES names the folder of the fake modules}
  window_module=$(find "$prefix" -path '*/linefigs/linefigs-window.so')
  mv "$prefix" "$work/moved"
  mkdir -p "$(dirname "$window_module")" "$work/library-path"
  cp "$fakes/decoy.so" "$window_module"
  cp "$fakes/decoy.so" "$work/library-path/linefigs-window.so"
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH="$work/library-path" "$work/moved/bin/linefigs" \
    --backend window -C "$work/moved/share/linefigs" </dev/null >"$work/moved.out" 2>"$work/moved.err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "the moved install's window backend gave status $status"
  [ "$(cat "$work/moved.err")" = "linefigs: cannot open a window (is there a display?); in a terminal, try --backend terminal" ] ||
    fail "the moved install did not use its own window module: $(cat "$work/moved.err")"
fi
# A moved install reads its own data when none is where it starts.
[ -d "$work/moved" ] || mv "$prefix" "$work/moved"
(cd "$work/away" && "$work/moved/bin/linefigs" --backend headless --polls 10 2>"$work/moved-data.err") ||
  fail "the moved install started away from the data: $(cat "$work/moved-data.err")"
[ "$(cat "$work/moved-data.err")" = "linefigs: no str4.DAT in this folder; reading the one that came with linefigs, $work/moved/share/linefigs/str4.DAT" ] ||
  fail "the moved install did not read its own data: $(cat "$work/moved-data.err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install into a scratch prefix works"
