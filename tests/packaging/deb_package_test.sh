#!/usr/bin/env bash
# Builds the Debian package of a build tree with cpack and checks that it holds exactly what
# `cmake --install --strip` puts under /usr (same files, modes and contents), that it is named
# and versioned after the project and declares the Qt and GLU libraries the program links, that
# the program is stripped and hardened, that the copyright file, the gzipped changelog and man
# page and the examples are in it, that lintian finds no error in it, and, with appstreamcli,
# that its software-centre entry finds its desktop entry and icon in it.
# Usage: deb_package_test.sh CMAKE CPACK BUILD_DIR VERSION FORTIFIED (yes: the build uses
# _FORTIFY_SOURCE). Exits 77 (skipped) without dpkg-deb.
set -euo pipefail

cmake=$1 cpack=$2 build=$3 version=$4 fortified=$5

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: skipped"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

"$cmake" --install "$build" --strip --prefix "$scratch/installed/usr" >"$scratch/install.log"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/cpack/*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
  echo "FAIL: cpack made no single .deb:"
  cat "$scratch/cpack.log"
  exit 1
fi
deb=${debs[0]}

# The files and links of the package and of the installed tree, with their modes.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $1, $6 }' | sort >"$scratch/deb.list"
(cd "$scratch/installed" && find . ! -type d -printf '%M %P\n' | sort) >"$scratch/installed.list"
if ! diff -u "$scratch/installed.list" "$scratch/deb.list"; then
  fail "the package's files differ from what cmake --install installs (- installed, + package)"
fi

dpkg-deb -x "$deb" "$scratch/unpacked"
if ! diff -r "$scratch/installed" "$scratch/unpacked" >"$scratch/contents.diff"; then
  cat "$scratch/contents.diff"
  fail "the package's file contents differ from what cmake --install installs"
fi

# Debian's place for each of these.
for file in usr/share/doc/orbyx/copyright usr/share/doc/orbyx/changelog.gz \
  usr/share/man/man1/orbyx.1.gz usr/share/orbyx/examples/planets.orx; do
  [[ -f $scratch/unpacked/$file ]] || fail "the package holds no $file"
done
grep -q '^License: GPL-3.0-or-later$' "$scratch/unpacked/usr/share/doc/orbyx/copyright" ||
  fail "the copyright file names no GPL-3.0-or-later licence"

# Stripped, and hardened: a position-independent executable with its relocations read-only
# and bound at start, the stack protector and the checked C library calls.
program=$scratch/unpacked/usr/bin/orbyx
if command -v readelf >/dev/null; then
  # Read whole first: grep -q leaving early would fail the pipe under pipefail.
  sections=$(readelf -S "$program") dynamic=$(readelf -d "$program")
  segments=$(readelf -lW "$program") symbols=$(readelf --dyn-syms -W "$program")
  [[ $sections != *.debug_info* ]] || fail "usr/bin/orbyx is not stripped"
  grep -q 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "usr/bin/orbyx is not PIE bound now"
  [[ $segments == *GNU_RELRO* ]] || fail "usr/bin/orbyx has no read-only relocations"
  [[ $symbols == *__stack_chk_fail* ]] || fail "usr/bin/orbyx has no stack protector"
  if [[ $fortified == yes ]] && ! grep -q '__[a-z]*printf_chk' <<<"$symbols"; then
    fail "usr/bin/orbyx was built without _FORTIFY_SOURCE"
  fi
fi

if command -v lintian >/dev/null; then
  if ! lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log"
    fail "lintian finds errors in the package"
  fi
else
  echo "lintian is not installed: its check was skipped"
fi

field() {
  dpkg-deb -f "$deb" "$1"
}
[[ $(field Package) == orbyx ]] || fail "Package is '$(field Package)', not orbyx"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
depends=$(field Depends)
for library in libqt6widgets6 libqt6opengl6 libglu1-mesa; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "Depends does not name $library: '$depends'"
done

if command -v appstreamcli >/dev/null &&
  ! appstreamcli validate-tree --no-net --strict "$scratch/unpacked"; then
  fail "appstreamcli validate-tree refuses the package's tree"
fi

if ((failed == 0)); then
  echo "ok: $(basename "$deb") holds the $(wc -l <"$scratch/deb.list") installed files; Depends: $depends"
fi
exit "$failed"
