#!/usr/bin/env bash
# Sets up, builds and opens the tire location register over the demo server.
# Usage: scripts/run.sh [zepra run options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
zepra=build/default/bin/zepra
server=${ZEPRA_DEMO_DIR:-$PWD/build/demo-server}
[ -d "$server" ] || "$zepra" init "$server"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot=${ZEPRA_SCREENSHOT:-$PWD/build/register.png}
  echo "No display available: running the register offscreen and saving a picture of it."
  QT_QPA_PLATFORM=offscreen "$zepra" run --db "$server" --screenshot "$shot" "$@"
  echo "Picture of the register: $shot"
else
  "$zepra" run --db "$server" "$@"
fi
