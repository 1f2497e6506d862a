#!/usr/bin/env bash
# The Debian package: `scripts/build-deb` (what `make deb` runs) builds it,
# lintian finds no error in it, and in a throwaway root apt installs it with
# its dependencies, the installed program runs on the installed data as the
# build tree's does, the xscreensaver launcher runs it, and a purge leaves
# none of its files behind. The throwaway root is this system's own folders
# seen through overlays, in a mount namespace of the test's own, so all that
# apt and dpkg write lands in memory and goes with the namespace: the
# machine's package database and the files under /usr are the same after the
# test as before it, which the test checks. The namespace and its mounts need
# root, or sudo without a password.
# Front ends: window terminal
set -euo pipefail
: "${LINEFIGS_BIN:?}" "${LINEFIGS_SOURCE_DIR:?}"
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
package_name=linefigs_0.1.0_amd64.deb
# same_pixels: pictures name the command that wrote them, so they are compared by what they show.
. "$(dirname "$self")/lib/fixtures.sh"

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# What the machine's state is, as far as a package can change it: its package
# database and the names of the files under /usr, of the tree at ROOT.
machine_state() {
  local root=$1 out=$2
  cp "$root/var/lib/dpkg/status" "$out.status"
  (cd "$root/usr" && { find . 2>/dev/null || true; } | LC_ALL=C sort) >"$out.usr"
}
# Fails, saying what differs, when the machine's state is not the same.
same_state() {
  local before=$1 after=$2
  local others="(an apt or dpkg run of another process during the test changes it too)"
  cmp -s "$before.status" "$after.status" ||
    fail "this machine's package database changed $others: $(diff "$before.status" "$after.status" | head -n 20)"
  cmp -s "$before.usr" "$after.usr" ||
    fail "the files under this machine's /usr changed $others: $(diff "$before.usr" "$after.usr" | head -n 20)"
}

# Inside the private namespace (as root): builds the throwaway root, and
# installs, runs and purges the package there.
in_throwaway_root() {
  local work=$1 deb=$2
  failures=0
  local scratch=$work/scratch
  mkdir -p "$scratch"
  mount -t tmpfs -o mode=755 linefigs-package-test "$scratch" 2>"$work/mount.err" ||
    { echo "FAIL: cannot mount in a private namespace: $(cat "$work/mount.err")" >&2; exit 1; }
  local root=$scratch/root entry name
  mkdir "$root" "$scratch/upper" "$scratch/overlay-work"
  # The system's folders as they are, each through an overlay whose changes
  # stay in memory; the others (home folders, other mounts) stay out.
  for entry in /*; do
    name=${entry#/}
    if [ -L "$entry" ]; then
      ln -s "$(readlink "$entry")" "$root/$name"
    elif [ -d "$entry" ]; then
      mkdir "$root/$name"
      case $name in
        bin | boot | etc | lib | lib32 | lib64 | libx32 | opt | sbin | usr | var)
          mkdir "$scratch/upper/$name" "$scratch/overlay-work/$name"
          mount -t overlay "linefigs-$name" -o "lowerdir=/$name,upperdir=$scratch/upper/$name,workdir=$scratch/overlay-work/$name" \
            "$root/$name" 2>"$work/mount.err" ||
            { echo "FAIL: cannot lay an overlay over /$name: $(cat "$work/mount.err")" >&2; exit 1; }
          ;;
      esac
    fi
  done
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 linefigs-tmp "$root/tmp"
  mount -t tmpfs -o mode=755 linefigs-run "$root/run"
  cp "$deb" "$root/tmp/$package_name"
  mkdir -m 777 "$root/tmp/out" "$root/tmp/elsewhere"
  local out=$root/tmp/out
  in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
  }
  # Run from a folder away from the data and from the program.
  elsewhere() { in_root sh -c 'cd /tmp/elsewhere && exec "$@"' sh "$@"; }

  # What dpkg knows of linefigs: nothing, or "not-installed" once purged.
  package_status() { in_root dpkg-query -W -f='${Status}' linefigs 2>/dev/null || true; }
  case $(package_status) in
    "" | *" not-installed") ;;
    *)
      echo "FAIL: this machine has a linefigs package already ($(package_status)); purge it first" >&2
      exit 1
      ;;
  esac
  # An apt run elsewhere on the machine, caught halfway, is finished here
  # first, in the throwaway root alone.
  if [ -n "$(ls -A "$root/var/lib/dpkg/updates")" ]; then
    in_root dpkg --configure -a >"$work/configure.log" 2>&1 ||
      { echo "FAIL: dpkg --configure -a in the throwaway root: $(cat "$work/configure.log")" >&2; exit 1; }
  fi
  machine_state "$root" "$work/root-before"
  in_root apt-get install -y -q --no-install-recommends "/tmp/$package_name" >"$work/apt.log" 2>&1 ||
    { echo "FAIL: apt-get install in the throwaway root: $(cat "$work/apt.log")" >&2; exit 1; }
  [ "$(package_status)" = "install ok installed" ] ||
    fail "the throwaway root's package database has linefigs as \"$(package_status)\""
  # The same check that holds the machine to its state sees an install.
  machine_state "$root" "$work/root-installed"
  cmp -s "$work/root-before.status" "$work/root-installed.status" &&
    fail "the check of the package database saw no install"
  grep -qxF ./bin/linefigs "$work/root-installed.usr" ||
    fail "the check of the files under /usr saw no install"

  # The installed program started away from its data finds the installed
  # data by itself, and says so.
  elsewhere /usr/bin/linefigs --backend headless --start-time 12:00:37 \
    --key 0:3 --polls 362 --screenshot /tmp/out/package.png 2>"$work/found.err" ||
    fail "the installed program failed: $(cat "$work/found.err")"
  [ "$(cat "$work/found.err")" = "linefigs: no str4.DAT in this folder; reading the one that came with linefigs, /usr/share/linefigs/str4.DAT" ] ||
    fail "the installed program does not say it reads /usr/share/linefigs/str4.DAT: $(cat "$work/found.err")"
  "$LINEFIGS_BIN" --backend headless -C "$LINEFIGS_SOURCE_DIR/data" --start-time 12:00:37 \
    --key 0:3 --polls 362 --screenshot "$work/build.png"
  same_pixels "$out/package.png" "$work/build.png" ||
    fail "the installed program draws another TriAng figure than the build tree's"
  set +e
  elsewhere /usr/bin/linefigs --backend headless -C /tmp --polls 10 2>"$work/missing.err"
  set -e
  grep -qF '(no str4.DAT here; try -C /usr/share/linefigs)' "$work/missing.err" ||
    fail "the hint does not name /usr/share/linefigs: $(cat "$work/missing.err")"
  # Its modules are found in the package's module folder.
  set +e
  elsewhere /usr/bin/linefigs --backend window -C /usr/share/linefigs \
    </dev/null >/dev/null 2>"$work/window.err"
  set -e
  grep -q '^linefigs: cannot open a window' "$work/window.err" ||
    fail "the installed window module: $(cat "$work/window.err")"
  # xscreensaver's hack runs the installed program in screensaver mode with
  # the daemon's arguments: without a display it is the screensaver that
  # says so, and an argument reaches the program.
  set +e
  elsewhere env -u DISPLAY -u WAYLAND_DISPLAY /usr/libexec/xscreensaver/linefigs \
    </dev/null >/dev/null 2>"$work/hack.err"
  hack_status=$?
  set -e
  [ "$hack_status" -eq 2 ] && grep -qF 'as a screensaver' "$work/hack.err" ||
    fail "the installed xscreensaver hack without a display (status $hack_status): $(cat "$work/hack.err")"
  elsewhere /usr/libexec/xscreensaver/linefigs --version >"$work/hack.out" 2>&1 ||
    fail "the installed xscreensaver hack with --version: $(cat "$work/hack.out")"
  grep -q '^linefigs ' "$work/hack.out" ||
    fail "the installed xscreensaver hack does not pass its arguments on: $(cat "$work/hack.out")"

  in_root apt-get purge -y -q linefigs >"$work/purge.log" 2>&1 ||
    fail "apt-get purge: $(cat "$work/purge.log")"
  case $(package_status) in
    "" | *" not-installed") ;;
    *) fail "linefigs is \"$(package_status)\" after the purge" ;;
  esac
  # Every file of the package and every folder of its own is gone.
  local path
  while read -r path; do
    case "$path" in
      */) continue ;;
    esac
    [ ! -e "$root$path" ] || fail "$path is left after the purge"
  done <"$work/contents"
  for path in /usr/share/linefigs /usr/lib/x86_64-linux-gnu/linefigs /usr/share/doc/linefigs; do
    [ ! -e "$root$path" ] || fail "$path is left after the purge"
  done
  machine_state "$root" "$work/root-purged"
  cmp -s "$work/root-before.usr" "$work/root-purged.usr" ||
    fail "the purge left /usr otherwise: $(diff "$work/root-before.usr" "$work/root-purged.usr" | head -n 20)"
  exit $((failures > 0))
}

