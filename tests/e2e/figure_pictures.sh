#!/usr/bin/env bash
# Figure N is one command: a headless run of --kind K (and --figure N) without
# --polls stops by itself once the figure is drawn whole, or, recording, once
# it is drawn, held and erased, and ends with status 0. Its pictures say what
# they show, read back with ImageMagick (PNG text), xmllint (SVG) and
# gifsicle (GIF comment), and the command line each stores draws it again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin figure_pictures
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data
need_tool identify imagemagick
need_tool compare imagemagick
need_tool xmllint libxml2-utils
need_tool gifsicle gifsicle
failures=0
fail() {
  echo "figure_pictures: FAILED: $*" >&2
  failures=$((failures + 1))
}
headless() { env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --backend headless "$@"; }
# The stored command line run again in a folder of its own, as a user would
# paste it (the bundled data is found beside the program).
again() {
  local folder=$1 command=$2
  mkdir -p "$folder"
  [[ $command == "linefigs --backend headless "* ]] || { fail "stored command: $command"; return 1; }
  # shellcheck disable=SC2086 # the stored words, split as a shell would
  (cd "$folder" && eval "headless ${command#linefigs --backend headless }") ||
    fail "the stored command failed: $command"
}

# kind | figure (empty: --kind alone) | the watched run's poll count for the figure drawn whole
for entry in "1||362" "3||362" "2|4|$((1 + 1522 * 3 + 361))" "3|1000000|"; do
  IFS='|' read -r kind figure watched <<<"$entry"
  name="kind$kind-figure${figure:-1}"
  mkdir -p "$work/$name"
  args=(--start-time 12:00:37 --kind "$kind" ${figure:+--figure "$figure"})
  status=0
  (cd "$work/$name" && headless -C "$data" "${args[@]}" --screenshot shot.png --svg shot.svg) ||
    status=$?
  ((status == 0)) || { fail "$name: status $status"; continue; }
  if [[ -n $watched ]]; then
    headless -C "$data" --start-time 12:00:37 --key "0:$kind" --polls "$watched" \
      --screenshot "$work/$name/watched.png"
    same_pixels "$work/$name/shot.png" "$work/$name/watched.png" ||
      fail "$name: the picture is not the figure drawn whole (poll $watched of a watched run)"
  fi
  # What the PNG says of itself.
  title=$(identify -format '%[Title]' "$work/$name/shot.png")
  command=$(identify -format '%[Command line]' "$work/$name/shot.png")
  kind_name=$(case $kind in 1) echo Line ;; 2) echo Angle ;; 3) echo TriAng ;; esac)
  [[ $title == "linefigs: $kind_name figure ${figure:-1}" ]] || fail "$name: PNG title '$title'"
  [[ $(identify -format '%[Software]' "$work/$name/shot.png") == "linefigs "* ]] ||
    fail "$name: PNG without Software"
  [[ $(identify -format '%[Description]' "$work/$name/shot.png") == *"Data: bundled."* ]] ||
    fail "$name: PNG description does not name the data"
  again "$work/$name/png-again" "$command" &&
    { cmp -s "$work/$name/png-again/shot.png" "$work/$name/shot.png" ||
      fail "$name: '$command' wrote another PNG"; }
  # And the SVG.
  xmllint --noout "$work/$name/shot.svg" || fail "$name: the SVG is not well formed"
  svg_title=$(xmllint --xpath 'string(/*[local-name()="svg"]/*[local-name()="title"])' "$work/$name/shot.svg")
  [[ $svg_title == "$title" ]] || fail "$name: SVG title '$svg_title'"
  meta() {
    xmllint --xpath "string(//*[local-name()='figure' and namespace-uri()='urn:x-linefigs:figure']/@$1)" \
      "$work/$name/shot.svg"
  }
  [[ $(meta kind) == "$kind" && $(meta figure) == "${figure:-1}" && $(meta start-time) == 12:00:37 &&
     $(meta polls-in) == 360 && $(meta data) == bundled ]] ||
    fail "$name: SVG metadata kind=$(meta kind) figure=$(meta figure) start-time=$(meta start-time) polls-in=$(meta polls-in) data=$(meta data)"
  again "$work/$name/svg-again" "$(meta command)" &&
    { cmp -s "$work/$name/svg-again/shot.svg" "$work/$name/shot.svg" ||
      fail "$name: '$(meta command)' wrote another SVG"; }
done

# A recording without --polls is one whole cycle of the figure: the same
# frames a watched run to the last poll of the figure's closing pause
# records, and a comment that names the figure and the command that records
# it again.
mkdir -p "$work/record"
(cd "$work/record" && headless -C "$data" --start-time 12:00:37 --kind 3 \
  --record first.gif --record-every 6) || fail "the recording of TriAng figure 1 failed"
headless -C "$data" --start-time 12:00:37 --key 0:3 --polls 1522 \
  --record "$work/record/watched.gif" --record-every 6
