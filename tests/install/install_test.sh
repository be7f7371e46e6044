#!/usr/bin/env bash
# Installs BUILD_DIR under a temporary prefix and unpacks its Debian package
# into a temporary root; from each, zepra creates a server, answers a query
# and saves a picture of the register, with no library path set. The package
# carries its manual page, copyright, changelog and catalogue entry, and
# passes Debian's checks (lintian, desktop-file-validate, appstreamcli).
# Usage: install_test.sh BUILD_DIR PRIVATE_LIBDIR (lib/x86_64-linux-gnu/zepra)
set -euo pipefail
build=$(cd "$1" && pwd)
libdir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/zepra_*.deb)
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "the package does not declare Qt" >&2; exit 1; }

check() {
  local where=$1 zepra=$2
  echo "== $where"
  # Every library of ours comes from beside the program, none from the build.
  if env -u LD_LIBRARY_PATH ldd "$zepra" | grep libzepra_ | grep -v "=> ${zepra%/zepra}/../$libdir/"; then
    echo "$where: a library resolves outside the installation" >&2; return 1
  fi
  local server="$work/server-$where" picture="$work/register-$where.png"
  run() { env -u LD_LIBRARY_PATH -u ZEPRA_MODULE HOME="$work/home" QT_QPA_PLATFORM=offscreen "$zepra" "$@"; }
  run init "$server" >/dev/null
  local count
  count=$(echo "SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO;" | run sql "$server" | tail -1)
  [ "$count" -gt 0 ] || { echo "$where: zepra sql counted '$count' locations" >&2; return 1; }
  run run --db "$server" --screenshot "$picture"
  [ -s "$picture" ] || { echo "$where: zepra run saved no picture" >&2; return 1; }
  echo "$where: $count locations, picture saved"
}

check prefix "$work/prefix/bin/zepra"
check package "$work/root/usr/bin/zepra"
grep -q '^Exec=zepra run --erro-em-janela$' "$work/root/usr/share/applications/zepra.desktop"
[ -f "$work/root/usr/share/icons/hicolor/scalable/apps/zepra.svg" ]
for file in share/man/man1/zepra.1.gz share/doc/zepra/copyright share/doc/zepra/changelog.gz \
            share/metainfo/br.com.zepra.localizacao.metainfo.xml; do
  [ -s "$work/root/usr/$file" ] || { echo "the package lacks /usr/$file" >&2; exit 1; }
done
desktop-file-validate "$work/root/usr/share/applications/zepra.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/br.com.zepra.localizacao.metainfo.xml"
# Errors and warnings only: the hardening notes concern the package's own
# build (scripts/package.sh), not this tree's.
lintian --fail-on error,warning "$deb"
