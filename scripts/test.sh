#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest; non-zero on any failure.
# With CI=true (or TEMBROW_SANITIZE=1) the unit and scenario tests also run under ASan + UBSan, and the
# fuzz targets run briefly (scripts/fuzz.sh). With TEMBROW_MUTATE=1 the mutation probe runs last
# (scripts/mutate.sh, slow: about a minute per mutation); a row that no longer applies fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export LANG=C.UTF-8 LC_ALL=C.UTF-8
./scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ "${CI:-}" = "true" ] || [ "${TEMBROW_SANITIZE:-0}" = "1" ]; then
  # The sanitizer build copies the DATA tree the release build generated (the kits' output is byte-identical
  # on every run) instead of building and running the kits again, and compiles at -O1 with line tables only.
  # It is compiled with clang, as the fuzz targets are: clang builds it in two thirds of GCC's CPU time, and
  # the tests run about as fast (an existing build-asan keeps the compiler it was configured with).
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEMBROW_SANITIZE=ON -DTEMBROW_BENCH=OFF \
    -DTEMBROW_RENDER_TESTS=OFF -DTEMBROW_DATAKIT=OFF -DTEMBROW_DATA_FROM="$PWD/build/DATA" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build build-asan -j "$(nproc)" --target tembrow_unit_tests tembrow_scenario_tests tembrow
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -L 'unit|scenario'
  ./scripts/fuzz.sh
fi
if [ "${TEMBROW_MUTATE:-0}" = "1" ]; then
  ./scripts/mutate.sh -j "$(nproc)"
fi
echo "test.sh: all tests passed"
