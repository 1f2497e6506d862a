#!/usr/bin/env bash
# The Debian package: `scripts/build-deb` (what `make deb` runs) builds it,
# lintian finds no error in it, apt installs it with its dependencies, the
# installed program runs on the installed data as the build tree's does, and
# a purge leaves none of its files behind. It installs into this machine, so
# it needs root (or sudo without a password), and it always purges at the end.
# Front ends: window terminal
set -euo pipefail
: "${LINEFIGS_BIN:?}" "${LINEFIGS_SOURCE_DIR:?}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "FAIL: installing the package needs root or sudo without a password; run the tests as root" >&2
  exit 1
fi
for tool in cpack:cmake lintian:lintian dpkg-shlibdeps:dpkg-dev apt-get:apt flock:util-linux; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (package ${tool#*:}; run scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 755 "$work"  # apt reads the .deb as its own unprivileged user
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# One package test at a time on this machine: another run's purge would pull
# the package away under this one.
exec 9>/run/lock/linefigs-package-test.lock
flock -w 900 9 || { echo "FAIL: another package test holds the lock for 15 minutes" >&2; exit 1; }
if dpkg-query -W -f='${Status}' linefigs 2>/dev/null | grep -q 'installed'; then
  echo "FAIL: a linefigs package is installed already; purge it (apt-get purge linefigs) first" >&2
  exit 1
fi
installed_by_us=0
cleanup() {
  if [ "$installed_by_us" -eq 1 ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q \
      -o DPkg::Lock::Timeout=300 linefigs >"$work/cleanup.log" 2>&1 ||
      { echo "FAIL: could not purge linefigs: $(cat "$work/cleanup.log")" >&2; }
  fi
  rm -rf "$work"
}
trap cleanup EXIT

JOBS=4 "$LINEFIGS_SOURCE_DIR/scripts/build-deb" "$work/build" >"$work/deb.path" ||
  { echo "FAIL: scripts/build-deb failed" >&2; exit 1; }
deb=$(cat "$work/deb.path")
[ "$(basename "$deb")" = linefigs_0.1.0_amd64.deb ] || fail "the package is named $(basename "$deb")"

# lintian exits non-zero on an error; its warnings are shown.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -E '^[EW]: ' "$work/lintian.log" >&2 || true

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libchafa libpng libgif libstdc++; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/linefigs /usr/bin/linefigs-mkdata /usr/share/linefigs/str4.DAT \
  /usr/share/man/man1/linefigs.1.gz /usr/share/man/man1/linefigs-mkdata.1.gz \
  /usr/lib/x86_64-linux-gnu/linefigs/linefigs-window.so \
  /usr/lib/x86_64-linux-gnu/linefigs/linefigs-terminal.so \
  /usr/share/applications/io.github.linefigs.Linefigs.desktop \
  /usr/share/metainfo/io.github.linefigs.Linefigs.metainfo.xml \
  /usr/share/icons/hicolor/256x256/apps/linefigs.png /usr/share/doc/linefigs/copyright \
  /usr/libexec/xscreensaver/linefigs /usr/share/xscreensaver/config/linefigs.xml; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
[ "$failures" -eq 0 ] || exit 1

installed_by_us=1
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
  { echo "FAIL: apt-get install: $(cat "$work/apt.log")" >&2; exit 1; }

# The installed program, on the installed data, away from both.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
/usr/bin/linefigs -C /usr/share/linefigs --backend headless --start-time 12:00:37 --key 0:3 \
  --polls 362 --screenshot "$work/package.png" || fail "the installed program failed"
"$LINEFIGS_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" --start-time 12:00:37 \
  --key 0:3 --polls 362 --screenshot "$work/build.png"
cmp -s "$work/package.png" "$work/build.png" ||
  fail "the installed program draws another TriAng figure than the build tree's"
set +e
/usr/bin/linefigs --backend headless --polls 10 2>"$work/missing.err"
set -e
grep -qF '(no str4.DAT here; try -C /usr/share/linefigs)' "$work/missing.err" ||
  fail "the hint does not name /usr/share/linefigs: $(cat "$work/missing.err")"
# Its modules are found in the package's module folder.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/linefigs --backend window -C /usr/share/linefigs \
  </dev/null >/dev/null 2>"$work/window.err"
set -e
grep -q '^linefigs: cannot open a window' "$work/window.err" ||
  fail "the installed window module: $(cat "$work/window.err")"
# xscreensaver's hack runs the program in screensaver mode on the package's
# data: headless, it draws the first Line figure as --key 0:1 does.
/usr/libexec/xscreensaver/linefigs --backend headless --start-time 12:00:37 --kind 1 \
  --polls 362 --screenshot "$work/hack.png" || fail "the installed xscreensaver hack failed"
"$LINEFIGS_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" --start-time 12:00:37 \
  --key 0:1 --polls 362 --screenshot "$work/line.png"
cmp -s "$work/hack.png" "$work/line.png" || fail "the xscreensaver hack draws another Line figure"
cd "$work"

installed_by_us=0
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q \
  -o DPkg::Lock::Timeout=300 linefigs >"$work/purge.log" 2>&1 ||
  fail "apt-get purge: $(cat "$work/purge.log")"
if dpkg-query -W -f='${Status}' linefigs 2>/dev/null | grep -q 'installed'; then
  fail "linefigs is still installed after the purge"
fi
# Every file of the package and every folder of its own is gone.
while read -r path; do
  case "$path" in
    */) continue ;;
  esac
  [ ! -e "$path" ] || fail "$path is left after the purge"
done <"$work/contents"
for folder in /usr/share/linefigs /usr/lib/x86_64-linux-gnu/linefigs /usr/share/doc/linefigs; do
  [ ! -e "$folder" ] || fail "$folder is left after the purge"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the Debian package builds, passes lintian, installs, runs and purges cleanly"
