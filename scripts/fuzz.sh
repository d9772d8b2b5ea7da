#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a short while
# (FUZZ_SECONDS, default 15) from its seed corpus in tests/fuzz/corpus/<name without fuzz_>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTEMBROW_FUZZ=ON -DTEMBROW_TESTS=OFF -DTEMBROW_BENCH=OFF \
  -DTEMBROW_DATAKIT=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p')
for t in $targets; do
  cmake --build build-fuzz --target "$t" -j "$(nproc)"
  corpus="tests/fuzz/corpus/${t#fuzz_}"
  work="build-fuzz/corpus/${t#fuzz_}"
  mkdir -p "$work" "$corpus"
  echo "fuzz: $t for ${seconds}s"
  (cd build-fuzz && "./tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=0 \
    "../$work" "../$corpus" 2>&1 | tail -25)
done
