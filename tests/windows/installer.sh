#!/usr/bin/env bash
# The Windows zip and installer (scripts/windows-package): the zip holds the
# two programs, the data, the licence and the README; the installer installs
# silently into the stage's prefix (files, the Start menu entry, the entry of
# installed programs with the program's icon, which the installer shows
# too), the installed linefigs.exe finds its data beside it
# and draws what the Linux build draws, and the uninstaller removes all of
# it silently.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-installer
need_wine
need_native
need_tool unzip unzip
need_tool convert imagemagick
build=${LINEFIGS_WINDOWS_BUILD:?LINEFIGS_WINDOWS_BUILD names the Windows build}

step "the package is made"
files=$("$LINEFIGS_SOURCE_DIR/scripts/windows-package" "$build" "$work/package") ||
  fail "scripts/windows-package failed"
zip=$(sed -n 1p <<<"$files")
setup=$(sed -n 2p <<<"$files")
[[ -f $zip && -f $setup ]] || fail "scripts/windows-package named no zip and installer ($files)"
listed=$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | LC_ALL=C sort | paste -sd' ')
[[ $listed == "LICENSE.txt README.txt data/str4.DAT linefigs.exe linefigs.scr" ]] ||
  fail "the zip holds \"$listed\""
# NSIS puts the installer's own icon in its group 103.
carries_icon "$setup" 103

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\linefigs'
# NSIS takes /D= to the end of the command line, which wine quotes when it
# holds a space: a folder without one.
folder='C:\linefigs-test'
unix=$(winepath -u "$folder" 2>/dev/null)
on_exit "wine reg delete '$key' /f >/dev/null 2>&1; rm -rf '$unix'"

step "a silent install into $folder"
status=0
wine "$setup" /S "/D=$folder" >"$work/setup.log" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the silent install ended with status $status"
for file in linefigs.exe linefigs.scr LICENSE.txt README.txt uninstall.exe data/str4.DAT; do
  [[ -f $unix/$file ]] || fail "the install has no $file"
done
cmp -s "$unix/data/str4.DAT" "$LINEFIGS_SOURCE_DIR/data/str4.DAT" || fail "the installed str4.DAT differs"
wine reg query "$key" /v DisplayVersion >"$work/reg.log" 2>&1 ||
  fail "the installer left no entry among the installed programs"
# The entry shows the program's icon.
wine reg query "$key" /v DisplayIcon >"$work/reg.log" 2>&1 ||
  fail "the entry among the installed programs names no icon"
grep -qiF "$folder\linefigs.exe,0" "$work/reg.log" ||
  fail "the entry's icon is not the installed linefigs.exe's: $(tr -d '\r' <"$work/reg.log")"
menu=$(find "$WINEPREFIX/drive_c" -iname 'linefigs.lnk' | head -n1)
[[ -n $menu ]] || fail "the installer made no Start menu entry"

step "the installed program reads the data beside it and draws as the Linux build does"
mkdir -p "$work/elsewhere"
args=(--backend headless --kind 2 --start-time 08:15:00 --polls 2000)
(cd "$work/elsewhere" && wine "$unix/linefigs.exe" "${args[@]}" \
  --screenshot "$(windows_path "$work")\\installed.png" >"$work/installed.log" 2>&1) ||
  fail "the installed linefigs.exe failed: $(cat "$work/installed.log")"
grep -q 'reading the one that came with linefigs' "$work/installed.log" ||
  fail "the installed program did not say it read the data beside it: $(cat "$work/installed.log")"
"$LINEFIGS_NATIVE_BIN" -C "$LINEFIGS_SOURCE_DIR/data" "${args[@]}" --screenshot "$work/linux.png" \
  >/dev/null 2>&1 || fail "the Linux build failed"
# The pictures name their data files, which lie apart: what they show is compared.
same_picture "$work/linux.png" "$work/installed.png" || fail "the installed program drew another picture"

step "a silent uninstall removes it all"
status=0
wine "$unix/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "the silent uninstall ended with status $status"
# The uninstaller runs on from a copy of itself, so its end is awaited.
gone() { [[ ! -e $unix ]] && [[ -z $(find "$WINEPREFIX/drive_c" -iname 'linefigs.lnk' | head -n1) ]]; }
waitFor 60 gone || fail "after the uninstall there is still: $(find "$unix" 2>/dev/null | paste -sd' ')"
if wine reg query "$key" >/dev/null 2>&1; then fail "the entry among the installed programs stayed"; fi
step "passed"
