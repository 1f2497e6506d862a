#!/usr/bin/env bash
# The web page at top speed for 200 TriAng figures in chromium: the JS heap,
# the DOM and the wasm memory stay as they were after the first 50
# (tests/e2e/web/web_long_run.mjs). scripts/web-long-run is the long version.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
source "$src/tests/e2e/lib/web_driver.sh"
fixtures_begin web_long_run

need_tool chromium chromium
build_web_page "$src"
install_web_driver "$src"

HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache TMPDIR=$work \
  BROWSER_NAME=chrome BROWSER_PATH=$(command -v chromium) FIGURES=${FIGURES:-200} FIRST=${FIRST:-50} \
  PAGE_DIR=$src/build-web LINEFIGS_BIN=$bin DATA_DIR=$src/data WORK=$work \
  node "$web_driver/web_long_run.mjs"
