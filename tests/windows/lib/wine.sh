# What the Windows scripts share, on top of the end-to-end fixtures: the wine
# prefix the stage made (scripts/test-windows), checked before use. Sourced.
# shellcheck source=../../e2e/lib/fixtures.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib/fixtures.sh"

# The stage's prefix answers: a Windows program of ours starts there and its
# exit status comes back.
need_wine() {
  need_tool wine wine
  [[ -x /usr/lib/wine/wine64 ]] || fixture_broken "wine64" "not installed; the package wine64 runs 64-bit programs (scripts/install-deps installs it)"
  [[ -n ${WINEPREFIX:-} && -f $WINEPREFIX/system.reg ]] ||
    fixture_broken "wine prefix" "WINEPREFIX (${WINEPREFIX:-unset}) is no prefix made by wineboot;" \
      "run the Windows tests through scripts/test-windows"
  [[ -x ${LINEFIGS_EXE:-} ]] || fixture_broken "linefigs.exe" "LINEFIGS_EXE (${LINEFIGS_EXE:-unset}) is not there"
  export WINEDEBUG=${WINEDEBUG:--all}
  local status=0
  wine "$LINEFIGS_EXE" --version >"$work/wine-check.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fixture_broken "wine" "linefigs.exe --version ended with status $status" \
    "$work/wine-check.log"
}

need_native() {
  [[ -x ${LINEFIGS_NATIVE_BIN:-} ]] ||
    fixture_broken "the Linux build's linefigs" "LINEFIGS_NATIVE_BIN (${LINEFIGS_NATIVE_BIN:-unset}) is not there"
}
