#!/usr/bin/env bash
# The benchmarks that open windows leave Qt's notices for developers off the
# terminal, as the host does: a short run of each over a small server says
# nothing of Qt's. Usage: quiet_test.sh BIN_DIR
set -euo pipefail
bin=$1
said=$(mktemp)
trap 'rm -f "$said"' EXIT

quiet() {
  env -u XDG_RUNTIME_DIR -u ZEPRA_QT_MESSAGES ZEPRA_BENCH_LOCATIONS=200 QT_QPA_PLATFORM=offscreen \
    "$bin/$1" --benchmark_filter="$2" >/dev/null 2>"$said"
  if grep -E 'This plugin does not support|XDG_RUNTIME_DIR|^QStandardPaths|^qt\.' "$said"; then
    echo "$1 printed Qt's notices" >&2
    return 1
  fi
}
quiet location_bench 'BM_ExecutaLocalizacao/'
quiet search_bench 'BM_PesquisaGlobalOpen/'
quiet report_bench 'BM_DirectPdfWriter'
