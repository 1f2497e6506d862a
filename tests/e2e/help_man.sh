#!/usr/bin/env bash
# The man pages and --help agree: every long option that --help lists is in
# the man page, every option the man page's OPTIONS section names is one that
# --help lists, and each page has the usual sections.
set -euo pipefail
: "${LINEFIGS_BIN:?}" "${LINEFIGS_MKDATA:?}" "${LINEFIGS_SOURCE_DIR:?}"
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin help_man
need_tool groff groff-base
man_dir="$LINEFIGS_SOURCE_DIR/docs/man"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The long options a text names, one per line: --name, with inner hyphens.
long_options() { grep -oE -- '--[a-z][a-z0-9]*(-[a-z0-9]+)*' | sort -u; }
# The same from man source, where every hyphen is written \-.
man_options() { grep -oE -- '\\-\\-[a-z][a-z0-9]*(\\-[a-z0-9]+)*' | sed 's/\\-/-/g' | sort -u; }

check_page() {
  local program=$1 page=$2
  [ -f "$page" ] || { fail "$page is missing"; return; }
  local help
  help=$("$program" --help) || { fail "$program --help failed"; return; }

  local listed documented
  listed=$(long_options <<<"$help")
  documented=$(man_options <"$page")
  [ -n "$listed" ] || fail "$program --help lists no long option"
  for option in $listed; do
    grep -qxF -- "$option" <<<"$documented" || fail "$page lacks $option, which --help lists"
  done

  local in_options
  in_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | man_options)
  [ -n "$in_options" ] || fail "$page has no options in its OPTIONS section"
  for option in $in_options; do
    grep -qxF -- "$option" <<<"$listed" || fail "$page documents $option, which --help does not list"
  done

  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
    grep -qE "^\.SH \"?$section\"?\$" "$page" || fail "$page has no $section section"
  done
  local warnings
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: groff warns: $warnings"
}

check_page "$LINEFIGS_BIN" "$man_dir/linefigs.1"
check_page "$LINEFIGS_MKDATA" "$man_dir/linefigs-mkdata.1"

# The exit statuses the page names are the ones the program gives.
set +e
"$LINEFIGS_BIN" --no-such-option >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 2 ] || fail "a bad option gave status $status, the man page says 2"
grep -q '^\.B 2$' "$man_dir/linefigs.1" || fail "linefigs.1 does not list status 2"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "help and man pages agree"
