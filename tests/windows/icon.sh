#!/usr/bin/env bash
# linefigs.exe and linefigs.scr carry the program's icon as Explorer and the
# screensaver page read it: icon group 1, with the sizes Windows shows, each
# the picture the launcher's icon is made of, scaled by linefigs-icon: the
# first TriAng figure of a headless run.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-icon
for program in "$LINEFIGS_EXE" "$LINEFIGS_SCR"; do
  step "$(basename "$program"): icon group 1, the program's icon at each size"
  carries_icon "$program" 1
done
echo "windows-icon: both programs carry the icon at 16, 24, 32, 48, 64 and 256 pixels"
