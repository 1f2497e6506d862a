#!/usr/bin/env bash
# The module stamp covers every header of the program a module is compiled
# with: host/modules/module_interface.txt names them, and each module source,
# compiled as the build compiles it but for its dependencies alone, includes
# no other header of the program. First the check itself, on a small tree with
# a header planted two includes deep that the list misses; then the build's
# own modules.
set -euo pipefail
root=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
build=${LINEFIGS_BINARY_DIR:?LINEFIGS_BINARY_DIR names the build tree}
checker=$root/tests/static/module_interface.cmake
work=$(mktemp -d "${TMPDIR:-/tmp}/linefigs-module_interface.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "module_interface: FAILED: $*" >&2
  status=1
}
check() {
  cmake -DSOURCE_DIR="$1" -DCOMPILE_COMMANDS="$2" -DMODULE_SOURCES="$3" -DINTERFACE="$4" \
    -DINTERFACE_NAME="$5" -P "$checker"
}

# The planted tree: a module source includes its own header and a listed
# one, which includes a header nobody listed.
tree=$work/tree
mkdir -p "$tree/app/deep" "$tree/host/window"
printf '#pragma once\n#include "app/deep/planted.h"\n' >"$tree/app/shared.h"
printf '#pragma once\nint planted();\n' >"$tree/app/deep/planted.h"
printf '#pragma once\nint own();\n' >"$tree/host/window/own.h"
printf '#include "host/window/own.h"\n#include "app/shared.h"\nint own() { return planted(); }\n' \
  >"$tree/host/window/window.cpp"
cat >"$work/compile_commands.json" <<EOF
[
{
  "directory": "$work",
  "command": "${CXX:-c++} -I$tree -std=c++20 -o window.o -c $tree/host/window/window.cpp",
  "file": "$tree/host/window/window.cpp"
}
]
EOF
echo "host/window $tree/host/window/window.cpp" >"$work/module_sources.txt"
printf '# the interface\napp/shared.h\n' >"$work/interface.txt"
if check "$tree" "$work/compile_commands.json" "$work/module_sources.txt" "$work/interface.txt" \
  interface.txt >"$work/planted.log" 2>&1; then
  fail "a header included through a listed one, and not listed itself, went unseen"
fi
grep -q 'app/deep/planted.h (included by host/window/window.cpp)' "$work/planted.log" ||
  fail "the planted header is not named: $(cat "$work/planted.log")"
if grep -qE 'app/shared.h \(|host/window/own.h' "$work/planted.log"; then
  fail "a listed header or the module's own is named: $(cat "$work/planted.log")"
fi
[ ! -e "$work/window.o" ] || fail "the check wrote the object file"
echo app/deep/planted.h >>"$work/interface.txt"
check "$tree" "$work/compile_commands.json" "$work/module_sources.txt" "$work/interface.txt" \
  interface.txt >"$work/listed.log" 2>&1 ||
  fail "with the planted header listed the check still fails: $(cat "$work/listed.log")"

# The build's own modules.
check "$root" "$build/compile_commands.json" "$build/module_sources.txt" \
  "$root/host/modules/module_interface.txt" host/modules/module_interface.txt >"$work/build.log" 2>&1 ||
  fail "$(cat "$work/build.log")"

[ "$status" -eq 0 ] && grep -h 'module sources' "$work/build.log"
exit "$status"
