#!/usr/bin/env bash
# The pictures in docs/ are what the commands of docs/pictures.md make from
# the bundled data, run exactly as written there from the top of a tree whose
# build/ holds the program; when the data or the drawing changes, they must
# be made anew. The README shows one of them, which must be the same command.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin readme_pictures

# A tree like the source tree after `make build`, with an empty docs/.
tree=$work/tree
mkdir -p "$tree/docs"
ln -s "$(dirname "$bin")" "$tree/build"
ln -s "$src/data" "$tree/data"

picture_commands='^build/linefigs --backend headless .*docs/'
mapfile -t commands < <(grep -E "$picture_commands" "$src/docs/pictures.md")
status=0
for file in line.png angle.png triang.png line.gif angle.gif triang.gif; do
  count=$(printf '%s\n' "${commands[@]}" | grep -c -- " docs/$file\b" || true)
  if [[ $count != 1 ]]; then
    echo "docs/pictures.md shows $count commands that make docs/$file, not 1" >&2
    status=1
  fi
done
while IFS= read -r shown; do
  printf '%s\n' "${commands[@]}" | grep -qxF -- "$shown" ||
    { echo "README.md shows a picture command that docs/pictures.md does not: $shown" >&2; status=1; }
done < <(grep -E "$picture_commands" "$src/README.md")
for command in "${commands[@]}"; do
  (cd "$tree" && bash -c "$command") || { echo "the command of docs/pictures.md failed: $command" >&2; status=1; }
done
for made in "$tree"/docs/*; do
  name=docs/$(basename "$made")
  cmp -s "$made" "$src/$name" || { echo "$name differs from what its command makes now; run it again" >&2; status=1; }
done
((status == 0)) && echo "readme_pictures: ${#commands[@]} commands of docs/pictures.md make docs/ as committed"
exit $status
