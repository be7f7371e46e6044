#!/usr/bin/env bash
# Installs what the build needs (when missing), then configures and builds a preset.
# Usage: scripts/setup.sh [preset]
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ qt6-base-dev libsqlite3-dev sqlite3 libgtest-dev
          libbenchmark-dev fonts-liberation poppler-utils xvfb xauth ccache
          cups printer-driver-cups-pdf dpkg-dev file libedit-dev
          libqt6sql6-sqlite postgresql libpq-dev openssl)
# libFuzzer and the sanitizers' runtime for Debian's clang (14 on bookworm)
[ "$preset" = fuzz ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
