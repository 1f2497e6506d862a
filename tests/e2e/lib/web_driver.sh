# The pinned DevTools driver (puppeteer-core, tests/e2e/web/package-lock.json)
# for the web page's test and measurements. Sourced after fixtures.sh.
#
#   install_web_driver SRC   installs it once per lock file into the web build's
#                            own tree (npm's cache there too, nothing of the
#                            caller's home) and copies the scripts of
#                            tests/e2e/web beside it; sets $web_driver

install_web_driver() {
  local src=$1
  # Node.js and npm are not Debian's (too old a pair there); a Node.js of 18
  # or later with its own npm is expected on the machine.
  command -v node >/dev/null ||
    fixture_broken node "not installed; install Node.js 18 or later (with npm) from nodejs.org"
  command -v npm >/dev/null ||
    fixture_broken npm "not installed; it comes with Node.js 18 or later from nodejs.org"
  node -e 'process.exit(+process.versions.node.split(".")[0] >= 18 ? 0 : 1)' ||
    fixture_broken node "$(node --version) is too old for puppeteer-core 24; Node.js 18 or later is needed"

  web_driver=$src/build-web/.cmake/e2e-driver
  local lock=$src/tests/e2e/web/package-lock.json
  if ! cmp -s "$lock" "$web_driver/package-lock.json" ||
    [[ ! -d $web_driver/node_modules/puppeteer-core ]]; then
    rm -rf "$web_driver"
    mkdir -p "$web_driver"
    cp "$src/tests/e2e/web/package.json" "$lock" "$web_driver/"
    (cd "$web_driver" && npm_config_cache=$web_driver/.npm npm ci --no-audit --no-fund --loglevel=error) \
      >"$work/npm.log" 2>&1 ||
      fixture_broken "npm ci (puppeteer-core from the npm registry)" "failed" "$work/npm.log"
  fi
  cp "$src"/tests/e2e/web/*.mjs "$web_driver/"
}

# make web, incrementally; fails naming what is missing.
build_web_page() {
  local src=$1 file
  need_tool emcc emscripten
  # The icons are drawn by the native program under test, when there is one.
  make -C "$src" --no-print-directory web JOBS=4 ${LINEFIGS_BIN:+WEB_NATIVE="$(dirname "$LINEFIGS_BIN")"} \
    >"$work/make-web.log" 2>&1 ||
    { echo "$fixtures_name: FAILED: make web" >&2; tail -n 40 "$work/make-web.log" >&2; exit 1; }
  for file in index.html index.js index.wasm sw.js manifest.webmanifest icon-192.png icon-512.png; do
    [[ -s $src/build-web/$file ]] ||
      { echo "$fixtures_name: FAILED: make web made no $file" >&2; exit 1; }
  done
}
