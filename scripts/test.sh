#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: scripts/test.sh [preset]
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."
bash scripts/setup.sh "$preset"
ctest --preset "$preset" -j2
