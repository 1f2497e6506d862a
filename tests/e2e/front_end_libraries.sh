#!/usr/bin/env bash
# The program never links SDL2, X11 or chafa itself, not even through another
# library: they come with the window and terminal modules alone. Each module
# the build made sits beside the program and links its libraries; a front end
# the build left out has no module, and asking for it is a backend that
# cannot be had, said to be left out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin front_end_libraries
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
front_ends=" ${LINEFIGS_FRONT_ENDS?LINEFIGS_FRONT_ENDS names the front ends this build has} "
build_dir=$(dirname "$bin")
need_tool ldd libc-bin
need_tool readelf binutils

failures=0
fail() {
  echo "front_end_libraries: FAILED: $*" >&2
  failures=$((failures + 1))
}

# What a file needs, itself (readelf) and with all it pulls in (ldd).
libraries_of() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
  ldd "$1" | awk '{print $1}'
}
libraries_of "$bin" >"$work/program.libs"
[ -s "$work/program.libs" ] || fail "no libraries found for $bin"
for library in libSDL2 libX11 libchafa; do
  if grep -q "^$library" "$work/program.libs"; then
    fail "the program links $library: $(grep "^$library" "$work/program.libs" | sort -u | tr '\n' ' ')"
  fi
done

# Each front end: its option, and the libraries its module must link.
for entry in "window:LINEFIGS_WINDOW:libSDL2 libX11" "terminal:LINEFIGS_TERMINAL:libchafa"; do
  IFS=: read -r front_end option libraries <<<"$entry"
  module="$build_dir/linefigs-$front_end.so"
  if [[ $front_ends == *" $front_end "* ]]; then
    if [ ! -f "$module" ]; then
      fail "the build has the $front_end but no $module"
      continue
    fi
    libraries_of "$module" >"$work/$front_end.libs"
    for library in $libraries; do
      grep -q "^$library" "$work/$front_end.libs" || fail "linefigs-$front_end.so does not link $library"
    done
  else
    [ ! -e "$module" ] || fail "the build leaves the $front_end out, yet $module is there"
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend "$front_end" -C "${LINEFIGS_SOURCE_DIR:?}/data" \
      </dev/null >/dev/null 2>"$work/$front_end.err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "--backend $front_end in a build without it gave status $status"
    expected="linefigs: cannot load the $front_end backend: linefigs-$front_end.so: not found in $build_dir (this linefigs was built without it: $option=OFF); try "
    [[ $(cat "$work/$front_end.err") == "$expected"* ]] ||
      fail "--backend $front_end in a build without it: $(cat "$work/$front_end.err")"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the program links no front end's libraries; the modules built are there and link theirs"