if [ "${1:-}" = --in-throwaway-root ]; then
  in_throwaway_root "$2" "$3"
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "FAIL: the package is installed into a throwaway root (overlays in a private mount" \
    "namespace), which needs root or sudo without a password: as $(id -un), even in a user" \
    "namespace, dpkg cannot write the files of the package database, which belong to root;" \
    "run the tests as root" >&2
  exit 1
fi
for tool in cpack:cmake lintian:lintian dpkg-shlibdeps:dpkg-dev apt-get:apt unshare:util-linux \
  mount:mount chroot:coreutils; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (package ${tool#*:}; run scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
machine_state / "$work/machine-before"

JOBS=4 "$LINEFIGS_SOURCE_DIR/scripts/build-deb" "$work/build" >"$work/deb.path" ||
  { echo "FAIL: scripts/build-deb failed" >&2; exit 1; }
deb=$(cat "$work/deb.path")
[ "$(basename "$deb")" = "$package_name" ] || fail "the package is named $(basename "$deb")"

# lintian exits non-zero on an error; its warnings are shown.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -E '^[EW]: ' "$work/lintian.log" >&2 || true

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libchafa libpng libstdc++; do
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

# The namespace ends with the script it runs, and its mounts with it.
"${as_root[@]}" env LINEFIGS_BIN="$LINEFIGS_BIN" LINEFIGS_SOURCE_DIR="$LINEFIGS_SOURCE_DIR" \
  unshare --mount --propagation private bash "$self" --in-throwaway-root "$work" "$deb" ||
  failures=$((failures + 1))
# Root made the files of the throwaway root's checks; they go with $work.
[ ${#as_root[@]} -eq 0 ] || "${as_root[@]}" chown -R "$(id -u):$(id -g)" "$work"

machine_state / "$work/machine-after"
same_state "$work/machine-before" "$work/machine-after"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the Debian package builds, passes lintian, installs, runs and purges cleanly in a" \
  "throwaway root, and this machine is as it was"
