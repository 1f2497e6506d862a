#!/usr/bin/env bash
# The pictures in docs/ are what the commands in the README make from the
# bundled data; when the data or the drawing changes, they must be made anew.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}

source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin readme_pictures

status=0
for entry in 1:line 2:angle 3:triang; do
    key=${entry%%:*}
    name=${entry#*:}
    grep -q -- "--key 0:$key --polls 362 --screenshot docs/$name.png" "$src/README.md" || {
        echo "README.md does not show the command for docs/$name.png" >&2
        status=1
    }
    (cd "$src" && "$bin" --backend headless -C data --start-time 12:00:37 --key "0:$key" \
        --polls 362 --screenshot "$work/$name.png")
    if ! cmp -s "$work/$name.png" "$src/docs/$name.png"; then
        echo "docs/$name.png differs from what its command makes now; run it again" >&2
        status=1
    fi
done
exit $status
