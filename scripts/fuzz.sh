#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer) and runs each for a while, at
# the lowest priority. New inputs go to build/fuzz/corpus/TARGET (seeded from
# fuzz/corpus/TARGET), crashes to build/fuzz/crashes/TARGET.
# Usage: scripts/fuzz.sh [SECONDS_EACH] [TARGET]...   (default 600 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(dialect postgres_dialect statement_reader logo)

bash scripts/setup.sh fuzz
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  echo "== $target: $seconds s"
  nice -n 19 "build/fuzz/bin/${target}_fuzz" "$corpus" "fuzz/corpus/$target" "${dictionary[@]}" \
    -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1
done
