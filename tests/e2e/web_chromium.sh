#!/usr/bin/env bash
# The web page in a real browser: builds it (make web), installs the pinned
# DevTools driver (puppeteer-core, tests/e2e/web/package-lock.json) with npm,
# and lets tests/e2e/web/web_e2e.mjs drive Debian's chromium headless against
# screenshots of the native headless program.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
fixtures_begin web_chromium

need_tool chromium chromium
need_tool emcc emscripten
# Node.js and npm are not Debian's (too old a pair there); a Node.js of 18 or
# later with its own npm is expected on the machine.
command -v node >/dev/null ||
  fixture_broken node "not installed; install Node.js 18 or later (with npm) from nodejs.org"
command -v npm >/dev/null ||
  fixture_broken npm "not installed; it comes with Node.js 18 or later from nodejs.org"
node -e 'process.exit(+process.versions.node.split(".")[0] >= 18 ? 0 : 1)' ||
  fixture_broken node "$(node --version) is too old for puppeteer-core 24; Node.js 18 or later is needed"

# The page, built incrementally beside the source tree as make web builds it.
make -C "$src" --no-print-directory web JOBS=4 >"$work/make-web.log" 2>&1 ||
  { echo "web_chromium: FAILED: make web" >&2; tail -n 40 "$work/make-web.log" >&2; exit 1; }
for file in index.html index.js index.wasm; do
  [[ -s $src/build-web/$file ]] || { echo "web_chromium: FAILED: make web made no $file" >&2; exit 1; }
done

# The driver, installed once per lock file into the web build's own tree,
# with npm's cache there too, so nothing of the caller's home is used.
driver=$src/build-web/.cmake/e2e-driver
lock=$src/tests/e2e/web/package-lock.json
if ! cmp -s "$lock" "$driver/package-lock.json" || [[ ! -d $driver/node_modules/puppeteer-core ]]; then
  rm -rf "$driver"
  mkdir -p "$driver"
  cp "$src/tests/e2e/web/package.json" "$lock" "$driver/"
  (cd "$driver" && npm_config_cache=$driver/.npm npm ci --no-audit --no-fund --loglevel=error) \
    >"$work/npm.log" 2>&1 ||
    fixture_broken "npm ci (puppeteer-core from the npm registry)" "failed" "$work/npm.log"
fi
cp "$src"/tests/e2e/web/*.mjs "$driver/"

# chromium keeps its profile and crash reports under HOME and XDG folders:
# all of them in this run's own folder.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache TMPDIR=$work \
  CHROMIUM=$(command -v chromium) PAGE_DIR=$src/build-web LINEFIGS_BIN=$bin \
  DATA_DIR=$src/data WORK=$work \
  node "$driver/web_e2e.mjs"
