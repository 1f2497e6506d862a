#!/usr/bin/env bash
# What a headless run does with the name it is to write a picture under: the
# coordinate file it reads (by that name, through a symbolic or a hard link)
# is refused with one line and status 2 and stays as it was; a link, live or
# dangling, is written through to the file it names and stays a link; a FIFO
# is written as a stream to whoever reads it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin output_names
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
need_tool mkfifo coreutils
need_tool timeout coreutils

failures=0
fail() {
  echo "output_names: FAILED: $*" >&2
  failures=$((failures + 1))
}

# Each case has a folder of its own holding the data as str4.DAT and as coords.png.
setup() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp "$src/data/str4.DAT" "$dir/str4.DAT"
  cp "$src/data/str4.DAT" "$dir/coords.png"
  echo "$dir"
}

# run CASE ARGS...: a short headless run in the case's folder; status in $rc.
run() {
  local name=$1
  shift
  rc=0
  (cd "$work/$name" && timeout 60 "$bin" --backend headless --start-time 12:00:37 --key 0:1 \
    --polls 400 "$@") </dev/null >"$work/$name.out" 2>"$work/$name.err" || rc=$?
}

# refused CASE OUTPUT-OPTION NAME DATA-FILE: status 2, one line naming the
# output, and the data file as it was.
refused() {
  local name=$1 option=$2 output=$3 data=$4 said
  [[ $rc == 2 ]] || fail "$name: status $rc, expected 2: $(cat "$work/$name.err")"
  said=$(cat "$work/$name.err")
  [[ $said == "linefigs: $option $work/$name/$output is the coordinate file this run reads; name another file" ]] ||
    fail "$name: said '$said'"
  cmp -s "$work/$name/$data" "$src/data/str4.DAT" || fail "$name: the data file $data was changed"
}

is_png() { [[ $(head -c 4 "$1" | od -An -c | tr -d ' ') == '211PNG' ]]; }
is_gif() { [[ $(head -c 4 "$1") == GIF8 ]]; }

# case | how the output name is made in the case's folder | arguments | outcome
# outcome: "refused OPTION NAME DATA" or "written NAME LINKED-FILE KIND"
cases=(
  "same-name||--data coords.png --screenshot coords.png|refused --screenshot coords.png coords.png"
  "symlink|ln -s coords.png link.png|--data coords.png --screenshot link.png|refused --screenshot link.png coords.png"
  "symlink-chain|ln -s coords.png a.png && ln -s a.png b.png|--data b.png --screenshot coords.png|refused --screenshot coords.png coords.png"
  "hard-link|ln coords.png hard.png|--data coords.png --screenshot hard.png|refused --screenshot hard.png coords.png"
  "str4-by-link|ln -s str4.DAT shot.gif|--record shot.gif|refused --record shot.gif str4.DAT"
  "svg-by-link|ln -s STR4.DAT.svg fig.svg && mv str4.DAT STR4.DAT.svg && ln -s STR4.DAT.svg str4.DAT|--svg fig.svg|refused --svg fig.svg STR4.DAT.svg"
  "other-file||--data coords.png --screenshot other.png|written other.png other.png png"
  "live-link|echo old >old.png && ln -s old.png live.png|--screenshot live.png|written live.png old.png png"
  "dangling-link|mkdir pictures && ln -s pictures/new.gif dangling.gif|--record dangling.gif|written dangling.gif pictures/new.gif gif"
  "dangling-chain|ln -s next.png first.png && ln -s ../last.png next.png|--screenshot first.png|written first.png ../last.png png"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name make arguments outcome <<<"$entry"
  dir=$(setup "$name")
  if [[ -n $make ]]; then (cd "$dir" && eval "$make"); fi
  read -r -a args <<<"$arguments"
  run "$name" "${args[@]}"
  read -r -a expect <<<"$outcome"
  case ${expect[0]} in
    refused) refused "$name" "${expect[1]}" "${expect[2]}" "${expect[3]}" ;;
    written)
      output=${expect[1]} file=$dir/${expect[2]} kind=${expect[3]}
      [[ $rc == 0 ]] || fail "$name: status $rc: $(cat "$work/$name.err")"
      if [[ $output != "${expect[2]}" ]]; then
        [[ -L $dir/$output ]] || fail "$name: $output is no longer a link"
      fi
      [[ -f $file ]] || fail "$name: ${expect[2]} was not written"
      "is_$kind" "$file" || fail "$name: ${expect[2]} is not a $kind"
      left=$(cd "$(dirname "$file")" && ls -A | grep partial || true)
      [[ -z $left ]] || fail "$name: left beside the file: $left"
      ;;
  esac
done

# A FIFO with a reader: the picture goes to it as a stream, the FIFO stays.
for kind in png gif; do
  name=fifo-$kind
  dir=$(setup "$name")
  mkfifo "$dir/stream.$kind"
  timeout 60 cat "$dir/stream.$kind" >"$work/$name-read.$kind" &
  reader=$!
  option=--screenshot
  [[ $kind == gif ]] && option=--record
  run "$name" "$option" stream.$kind
  wait "$reader" || fail "$name: the reader failed"
  [[ $rc == 0 ]] || fail "$name: status $rc: $(cat "$work/$name.err")"
  [[ -p $dir/stream.$kind ]] || fail "$name: the FIFO was replaced"
  "is_$kind" "$work/$name-read.$kind" || fail "$name: the reader got no $kind"
done

if ((failures > 0)); then
  echo "output_names: $failures checks failed" >&2
  exit 1
fi
echo "output_names: ${#cases[@]} output names written or refused as they should be"