gifsicle --no-comments "$work/record/first.gif" -o "$work/record/first-plain.gif"
gifsicle --no-comments "$work/record/watched.gif" -o "$work/record/watched-plain.gif"
cmp -s "$work/record/first-plain.gif" "$work/record/watched-plain.gif" ||
  fail "the recording without --polls is not one whole cycle of the figure"
(cd "$work/record" && headless -C "$data" --start-time 12:00:37 --kind 3 --figure 2 \
  --record cycle.gif --record-every 6) || fail "the recording of TriAng figure 2 failed"
# Recording and a picture at once: the recording runs the whole cycle, the
# picture shows the figure drawn whole, not the erased screen of the end.
(cd "$work/record" && headless -C "$data" --start-time 12:00:37 --kind 3 \
  --record both.gif --record-every 6 --screenshot both.png --svg both.svg) ||
  fail "a recording with a screenshot failed"
same_pixels "$work/record/both.png" "$work/kind3-figure1/shot.png" ||
  fail "the screenshot beside a recording is not the figure drawn whole"
same_lines "$work/record/both.svg" "$work/kind3-figure1/shot.svg" ||
  fail "the SVG beside a recording is not the figure drawn whole"
gifsicle --no-comments "$work/record/both.gif" -o "$work/record/both-plain.gif"
cmp -s "$work/record/both-plain.gif" "$work/record/first-plain.gif" ||
  fail "a recording with a screenshot is not the whole cycle"

comment=$(gifsicle --info "$work/record/cycle.gif" | sed -n 's/^ *end comment //p')
[[ $comment == 'linefigs: TriAng figure 2\n'* ]] || fail "GIF comment: $comment"
record_command=$(printf '%b' "$comment" | sed -n 's/^Drawn again by: //p')
again "$work/record/again" "$record_command" &&
  { cmp -s "$work/record/again/cycle.gif" "$work/record/cycle.gif" ||
    fail "'$record_command' recorded another GIF"; }

# A picture of any run, menu trips and freezes included, names the figure of
# the plain run it shows and the poll into it; that command draws it again.
for entry in "trip|--key 0:1 --key 1600:esc --key 1601:3 --polls 2400" \
  "freeze|--key 0:3 --key 100:space --key 150:space --polls 400" \
  "wait|--key 0:2 --key 1500:esc --key 1501:1 --polls 3500"; do
  IFS='|' read -r name keys <<<"$entry"
  read -r -a words <<<"$keys"
  mkdir -p "$work/$name"
  (cd "$work/$name" && headless -C "$data" --start-time 12:00:37 "${words[@]}" --screenshot shot.png) ||
    fail "$name: the run failed"
  command=$(identify -format '%[Command line]' "$work/$name/shot.png")
  [[ $command == *" --figure "* ]] || { fail "$name: the command is '$command'"; continue; }
  again "$work/$name/again" "$command" &&
    { cmp -s "$work/$name/again/shot.png" "$work/$name/shot.png" ||
      fail "$name: '$command' wrote another PNG"; }
done

# The menu is no figure: its picture names none.
headless -C "$data" --start-time 12:00:37 --key 0:1 --key 100:esc --polls 120 \
  --screenshot "$work/menu-shot.png"
[[ -z $(identify -format '%[Title]%[Command line]' "$work/menu-shot.png") ]] ||
  fail "a picture of the menu names a figure"

# Own data is named, by its name and digest, and the command takes it back.
mkdir -p "$work/own"
awk 'BEGIN { for (i = 0; i < 360; i++)
               printf "%d,%d,%d,%d\r\n", 40 + i % 240, 20 + (i * 7) % 280, 10 + i % 180, 5 + (i * 3) % 190 }' \
  >"$work/own/heart.dat"
(cd "$work/own" && headless --data heart.dat --start-time 12:00:05 --kind 1 --screenshot own.png) ||
  fail "a run of own data failed"
digest=$(sha256sum "$work/own/heart.dat" | cut -d' ' -f1)
[[ $(identify -format '%[Description]' "$work/own/own.png") == *"Data: heart.dat, SHA-256 $digest."* ]] ||
  fail "own data: $(identify -format '%[Description]' "$work/own/own.png")"
own_command=$(identify -format '%[Command line]' "$work/own/own.png")
[[ $own_command == *"--data heart.dat"* ]] || fail "own data: the command is '$own_command'"
mkdir -p "$work/own/again" && cp "$work/own/heart.dat" "$work/own/again/"
again "$work/own/again" "$own_command" &&
  { cmp -s "$work/own/again/own.png" "$work/own/own.png" || fail "'$own_command' wrote another PNG"; }

# Runs that cannot end by themselves say what to add, with status 2.
status=0
headless -C "$data" --screenshot "$work/menu.png" 2>"$work/menu.err" || status=$?
((status == 2)) && grep -q -- '--kind 1, 2 or 3' "$work/menu.err" ||
  fail "a run left at the menu: status $status, $(cat "$work/menu.err")"

if ((failures)); then
  echo "figure_pictures: $failures check(s) failed" >&2
  exit 1
fi
echo "figure_pictures: figures drawn whole and cycles recorded by one command; their pictures name them and draw them again"
