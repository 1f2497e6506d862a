#!/usr/bin/env bash
# What makes the built page installable and usable offline, beside it: the
# icons (drawn by the program itself and scaled by linefigs-icon, as the
# desktop's are), the web app manifest and the service worker, whose cache is
# named by a digest of the page's files.
#
#   make_offline_files.sh PAGE_DIR NATIVE_BUILD_DIR
#
# NATIVE_BUILD_DIR holds a native linefigs and linefigs-icon.
set -euo pipefail
page=${1:?usage: make_offline_files.sh PAGE_DIR NATIVE_BUILD_DIR}
native=${2:?usage: make_offline_files.sh PAGE_DIR NATIVE_BUILD_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=$(cd "$here/../.." && pwd)
for tool in linefigs linefigs-icon; do
  [[ -x $native/$tool ]] || { echo "make_offline_files: no $tool in $native" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$native/linefigs" --backend headless -C "$src/data" --start-time 12:00:37 --kind 3 --polls 362 \
  --screenshot "$scratch/screen.png"
for size in 192 512; do
  "$native/linefigs-icon" "$scratch/screen.png" "$size" "$scratch/icon-$size.png"
  mv "$scratch/icon-$size.png" "$page/icon-$size.png"
done
cp "$here/manifest.webmanifest" "$page/manifest.webmanifest"

digest=$(cd "$page" && cat index.html index.js index.wasm manifest.webmanifest icon-192.png icon-512.png |
  sha256sum | cut -c1-16)
sed "s/@BUILD_DIGEST@/$digest/" "$here/service_worker.js" >"$scratch/sw.js"
mv "$scratch/sw.js" "$page/sw.js"
echo "make_offline_files: icons, manifest and sw.js (cache linefigs-$digest) in $page"
