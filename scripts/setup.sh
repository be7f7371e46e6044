#!/usr/bin/env bash
# Installs what the build needs (when missing), then configures and builds a preset.
# Usage: scripts/setup.sh [preset]   (default, asan, fuzz, package)
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libsqlite3-dev sqlite3 libgtest-dev
          libbenchmark-dev fonts-liberation poppler-utils xvfb xauth ccache
          cups printer-driver-cups-pdf dpkg-dev file libedit-dev
          libqt6sql6-sqlite postgresql libpq-dev openssl lintian desktop-file-utils appstream)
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

configure=()
# The package's binaries are built with Debian's build flags, hardening included.
if [ "$preset" = package ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  configure=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
             -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags")
fi
cmake --preset "$preset" "${configure[@]}" >/dev/null
cmake --build --preset "$preset"
