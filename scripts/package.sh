#!/usr/bin/env bash
# Builds the Debian package of zepra: build/package/zepra_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
cpack --config build/default/CPackConfig.cmake -B build/package
ls build/package/*.deb
