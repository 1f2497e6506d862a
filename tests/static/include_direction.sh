#!/usr/bin/env bash
# The program's own folders never reach down into the platform layer: host/
# knows app/, screen/ and support/, never the reverse. screen/ and support/
# do not know app/ either.
set -euo pipefail
root=${LINEFIGS_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

status=0
check() {
  local folders=$1 forbidden=$2 found
  # shellcheck disable=SC2086
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($forbidden)/" $folders || true)
  if [ -n "$found" ]; then
    echo "include_direction: $folders must not include from $forbidden/:" >&2
    echo "$found" >&2
    status=1
  fi
}
check "app screen support" "host|tools|tests|bench|fuzz"
check "screen support" "app"
check "support" "screen"
# Inside host/, the front ends never reach into each other, and what they
# share reaches into none of them.
check "host/web" "host/window|host/windows|host/terminal|host/headless"
check "host/window" "host/windows|host/terminal|host/web|host/headless"
check "host/windows" "host/window|host/terminal|host/web|host/headless"
check "host/terminal" "host/window|host/windows|host/web|host/headless"
check "host/headless" "host/window|host/windows|host/terminal|host/web"
check "host/options host/input host/figures host/timing host/presenting host/pictures host/data_messages host/process host/files host/launch host/frontend host/system" \
  "host/window|host/windows|host/terminal|host/web|host/headless"
[ $status -eq 0 ] && echo "include_direction: every include points one way"
exit $status
