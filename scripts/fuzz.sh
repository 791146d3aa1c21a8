#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build for a bounded time. A crash or a sanitizer
# report makes libFuzzer exit non-zero, which fails this script.
set -euo pipefail
build=$1; seconds=${2:-30}
shopt -s nullglob
for target in "$build"/fuzz/*_fuzz; do
  corpus="$build/fuzz/$(basename "$target").corpus"
  mkdir -p "$corpus"
  # Seeds of a target lie in <project>/fuzz/seeds/<target>/ (levelcore_fuzz: levelcore/...).
  name=$(basename "$target")
  seeds="$(dirname "$0")/../${name%%_*}/fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=
  echo "fuzzing $(basename "$target") for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" $seeds 2>"$corpus.log" \
    || { tail -n 60 "$corpus.log"; exit 1; }
done
