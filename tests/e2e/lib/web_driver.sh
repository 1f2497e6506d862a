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

# The page's size as README.md and docs/web.md state it ("about N KB", and
# "M KB gzipped" where given, in the paragraph that names the page's files)
# against the page just built: index.html, index.js and index.wasm together,
# in KB of 1000 bytes, and each gzipped (gzip -9) summed. "About" allows 10 %
# either way; a figure missing from a doc fails too, so a rewording that
# drops it is seen.
check_documented_page_size() {
  local src=$1 doc file bytes=0 gzipped=0 figures stated kind actual label off ok=1
  need_tool gzip gzip
  for file in index.html index.js index.wasm; do
    bytes=$((bytes + $(stat -c %s "$src/build-web/$file")))
    gzipped=$((gzipped + $(gzip -9c "$src/build-web/$file" | wc -c)))
  done
  for doc in README.md docs/web.md; do
    # Paragraphs that name the page's files; the figures in them, one a line:
    # "plain N" or "gzipped M".
    figures=$(awk 'BEGIN { RS = "" } /index\.wasm|build-web\// {
        text = $0; gsub(/\n/, " ", text)
        while (match(text, /about [0-9]+ KB(, [0-9]+ KB gzipped)?/)) {
          found = substr(text, RSTART, RLENGTH); text = substr(text, RSTART + RLENGTH)
          split(found, w, " "); print "plain " w[2]
          if (found ~ /gzipped/) print "gzipped " w[4]
        }
      }' "$src/$doc")
    if [[ -z $figures ]]; then
      echo "$fixtures_name: FAILED: $doc states no size of the page (\"about N KB\" beside its files)" >&2
      ok=0
      continue
    fi
    while read -r kind stated; do
      actual=$bytes label=""
      [[ $kind == gzipped ]] && actual=$gzipped label=" gzipped"
      # Within 10 %: |stated * 1000 - actual| * 10 <= actual.
      off=$((stated * 1000 - actual))
      ((off < 0)) && off=$((-off))
      if ((off * 10 > actual)); then
        echo "$fixtures_name: FAILED: $doc says the page is about $stated KB$label; the build's is $(((actual + 500) / 1000)) KB$label (html + js + wasm$([[ $kind == gzipped ]] && echo ', each gzip -9'))" >&2
        ok=0
      fi
    done <<<"$figures"
  done
  ((ok)) || exit 1
  echo "$fixtures_name: the page is $(((bytes + 500) / 1000)) KB, $(((gzipped + 500) / 1000)) KB gzipped, as README.md and docs/web.md say"
}
