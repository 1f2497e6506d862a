#!/usr/bin/env bash
# The gallery of every first figure (make gallery) beside the web page, in
# chromium: built in the time allowed, its pictures all loading, its links
# opening the web page on the figure each picture shows; and the page's
# Save SVG control (tests/e2e/web/web_gallery.mjs).
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
source "$src/tests/e2e/lib/web_driver.sh"
fixtures_begin web_gallery

need_tool chromium chromium
build_web_page "$src"
install_web_driver "$src"

# The gallery goes beside a copy of the page: the page make web built stays
# without one, as its other tests and the docs' picture expect.
page=$work/page
mkdir -p "$page"
for file in index.html index.js index.wasm sw.js manifest.webmanifest icon-192.png icon-512.png; do
  cp "$src/build-web/$file" "$page/"
done
started=$(date +%s%N)
"$src/scripts/make-gallery" "$bin" "$src/data" "$page" >"$work/gallery.log" 2>&1 ||
  { echo "web_gallery: FAILED: make-gallery" >&2; cat "$work/gallery.log" >&2; exit 1; }
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
echo "web_gallery: $(tail -n 1 "$work/gallery.log") in $elapsed_ms ms"
((elapsed_ms < 30000)) || { echo "web_gallery: FAILED: the gallery took $elapsed_ms ms, more than 30 s" >&2; exit 1; }

HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache TMPDIR=$work \
  BROWSER_NAME=chrome BROWSER_PATH=$(command -v chromium) \
  PAGE_DIR=$page LINEFIGS_BIN=$bin DATA_DIR=$src/data WORK=$work \
  node "$web_driver/web_gallery.mjs"
