#!/usr/bin/env bash
# Configuring on a machine that lacks libraries: each case hides some (an
# empty pkg-config folder hides SDL2, X11 and chafa, a pkg-config that is not
# there all three; CMake's switch hides libpng) and configures the tree
# afresh. A missing library stops configure with one error naming, for each
# library, the package to install and the option that builds without it; with
# the window and the terminal off, the libraries only they need are not looked
# for at all.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin missing_libraries
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR names the source tree}
need_tool cmake cmake
mkdir "$work/no-pkg-config"

failures=0
fail() {
  echo "missing_libraries: FAILED: $*" >&2
  failures=$((failures + 1))
}

# name | what is hidden | options | status (0 or 1) | lines the output has | lines it lacks
# (several lines are separated by ";;")
cases=(
  "all-front-ends|pkg-config||1|SDL2 (the window): install libsdl2-dev, or configure with -DLINEFIGS_WINDOW=OFF;;X11 (the screensaver): install libx11-dev, or configure with -DLINEFIGS_WINDOW=OFF;;Xext (shared-memory pictures): install libxext-dev, or configure with -DLINEFIGS_WINDOW=OFF;;chafa (the terminal): install libchafa-dev, or configure with -DLINEFIGS_TERMINAL=OFF|"
  "window-off|pkg-config|-DLINEFIGS_WINDOW=OFF|1|chafa (the terminal): install libchafa-dev, or configure with -DLINEFIGS_TERMINAL=OFF|SDL2 (;;X11 (;;Xext ("
  "headless|pkg-config|-DLINEFIGS_WINDOW=OFF -DLINEFIGS_TERMINAL=OFF|0||"
  "no-pkg-config|pkg-config-program||1|pkg-config (finds SDL2, X11 and chafa): install pkg-config, or configure with -DLINEFIGS_WINDOW=OFF -DLINEFIGS_TERMINAL=OFF|"
  "libpng|png|-DLINEFIGS_WINDOW=OFF -DLINEFIGS_TERMINAL=OFF|1|libpng (screenshots): install libpng-dev (every build needs it)|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name hidden options want has lacks <<<"$entry"
  environment=()
  read -r -a flags <<<"$options"
  case $hidden in
    pkg-config) environment=(PKG_CONFIG_LIBDIR="$work/no-pkg-config" PKG_CONFIG_PATH=) ;;
    pkg-config-program) flags+=(-DPKG_CONFIG_EXECUTABLE="$work/no-pkg-config/pkg-config") ;;
    png) flags+=(-DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON) ;;
  esac
  set +e
  env "${environment[@]}" cmake -S "$src" -B "$work/$name" -DLINEFIGS_BENCH=OFF "${flags[@]}" \
    >"$work/$name.log" 2>&1
  status=$?
  set -e
  if [ "$want" -eq 0 ]; then
    [ "$status" -eq 0 ] || fail "$name: configure failed: $(tail -n 20 "$work/$name.log")"
    continue
  fi
  [ "$status" -ne 0 ] || { fail "$name: configure succeeded without the libraries"; continue; }
  errors=$(grep -c 'CMake Error' "$work/$name.log" || true)
  [ "$errors" -eq 1 ] || fail "$name: $errors errors instead of one: $(cat "$work/$name.log")"
  grep -q 'scripts/install-deps' "$work/$name.log" || fail "$name: no word of scripts/install-deps"
  IFS=';' read -r -a lines <<<"${has//;;/;}"
  for line in "${lines[@]}"; do
    grep -qF -- "$line" "$work/$name.log" || fail "$name: no line \"$line\": $(cat "$work/$name.log")"
  done
  IFS=';' read -r -a lines <<<"${lacks//;;/;}"
  for line in "${lines[@]}"; do
    [ -n "$line" ] || continue
    if grep -qF -- "  $line" "$work/$name.log"; then fail "$name: names $line, which it does not need"; fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "configure names each missing library with its package and the option that does without it"
