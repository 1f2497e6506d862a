#!/usr/bin/env bash
# Screenshots (--screenshot) and recordings (--record) that cannot be written:
# a full device, a file that outgrows the space it may take, a read-only
# folder, a folder where the file should go, a folder that is missing. Each
# ends with status 1 and one line on standard error naming the file and the
# system's reason once; no file, broken or partial, stands under the target's
# name afterwards, an older file of that name is untouched, nothing is left
# beside it, and a full device is still the device it was. Run as root, the
# read-only case runs the program as nobody, for whom the folder is one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin write_faults
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
need_tool stat coreutils

failures=0
fail() {
  echo "write_faults: FAILED: $*" >&2
  failures=$((failures + 1))
}

asUser=()
if ((EUID == 0)); then
  need_tool setpriv util-linux
  asUser=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  bin=$(program_for_nobody "$bin")
fi
cp "$src/data/str4.DAT" "$work/"
chmod 644 "$work/str4.DAT"

# run CASE OPTION TARGET [PREFIX...]: a short headless run asked to write TARGET.
run() {
  local name=$1 option=$2 target=$3
  shift 3
  set +e
  "$@" "$bin" --backend headless -C "$work" --start-time 12:00:37 --key 0:1 --polls 400 \
    "$option" "$target" >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.rc"
  set -e
}

# expect CASE TARGET REASON: status 1, and one line on stderr naming the
# target and the reason, the target once.
expect_failure() {
  local name=$1 target=$2 reason=$3 rc lines
  rc=$(cat "$work/$name.rc")
  [[ $rc == 1 ]] || fail "$name: exit status $rc, expected 1"
  lines=$(wc -l <"$work/$name.err")
  [[ $lines == 1 ]] || fail "$name: $lines lines on stderr, expected one: $(cat "$work/$name.err")"
  local expected="linefigs: cannot write $target: $reason"
  [[ $(head -n 1 "$work/$name.err") == "$expected" ]] ||
    fail "$name: stderr says '$(head -n 1 "$work/$name.err")', expected '$expected'"
}

# nothing_beside FOLDER KEEP...: FOLDER holds only the names KEEP (no temporary file left).
nothing_beside() {
  local folder=$1 left
  shift
  left=$(cd "$folder" && ls -A | grep -vxF -f <(printf '%s\n' "$@") || true)
  [[ -z $left ]] || fail "left in $folder: $left"
}

for kind in png gif; do
  option=--screenshot
  [[ $kind == gif ]] && option=--record

  # A full device: it stays a character device, nothing replaces it.
  if full_device "$work/full.$kind"; then
    run "full-$kind" "$option" "$work/full.$kind"
    expect_failure "full-$kind" "$work/full.$kind" "No space left on device"
    [[ -c $work/full.$kind ]] || fail "full-$kind: the full device is no longer a character device"
  fi

  # The disk fills while an older file of that name exists: a file limit of
  # 1 KiB makes every longer write fail, as a full disk would.
  folder="$work/filling-$kind"
  mkdir -p "$folder"
  echo "older $kind" >"$folder/picture.$kind"
  run "filling-$kind" "$option" "$folder/picture.$kind" bash -c 'ulimit -f 1; trap "" XFSZ; exec "$@"' limit
  expect_failure "filling-$kind" "$folder/picture.$kind" "File too large"
  [[ $(cat "$folder/picture.$kind") == "older $kind" ]] || fail "filling-$kind: the older file was changed"
  nothing_beside "$folder" "picture.$kind"

  # A read-only folder with an older file in it.
  folder="$work/readonly-$kind"
  mkdir -p "$folder"
  echo "older $kind" >"$folder/picture.$kind"
  chmod 555 "$folder"
  run "readonly-$kind" "$option" "$folder/picture.$kind" "${asUser[@]}"
  expect_failure "readonly-$kind" "$folder/picture.$kind" "Permission denied"
  [[ $(cat "$folder/picture.$kind") == "older $kind" ]] || fail "readonly-$kind: the older file was changed"
  chmod 755 "$folder"
  nothing_beside "$folder" "picture.$kind"

  # A folder where the file should go: it stays an empty folder.
  folder="$work/folder-$kind"
  mkdir -p "$folder/picture.$kind"
  run "folder-$kind" "$option" "$folder/picture.$kind"
  expect_failure "folder-$kind" "$folder/picture.$kind" "Is a directory"
  [[ -d $folder/picture.$kind ]] || fail "folder-$kind: the folder is gone"
  nothing_beside "$folder/picture.$kind"
  nothing_beside "$folder" "picture.$kind"

  # A folder that does not exist: nothing is made.
  run "missing-$kind" "$option" "$work/missing-$kind/picture.$kind"
  expect_failure "missing-$kind" "$work/missing-$kind/picture.$kind" "No such file or directory"
  [[ ! -e $work/missing-$kind ]] || fail "missing-$kind: the missing folder was made"

  # The control: the same run writes a whole file over an older one.
  folder="$work/writable-$kind"
  mkdir -p "$folder"
  echo "older $kind" >"$folder/picture.$kind"
  run "writable-$kind" "$option" "$folder/picture.$kind"
  [[ $(cat "$work/writable-$kind.rc") == 0 ]] ||
    fail "writable-$kind: status $(cat "$work/writable-$kind.rc"): $(cat "$work/writable-$kind.err")"
  magic=$(head -c 4 "$folder/picture.$kind" | od -An -c | tr -d ' ')
  case $kind in
    png) [[ $magic == '211PNG' ]] || fail "writable-png: not a PNG ($magic)" ;;
    gif) [[ $magic == 'GIF8' ]] || fail "writable-gif: not a GIF ($magic)" ;;
  esac
  nothing_beside "$folder" "picture.$kind"
done

# The coordinate-file generator writes its output the same way: a disk that
# fills keeps the older file, and nothing is left beside it.
mkdata=${LINEFIGS_MKDATA:?LINEFIGS_MKDATA names linefigs-mkdata}
folder="$work/mkdata"
mkdir -p "$folder"
echo "older data" >"$folder/str4.DAT"
set +e
bash -c 'ulimit -f 1; trap "" XFSZ; exec "$@"' limit "$mkdata" -o "$folder/str4.DAT" \
  2>"$work/mkdata.err"
rc=$?
set -e
[[ $rc == 1 ]] || fail "mkdata: exit status $rc, expected 1"
expected="linefigs-mkdata: cannot write $folder/str4.DAT: File too large"
[[ $(cat "$work/mkdata.err") == "$expected" ]] ||
  fail "mkdata: stderr says '$(cat "$work/mkdata.err")', expected '$expected'"
[[ $(cat "$folder/str4.DAT") == "older data" ]] || fail "mkdata: the older file was changed"
nothing_beside "$folder" str4.DAT
"$mkdata" -o "$folder/str4.DAT" || fail "mkdata: the control run failed"
[[ $(wc -l <"$folder/str4.DAT") == 360 ]] || fail "mkdata: the control run wrote no 360 records"
nothing_beside "$folder" str4.DAT

if ((failures > 0)); then
  echo "write_faults: $failures checks failed" >&2
  exit 1
fi
echo "write_faults: all write faults reported, no file broken or lost"
