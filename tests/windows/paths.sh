#!/usr/bin/env bash
# linefigs.exe with the paths a Windows user types: -C and --data with
# Windows paths and names in other scripts, pictures written under such
# names and over an older picture of the same name, and the messages about
# a missing data file or a picture that cannot be written naming the path
# as it was typed, single backslashes and all.
set -euo pipefail
source "$(dirname "$0")/lib/wine.sh"
fixtures_begin windows-paths
need_wine
need_native
need_tool convert imagemagick
folder="$work/Données фигуры"
mkdir -p "$folder"
cp "$LINEFIGS_SOURCE_DIR/data/str4.DAT" "$folder/str4.DAT"
cp "$LINEFIGS_SOURCE_DIR/data/str4.DAT" "$folder/линии.dat"
win=$(windows_path "$folder")
args=(--backend headless --kind 3 --start-time 10:10:10 --polls 1500)
"$LINEFIGS_NATIVE_BIN" -C "$LINEFIGS_SOURCE_DIR/data" "${args[@]}" --screenshot "$work/linux.png" \
  >/dev/null 2>&1 || fail "the Linux build failed"
run() {  # run ARGS...: linefigs.exe from $work; sets $s, output in $work/app.err
  s=0
  (cd "$work" && wine "$LINEFIGS_EXE" "$@" >"$work/app.out" 2>"$work/app.err") || s=$?
}

step "-C into a folder named in two scripts, the picture under a name in a third"
run -C "$win" "${args[@]}" --screenshot "$win\\картинка.png"
[[ $s -eq 0 ]] || fail "the run ended with status $s"
same_picture "$work/linux.png" "$folder/картинка.png" || fail "-C's picture is not the Linux build's"

step "--data names the file, and a second picture replaces the first whole"
touch -d '2000-01-01' "$folder/картинка.png"
run --data "$win\\линии.dat" "${args[@]}" --screenshot "$win\\картинка.png"
[[ $s -eq 0 ]] || fail "the run with --data ended with status $s"
same_picture "$work/linux.png" "$folder/картинка.png" || fail "--data's picture is not the Linux build's"
[[ $(stat -c %Y "$folder/картинка.png") -gt $(date -d '2000-01-02' +%s) ]] ||
  fail "the older picture was not replaced"
leftover=$(find "$folder" -name '*.partial-*')
[[ -z $leftover ]] || fail "a partial file was left: $leftover"

step "a missing data file is named as it was typed"
run --data "$win\\нет.dat" "${args[@]}"
[[ $s -eq 1 ]] || fail "a missing --data file ended with status $s, not 1"
grep -qF "($win\\нет.dat)" "$work/app.err" || fail "the message does not name $win\\нет.dat"

step "a picture that cannot be written is named as it was typed"
run -C "$win" "${args[@]}" --screenshot "$win\\no folder\\x.png"
[[ $s -ne 0 ]] || fail "a picture into a missing folder was reported as written"
grep -qF "cannot write $win\\no folder\\x.png: " "$work/app.err" ||
  fail "the message does not name $win\\no folder\\x.png with single backslashes"
step "passed"
