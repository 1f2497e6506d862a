#!/usr/bin/env bash
# What both programs say about a bad command line or a file they cannot
# write, through the real binaries: one line in our own words on standard
# error, nothing on standard output, and the status the man pages give.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin cli_messages
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
mkdata=${LINEFIGS_MKDATA:?LINEFIGS_MKDATA names linefigs-mkdata}
data=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}/data
missing=$work/no-such-folder
: >"$work/err.none"
failures=0
fail() {
  echo "cli_messages: FAILED: $*" >&2
  failures=$((failures + 1))
}

# program | arguments | status | the first line on standard error, exactly
cases=(
  "linefigs|--record-every 0|2|linefigs: --record-every: expected a whole number of 1 or more, got '0'"
  "linefigs|--scale 17|2|linefigs: --scale: expected a whole number from 1 to 16, got '17'"
  "linefigs|--bogus|2|linefigs: unknown option '--bogus'"
  "linefigs|stray|2|linefigs: unexpected argument 'stray': linefigs takes options only"
  "linefigs|--speed|2|linefigs: --speed needs a value (X|max)"
  "linefigs|--backend window --key 0:1|2|linefigs: --key is for headless runs only; add --backend headless"
  "linefigs|--backend terminal --polls 5|2|linefigs: --polls is for headless runs only; add --backend headless"
  "linefigs|--screenshot shot.png|2|linefigs: --screenshot is for headless runs only; add --backend headless"
  "linefigs|--backend headless -C $data --polls 0 --screenshot $missing/shot.png|1|linefigs: cannot write $missing/shot.png: No such file or directory"
  "linefigs|--backend headless -C $data --polls 10 --record $missing/run.gif|1|linefigs: cannot write $missing/run.gif: No such file or directory"
  "linefigs|--backend headless --screenshot tri.jpg|2|linefigs: --screenshot: expected a file name ending in .png, got 'tri.jpg'"
  "linefigs|--record x.png|2|linefigs: --record: expected a file name ending in .gif, got 'x.png'"
  "linefigs|--record .gif|2|linefigs: --record: expected a file name ending in .gif, got '.gif'"
  "linefigs|--backend headless --svg tri.png|2|linefigs: --svg: expected a file name ending in .svg or .svgz, got 'tri.png'"
  "linefigs|--backend headless --output-scale 11|2|linefigs: --output-scale: expected a whole number from 0 to 10, got '11'"
  "linefigs|--backend headless -C $data --polls 0 --screenshot $work/SHOT.PNG|0|"
  "linefigs|--data|2|linefigs: --data needs a value (FILE)"
  "linefigs|--backend headless --polls 0 --data $missing/str4.DAT|1|linefigs: File not found at address 0004:0040 ($missing/str4.DAT)"
  # Bytes the user typed come back escaped, never reaching the terminal as commands.
  "linefigs|--backend headless --polls 0 --data x"$'\e'"[31mRED|1|linefigs: File not found at address 0004:0040 ($work/x\\x1B[31mRED)"
  "linefigs|--kind 1"$'\e'"[2J|2|linefigs: --kind: expected 1, 2, 3 or random, got '1\\x1B[2J'"
  "linefigs|--backend headless -C $data --polls 0 --screenshot $missing/a"$'\a'".png|1|linefigs: cannot write $missing/a\\x07.png: No such file or directory"
  "linefigs-mkdata|--k 1"$'\e'"[2J|2|linefigs-mkdata: bad value for --k: '1\\x1B[2J' (expected a whole number from 1 to 100)"
  "linefigs-mkdata|--bogus|2|linefigs-mkdata: unknown option: '--bogus' (see --help)"
  "linefigs-mkdata|--bogus=3|2|linefigs-mkdata: unknown option: '--bogus' (see --help)"
  "linefigs-mkdata|--k|2|linefigs-mkdata: missing value for: '--k' (see --help)"
  "linefigs-mkdata|--k x|2|linefigs-mkdata: bad value for --k: 'x' (expected a whole number from 1 to 100)"
  "linefigs-mkdata|--k -5|2|linefigs-mkdata: bad value for --k: '-5' (expected a whole number from 1 to 100)"
  "linefigs-mkdata|rose --k 101|2|linefigs-mkdata: bad value for --k: '101' (expected a whole number from 1 to 100)"
  "linefigs-mkdata|hypocycloid --k 2|2|linefigs-mkdata: bad value for --k: '2' (expected 3 or more for a hypocycloid)"
  "linefigs-mkdata|--inner hypocycloid --k 4 --inner-k 2|2|linefigs-mkdata: bad value for --inner-k: '2' (expected 3 or more for a hypocycloid)"
  "linefigs-mkdata|lissajous --b 0|2|linefigs-mkdata: bad value for --b: '0' (expected a whole number from 1 to 100)"
  "linefigs-mkdata|--phase inf|2|linefigs-mkdata: bad value for --phase: 'inf' (expected a number)"
  "linefigs-mkdata|--margin 99.5|2|linefigs-mkdata: bad value for --margin: '99.5' (expected a number of pixels from 0 to below 99.5)"
  "linefigs-mkdata|--inner-scale 0|2|linefigs-mkdata: bad value for --inner-scale: '0' (expected a number above 0)"
  "linefigs-mkdata|--inner-scale 50|2|linefigs-mkdata: the inner curve leaves the screen at degree 0 (x = 5890, y = 100); --inner-scale 1.04 or less fits"
  "linefigs-mkdata|--inner-scale 1.05|2|linefigs-mkdata: the inner curve leaves the screen at degree 86 (x = 168, y = -1); --inner-scale 1.04 or less fits"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r program arguments expected_status expected <<<"$entry"
  read -r -a args <<<"$arguments"
  [[ $program == linefigs ]] && run=$bin || run=$mkdata
  status=0
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$run" "${args[@]}") \
    </dev/null >"$work/out" 2>"$work/err" || status=$?
  said=$(head -n1 "$work/err")
  [[ $status == "$expected_status" ]] || fail "$program $arguments: status $status, not $expected_status"
  [[ $said == "$expected" ]] || fail "$program $arguments: said '$said', not '$expected'"
  [[ ! -s $work/out ]] || fail "$program $arguments: wrote to standard output: $(cat "$work/out")"
done

# The help and the version that cannot be written (standard output closed,
# or open only for reading) fail with status 2 and say so.
for answer in --help --version; do
  for how in closed read-only; do
    status=0
    case $how in
      closed) "$bin" "$answer" >&- 2>"$work/err" || status=$? ;;
      read-only) "$bin" "$answer" 1<"$work/err.none" 2>"$work/err" || status=$? ;;
    esac
    said=$(cat "$work/err")
    [[ $status == 2 ]] || fail "$answer with standard output $how: status $status, not 2"
    [[ $said == "linefigs: cannot write to standard output: Bad file descriptor" ]] ||
      fail "$answer with standard output $how: said '$said'"
  done
done

# The largest inner scale suggested above does fit.
fitted=$("$mkdata" --inner-scale 1.04 | wc -l) || fail "linefigs-mkdata --inner-scale 1.04 failed"
[[ $fitted == 360 ]] || fail "linefigs-mkdata --inner-scale 1.04 wrote $fitted records, not 360"

if ((failures)); then
  echo "cli_messages: $failures check(s) failed" >&2
  exit 1
fi
echo "cli_messages: ${#cases[@]} command lines answered in our words"
