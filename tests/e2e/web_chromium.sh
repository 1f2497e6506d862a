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

# The docs about the page hold for the page built: its size, and its picture,
# made by docs/web.md's own command, as written, from a tree with an empty
# docs/, against the page `make web-run` serves (on a free port, which its
# WEB_PORT allows, and as root with chromium's --no-sandbox, as the doc says).
source "$src/tests/e2e/lib/docs_commands.sh"
need_tool python3 python3
need_tool setsid util-linux
need_tool compare imagemagick
check_documented_page_size "$src"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# A session of its own, so that the server make starts ends with it.
setsid make -C "$src" --no-print-directory web-run WEB_PORT="$port" JOBS=4 \
  ${LINEFIGS_BIN:+WEB_NATIVE="$(dirname "$LINEFIGS_BIN")"} >"$work/web-run.log" 2>&1 &
webRun=$!
on_exit 'kill -- -'"$webRun"' 2>/dev/null; wait '"$webRun"' 2>/dev/null'
for _ in $(seq 600); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  alive "$webRun" || break
  sleep 0.2
done
(exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null ||
  { echo "web_chromium: FAILED: make web-run served nothing on port $port:" >&2; tail -n 20 "$work/web-run.log" >&2; exit 1; }
shot=$(docs_commands "$src" | awk -F '\t' '$1 == "docs/web.md" && $2 ~ /^chromium / { print $2 }')
[[ -n $shot ]] || { echo "web_chromium: FAILED: docs/web.md shows no chromium command that makes its picture" >&2; exit 1; }
shot=${shot//127.0.0.1:8080/127.0.0.1:$port}
((EUID == 0)) && shot=${shot/#chromium /chromium --no-sandbox }
mkdir -p "$work/shot/docs" "$work/shot/home"
(cd "$work/shot" && HOME=$work/shot/home XDG_CONFIG_HOME=$work/shot/home XDG_CACHE_HOME=$work/shot/home \
  timeout 300 bash -c "$shot") >"$work/shot.log" 2>&1 ||
  { echo "web_chromium: FAILED: the command of docs/web.md failed: $shot" >&2; tail -n 20 "$work/shot.log" >&2; exit 1; }
differing=$(compare -metric AE "$work/shot/docs/web.png" "$src/docs/web.png" null: 2>&1 || true)
[[ $differing == 0 ]] ||
  { echo "web_chromium: FAILED: docs/web.png differs from what its command makes of today's page ($differing pixels); run it again" >&2; exit 1; }
echo "web_chromium: docs/web.png is what its command makes of the page make web-run serves"
