#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a short while (FUZZ_SECONDS,
# default 15; FUZZ_SEED, default 1) from its seed corpus in tests/fuzz/corpus/<name without fuzz_>/. The
# model and image loaders also start from the data kit's models and textures (build/DATA/XFile, when built)
# and from the real files of shared/realdata/x, read in place. An input that makes a target ask for more
# than 1 GB at once fails the run as a crash does. One fuzzer runs per core at a time (FUZZ_JOBS, default nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
# A fixed seed (FUZZ_SEED) makes the short pass walk the same inputs on every run, so CI does not pass or
# fail by luck; longer runs by hand should take other seeds (FUZZ_SEED=0 picks one at random).
seed="${FUZZ_SEED:-1}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTEMBROW_FUZZ=ON -DTEMBROW_TESTS=OFF -DTEMBROW_BENCH=OFF \
  -DTEMBROW_DATAKIT=OFF >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z0-9_]*\):.*/\1/p')
realdata=""
for d in ../shared/realdata/x /work/shared/realdata/x; do
  if [ -d "$d" ]; then realdata="$(cd "$d" && pwd)"; break; fi
done
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cmake --build build-fuzz --target $targets -j "$(nproc)"
# One fuzzer per core at a time: each still gets its whole FUZZ_SECONDS of one core, and a two-core machine
# runs the pass in half the time. Each one's output goes to build-fuzz/<name>.log and its end is shown.
jobs="${FUZZ_JOBS:-$(nproc)}"
pids=() names=() failed=0
report() {
  local pid=$1 name=$2
  if wait "$pid"; then echo "fuzz: fuzz_$name done"; else echo "fuzz: fuzz_$name FAILED"; failed=1; fi
  tail -25 "build-fuzz/$name.log"
}
for t in $targets; do
  name="${t#fuzz_}"
  corpus="tests/fuzz/corpus/$name"
  work="build-fuzz/corpus/$name"
  mkdir -p "$work" "$corpus"
  seeds=("$PWD/$corpus")
  case "$name" in
    model_loader | image_loader)
      if [ -d build/DATA/XFile ]; then seeds+=("$PWD/build/DATA/XFile"); fi
      if [ -n "$realdata" ]; then seeds+=("$realdata"); fi
      ;;
  esac
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    report "${pids[0]}" "${names[0]}"
    pids=("${pids[@]:1}") names=("${names[@]:1}")
  fi
  echo "fuzz: $t for ${seconds}s"
  (cd build-fuzz && exec "./tests/fuzz/$t" -max_total_time="$seconds" -seed="$seed" -print_final_stats=0 \
    -malloc_limit_mb=1024 "../$work" "${seeds[@]}" >"$name.log" 2>&1) &
  pids+=($!) names+=("$name")
done
for i in "${!pids[@]}"; do report "${pids[$i]}" "${names[$i]}"; done
exit "$failed"
