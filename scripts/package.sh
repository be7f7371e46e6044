#!/usr/bin/env bash
# Builds the Debian package of zepra, build/package/zepra_VERSION_ARCH.deb,
# from a build tree of its own (build/package-build, without the tests) made
# with Debian's build flags, hardening included; then checks it with lintian,
# which must find no error, no warning and no hardening note.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
cpack --config build/package-build/CPackConfig.cmake -B build/package
deb=$(ls build/package/zepra_*.deb)
lintian -I --fail-on error,warning "$deb" | tee build/package/lintian.txt
if grep -q 'hardening-' build/package/lintian.txt; then
  echo "lintian finds the binaries unhardened" >&2
  exit 1
fi
echo "$deb"
