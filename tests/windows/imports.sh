#!/usr/bin/env bash
# linefigs.exe is one file: it imports only DLLs every Windows has, never a
# runtime (libstdc++, libgcc, libwinpthread, zlib, libpng) that would have
# to be copied beside it.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-imports
need_tool x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
[[ -f ${LINEFIGS_EXE:-} ]] || fixture_broken "linefigs.exe" "LINEFIGS_EXE (${LINEFIGS_EXE:-unset}) is not there"
system_dlls=' kernel32.dll user32.dll gdi32.dll shell32.dll msvcrt.dll advapi32.dll comctl32.dll ole32.dll '
status=0
for exe in "$LINEFIGS_EXE" "$(dirname "$LINEFIGS_EXE")"/*.scr; do
  [[ -f $exe ]] || continue
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [[ -n $imports ]] || { echo "$(basename "$exe"): objdump lists no import at all" >&2; status=1; }
  for dll in $imports; do
    [[ $system_dlls == *" $dll "* ]] && continue
    echo "$(basename "$exe") imports $dll, which is not part of Windows" >&2
    status=1
  done
  echo "windows-imports: $(basename "$exe") imports $(echo $imports)"
done
exit $status
