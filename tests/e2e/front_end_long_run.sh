#!/usr/bin/env bash
# The window and the screensaver drawing at --speed max for thousands of
# figures under Xvfb hold the same descriptors, mappings and X resources at
# the last figure as at the hundredth, and memory that does not grow with the
# figures: the short version of scripts/soak-frontends (`make soak-frontends`
# runs the long one), which says how each is judged.
# Front ends: window
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
# 10,000 figures give stretches of 500 between samples, where a leaked 64-byte
# block per figure stands far above a page of jitter. A sanitizer build's
# memory is judged by LeakSanitizer at the end instead, which needs no long run.
figures=10000
sanitizer_build "$bin" && figures=600
LINEFIGS_BIN=$bin exec "$src/scripts/soak-frontends" "$figures" window screensaver
