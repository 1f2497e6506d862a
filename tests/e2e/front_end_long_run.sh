#!/usr/bin/env bash
# The window and the screensaver drawing at --speed max for some hundred
# figures under Xvfb hold the same memory, descriptors, mappings and X
# resources at the last figure as at the hundredth: the short version of
# scripts/soak-frontends (`make soak-frontends` runs the long one).
# Front ends: window
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN names the program}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
LINEFIGS_BIN=$bin exec "$src/scripts/soak-frontends" 600 window screensaver
