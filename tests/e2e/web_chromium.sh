#!/usr/bin/env bash
# The web page in a real browser: builds it (make web), installs the pinned
# DevTools driver with npm, and lets tests/e2e/web/web_e2e.mjs drive Debian's
# chromium headless against screenshots of the native headless program, then
# tests/e2e/web/web_phone.mjs the page on a phone's touch screen and at phone
# sizes, its live speed, its names for assistive technology and its offline copy.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
source "$src/tests/e2e/lib/web_driver.sh"
fixtures_begin web_chromium

need_tool chromium chromium
build_web_page "$src"
install_web_driver "$src"

# chromium keeps its profile and crash reports under HOME and XDG folders:
# all of them in this run's own folder.
for script in web_e2e web_phone web_files web_offline web_link; do
  mkdir -p "$work/$script"
  HOME=$work/$script XDG_CONFIG_HOME=$work/$script/config XDG_CACHE_HOME=$work/$script/cache \
    TMPDIR=$work/$script BROWSER_NAME=chrome BROWSER_PATH=$(command -v chromium) \
    PAGE_DIR=$src/build-web LINEFIGS_BIN=$bin DATA_DIR=$src/data SOURCE_DIR=$src WORK=$work/$script \
    node "$web_driver/$script.mjs"
done
