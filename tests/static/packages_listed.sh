#!/usr/bin/env bash
# scripts/install-deps runs and lists its packages, each a well-formed name,
# and every package a test names for a tool it needs (need_tool CMD PACKAGE)
# is in that list, or is one Debian calls essential and always has.
set -euo pipefail
root=${LINEFIGS_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

status=0
listed=$(scripts/install-deps --list) || {
  echo "packages_listed: scripts/install-deps --list failed" >&2
  exit 1
}
[ -n "$listed" ] || { echo "packages_listed: scripts/install-deps lists no package" >&2; exit 1; }
# CLANG stands for the version of the distribution's clang.
malformed=$(grep -vE '^\??[a-z0-9][a-z0-9.+-]*(CLANG[a-z0-9.+-]*)?$' <<<"$listed" || true)
if [ -n "$malformed" ]; then
  echo "packages_listed: scripts/install-deps lists malformed names:" $malformed >&2
  status=1
fi

named=$(grep -rhoE '^\s*need_tool [^ ]+ [a-z0-9][a-z0-9.+-]*\s*$' tests scripts | awk '{print $3}' | sort -u)
for package in $named; do
  grep -qxE "\??$package" <<<"$listed" && continue
  [ "$(dpkg-query -W -f='${Essential}' "$package" 2>/dev/null)" = yes ] && continue
  echo "packages_listed: a test needs the package $package, which scripts/install-deps does not list" >&2
  status=1
done
[ "$status" -eq 0 ] && echo "packages_listed: $(wc -l <<<"$named") packages the tests name are all listed or essential"
exit "$status"
