#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format leaves it with the tree's
# .clang-format; `make format` makes it so.
set -euo pipefail
root=${LINEFIGS_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

if ! command -v clang-format >/dev/null; then
  echo "formatting: clang-format is missing (Debian package clang-format)" >&2
  exit 1
fi

# One run over all files; each place that differs is reported as
# "FILE:LINE:COLUMN: error: code should be clang-formatted".
mapfile -t files < <(scripts/cpp-sources)
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if [ $status -ne 0 ]; then
  unformatted=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" |
    cut -d: -f1 | sort -u || true)
  if [ -z "$unformatted" ]; then
    echo "formatting: clang-format failed:" >&2
    echo "$report" >&2
  else
    echo "formatting: these files differ from what clang-format makes of them; run make format:" >&2
    sed 's/^/  /' <<<"$unformatted" >&2
  fi
  exit 1
fi
echo "formatting: every C++ file follows .clang-format"
