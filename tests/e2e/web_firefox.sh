#!/usr/bin/env bash
# The web page in Firefox (Debian's firefox-esr), driven through WebDriver
# BiDi by the same checks as in chromium (tests/e2e/web/web_e2e.mjs): the
# canvas against the native program's screenshots, keys, a freeze, Esc, the
# data files and the layout.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
source "$src/tests/e2e/lib/web_driver.sh"
fixtures_begin web_firefox

need_tool firefox-esr firefox-esr
build_web_page "$src"
install_web_driver "$src"

# Firefox keeps its profile, caches and crash reports under HOME and XDG
# folders: all of them in this run's own folder.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache TMPDIR=$work \
  BROWSER_NAME=firefox BROWSER_PATH=$(command -v firefox-esr) \
  PAGE_DIR=$src/build-web LINEFIGS_BIN=$bin DATA_DIR=$src/data WORK=$work \
  node "$web_driver/web_e2e.mjs"
