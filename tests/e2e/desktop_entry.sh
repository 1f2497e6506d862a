#!/usr/bin/env bash
# An install carries a launcher entry, AppStream metainfo and an icon at each
# size of the icon theme; both files pass their validators, the entry starts
# the installed program on the installed data, and the icon is the program's
# own first TriAng figure, not a file made by hand. It also carries the
# xscreensaver hack and its settings file, whose every choice the program takes.
# Front ends: window
set -euo pipefail
: "${LINEFIGS_BIN:?}" "${LINEFIGS_SOURCE_DIR:?}"
build_dir=$(dirname "$LINEFIGS_BIN")
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream convert:imagemagick \
  xmllint:libxml2-utils; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (package ${tool#*:}; run scripts/install-deps)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log"
app_id=io.github.linefigs.Linefigs
entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$entry" ] || fail "share/applications/$app_id.desktop was not installed"
[ -f "$metainfo" ] || fail "share/metainfo/$app_id.metainfo.xml was not installed"
[ "$failures" -eq 0 ] || exit 1

desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"

# The entry starts the program by name, which finds the data of its own
# install wherever it is started (a launcher starts it in the home folder),
# and takes the icon installed below.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")
grep -qx "Exec=linefigs" "$entry" || fail "Exec line: $(grep Exec= "$entry"), not the program alone"
grep -qx 'Icon=linefigs' "$entry" || fail "Icon line: $(grep Icon= "$entry")"
(cd "$work" && "$prefix/bin/linefigs" --backend headless --polls 1 2>"$work/found.err") ||
  fail "the installed program started away from its data failed: $(cat "$work/found.err")"
grep -qxF "linefigs: no str4.DAT in this folder; reading the one that came with linefigs, $prefix/share/linefigs/str4.DAT" \
  "$work/found.err" || fail "the installed program does not read its own data: $(cat "$work/found.err")"

# Each icon is square at its size; the largest is what linefigs-icon makes of
# a fresh screenshot of the figure, with the figure's blue background at the
# corners and the figure's colours in the middle.
for size in 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/linefigs.png"
  [ -f "$icon" ] || { fail "the ${size}x${size} icon was not installed"; continue; }
  geometry=$(convert "$icon" -format '%wx%h' info:)
  [ "$geometry" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $geometry"
done
"$LINEFIGS_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" --start-time 12:00:37 \
  --key 0:3 --polls 362 --screenshot "$work/figure.png"
"$build_dir/linefigs-icon" "$work/figure.png" 256 "$work/icon.png"
cmp -s "$work/icon.png" "$prefix/share/icons/hicolor/256x256/apps/linefigs.png" ||
  fail "the installed icon is not the first TriAng figure scaled by linefigs-icon"
corner=$(convert "$work/icon.png" -format '%[hex:p{0,0}]' info:)
[ "$corner" = 0000AA ] || fail "the icon's corner is $corner, not the figure's background 0000AA"
colours=$(convert "$work/icon.png" -crop 128x96+64+80 -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the icon's middle has only $colours colours: no figure"

# A SIZE out of range and an unreadable screenshot are refused with a reason.
for args in "$work/figure.png 8 $work/small.png" "$work/none.png 64 $work/none-icon.png"; do
  read -r -a words <<<"$args"
  if "$build_dir/linefigs-icon" "${words[@]}" 2>"$work/icon.err"; then
    fail "linefigs-icon $args succeeded"
  fi
  grep -q '^linefigs-icon: ' "$work/icon.err" || fail "linefigs-icon $args: no reason given"
  [ ! -e "${words[2]}" ] || fail "linefigs-icon $args left ${words[2]} behind"
done

# The hack starts the configured program in screensaver mode, which finds its data.
hack="$prefix/libexec/xscreensaver/linefigs"
settings="$prefix/share/xscreensaver/config/linefigs.xml"
[ -x "$hack" ] || fail "libexec/xscreensaver/linefigs was not installed as a program"
grep -qx "exec $configured/bin/linefigs --screensaver \"\$@\"" "$hack" ||
  fail "the hack does not start $configured/bin/linefigs --screensaver: $(tail -n1 "$hack")"
xmllint --noout "$settings" 2>"$work/xmllint.log" || fail "linefigs.xml: $(cat "$work/xmllint.log")"
# Every argument the settings dialog can give is one the program accepts: the
# command's own, each slider's ends and default (the speed, the pictures a
# second), and each kind.
command_arg=$(xmllint --xpath 'string(/screensaver/command/@arg)' "$settings")
[ "$command_arg" = --root ] || fail "the settings' command takes '$command_arg', not --root"
choices=()
for slider in speed:--speed presentrate:--present-rate; do
  id=${slider%%:*} option=${slider#*:}
  arg=$(xmllint --xpath "string(/screensaver/number[@id=\"$id\"]/@arg)" "$settings")
  [ "$arg" = "$option %" ] || fail "the $id slider gives '$arg'"
  for end in low high default; do
    value=$(xmllint --xpath "string(/screensaver/number[@id=\"$id\"]/@$end)" "$settings")
    choices+=("$option $value")
  done
done
kinds=$(xmllint --xpath 'count(/screensaver/select[@id="kind"]/option)' "$settings")
[ "$kinds" -eq 4 ] || fail "the kind choice has $kinds options, not random and the three kinds"
for ((i = 1; i <= kinds; i++)); do
  choices+=("$(xmllint --xpath "string(/screensaver/select[@id=\"kind\"]/option[$i]/@arg-set)" "$settings")")
done
# Without a display the screensaver cannot start, but a refused argument says
# so before that, with the hint every bad argument ends with.
for choice in "${choices[@]}"; do
  read -r -a words <<<"$choice"
  env -u DISPLAY -u WAYLAND_DISPLAY "$LINEFIGS_BIN" -C "$LINEFIGS_SOURCE_DIR/data" --screensaver \
    "$command_arg" "${words[@]}" </dev/null >/dev/null 2>"$work/choice.err" || true
  grep -q "cannot draw on the display" "$work/choice.err" ||
    fail "the program refuses '$command_arg $choice': $(cat "$work/choice.err")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the launcher entry, metainfo and icons install and validate"
