#!/usr/bin/env bash
# A str4.DAT that is there but may not be read says so in plain words, not
# that the file is missing (nor that -C would help); one named by --data too.
# Run as root, the program runs as nobody, for whom the file is unreadable.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin data_unreadable
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}

failures=0
fail() {
  echo "data_unreadable: FAILED: $*" >&2
  failures=$((failures + 1))
}

asUser=()
if ((EUID == 0)); then
  need_tool setpriv util-linux
  asUser=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
bin=$(program_for_nobody "$bin")
folder=$work/data
mkdir -m 755 "$folder"
cp "$src/data/str4.DAT" "$folder/str4.DAT"
cp "$src/data/str4.DAT" "$folder/other.txt"
chmod 000 "$folder/str4.DAT" "$folder/other.txt"

# arguments | the lines on standard error
cases=(
  "-C $folder|linefigs: File not found at address 0004:0040 (str4.DAT)
linefigs: str4.DAT is there, but this user may not read it (no permission)"
  "--data $folder/other.txt|linefigs: File not found at address 0004:0040 ($folder/other.txt)
linefigs: $folder/other.txt is there, but this user may not read it (no permission)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r -d '' arguments expected <<<"$entry" || true
  expected=${expected%$'\n'}
  read -r -a args <<<"$arguments"
  status=0
  "${asUser[@]}" "$bin" --backend headless --polls 10 "${args[@]}" </dev/null >/dev/null \
    2>"$work/err" || status=$?
  [[ $status == 1 ]] || fail "$arguments: status $status, not 1"
  [[ $(cat "$work/err") == "$expected" ]] || fail "$arguments: said '$(cat "$work/err")'"
done

if ((failures > 0)); then
  echo "data_unreadable: $failures checks failed" >&2
  exit 1
fi
echo "data_unreadable: an unreadable data file is told as one"
