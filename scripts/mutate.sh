#!/usr/bin/env bash
# Mutation probe: applies single faults from tests/mutations.tsv, one at a time, to a scratch copy of the
# source tree, rebuilds it incrementally and runs the unit and scenario tests. A mutation is "caught" when a
# test fails (or the run times out), "survived" when every test still passes.
#
#   scripts/mutate.sh [-c] [-j N] [-t SECONDS] [-k TEXT] [TABLE]
#     -c          only check that every pattern occurs exactly once; build and run nothing
#     -j N        build and test jobs (default 4)
#     -t SECONDS  time allowed for the tests of one mutation (default 600)
#     -k TEXT     only the rows whose file or reason contains TEXT
#     TABLE       default tests/mutations.tsv
#
# The table has four tab-separated columns: file (from the repository root), pattern, replacement, why it
# matters. The pattern is plain text, not a regular expression (\n stands for a newline), and must occur
# exactly once in its file: a row that matches nothing or more than once fails the run, so the table cannot
# silently go stale. Lines starting with # and empty lines are skipped. A mutation that does not compile also
# fails the run. With -c it only checks that every row applies, on the source tree itself (a quick test).
#
# The scratch copy lives in build-mutate/ (TEMBROW_MUTATE_DIR to choose another folder) and is kept between
# runs, so a second run only rebuilds what changed. Exit status: 0 when every row applied and built, 1 when a
# row is broken, 2 when the unmutated tests fail.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=4 limit=600 only="" table=tests/mutations.tsv check=0
while getopts "cj:t:k:" opt; do
  case $opt in
    c) check=1 ;;
    j) jobs=$OPTARG ;;
    t) limit=$OPTARG ;;
    k) only=$OPTARG ;;
    *) sed -n '2,11p' "$0"; exit 1 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] && table=$1
[ -f "$table" ] || { echo "mutate.sh: no table $table"; exit 1; }
table=$(cd "$(dirname "$table")" && pwd)/$(basename "$table")
scratch=${TEMBROW_MUTATE_DIR:-$root/build-mutate}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# Patterns and replacements are plain text; the two characters \n stand for a newline.
count() { PAT=$2 perl -0777 -ne '($p = $ENV{PAT}) =~ s/\\n/\n/g; $n = () = /\Q$p\E/g; print $n' "$1"; }
apply() {
  PAT=$2 REP=$3 perl -0777 -pi -e \
    'BEGIN { ($p = $ENV{PAT}) =~ s/\\n/\n/g; ($r = $ENV{REP}) =~ s/\\n/\n/g } s/\Q$p\E/$r/' "$1"
}
rows() { grep -v -e '^#' -e '^$' "$table"; }

if [ "$check" = 1 ]; then
  bad=0 n=0
  while IFS=$'\t' read -r file pattern replacement why; do
    n=$((n + 1))
    if [ -z "$why" ] || [ -z "$replacement" ]; then echo "BROKEN    $file: a row needs four columns"; bad=1; continue; fi
    if [ ! -f "$file" ]; then echo "BROKEN    $file: no such file ($why)"; bad=1; continue; fi
    c=$(count "$file" "$pattern")
    [ "$c" = 1 ] || { echo "BROKEN    $file: pattern found $c times, refresh it: $pattern ($why)"; bad=1; }
  done < <(rows)
  [ "$bad" = 0 ] && echo "mutate.sh: all $n rows apply"
  exit "$bad"
fi

# ---- the scratch copy: the working tree as it is, without builds and without git ----
# A file whose content changed is copied with a fresh time stamp, so the incremental build always sees it,
# whatever time stamp the working tree gives it; files gone from the tree are removed.
src=$scratch/src
bld=$src/build
stage=$scratch/stage
rm -rf "$stage"
mkdir -p "$stage" "$src"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./DATA -cf - . | tar -C "$stage" -xf -
(cd "$stage" && find . -type f) | while IFS= read -r f; do
  cmp -s "$stage/$f" "$src/$f" || { mkdir -p "$(dirname "$src/$f")" && cp --preserve=mode "$stage/$f" "$src/$f"; }
done
(cd "$src" && find . -path ./build -prune -o -type f -print) | while IFS= read -r f; do
  [ -e "$stage/$f" ] || rm -f "$src/$f"
done
rm -rf "$stage"
# Files a mutation touched since the last good build (a run stopped half-way leaves one): touched again, so
# the build cannot keep an object compiled from a mutated text.
dirty=$scratch/dirty
if [ -f "$dirty" ]; then
  while read -r f; do [ -f "$src/$f" ] && touch "$src/$f"; done <"$dirty"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The loader tests' real files stay where they are: ../shared/realdata beside the tree, or TEMBROW_REALDATA_DIR.
realdata=${TEMBROW_REALDATA_DIR:-$(cd "$root/.." && pwd)/shared/realdata}
cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEMBROW_BENCH=OFF -DTEMBROW_RENDER_TESTS=OFF \
  -DTEMBROW_REALDATA_DIR="$realdata" "${launcher[@]}" >"$scratch/configure.log" 2>&1 ||
  { tail -20 "$scratch/configure.log"; echo "mutate.sh: configure failed"; exit 2; }
targets=(--target tembrow tembrow_unit_tests tembrow_scenario_tests)

build() { cmake --build "$bld" -j "$jobs" "${targets[@]}" >"$scratch/build.log" 2>&1; }
run_tests() {
  timeout "$limit" ctest --test-dir "$bld" -j "$jobs" -L 'unit|scenario' --stop-on-failure --timeout 120 \
    >"$scratch/test.log" 2>&1
}

echo "mutate.sh: building the unmutated copy in $bld"
build || { tail -30 "$scratch/build.log"; echo "mutate.sh: the unmutated source does not build"; exit 2; }
: >"$dirty"
run_tests || { grep -E 'Failed|\*\*\*' "$scratch/test.log" | head; echo "mutate.sh: the unmutated tests fail"; exit 2; }

# ---- one mutation at a time ----
caught=0 survived=0 broken=0 total=0
survivors=()
row=0
while IFS=$'\t' read -r file pattern replacement why || [ -n "$file" ]; do
  row=$((row + 1))
  case $file in '' | '#'*) continue ;; esac
  if [ -n "$only" ] && [[ "$file $why" != *"$only"* ]]; then continue; fi
  total=$((total + 1))
  label="row $row $file: $why"
  if [ ! -f "$src/$file" ]; then
    echo "BROKEN    $label (no such file)"; broken=$((broken + 1)); continue
  fi
  n=$(count "$src/$file" "$pattern")
  if [ "$n" != 1 ]; then
    echo "BROKEN    $label (pattern found $n times: $pattern)"; broken=$((broken + 1)); continue
  fi
  cp "$src/$file" "$scratch/original"
  echo "$file" >>"$dirty"
  apply "$src/$file" "$pattern" "$replacement"
  start=$SECONDS
  built=1
  if ! build; then
    built=0
    echo "BROKEN    $label (the mutation does not compile; see $scratch/build-row$row.log)"
    cp "$scratch/build.log" "$scratch/build-row$row.log"
    broken=$((broken + 1))
  else
    run_tests
    rc=$?
    if [ "$rc" = 0 ]; then
      echo "survived  $label  [$((SECONDS - start)) s]"
      survived=$((survived + 1)); survivors+=("$label")
    else
      # the first test that failed or timed out, not one that was skipped (ctest lists those too)
      first=$(grep -vE '\((Skipped|Not Run|Disabled)\)' "$scratch/test.log" | grep -m1 -oE '[0-9]+ - [A-Za-z0-9_./]+ \(' |
        sed 's/^[0-9]* - //; s/ ($//')
      [ "$rc" = 124 ] && first="the tests ran out of time"
      echo "caught    $label  [$((SECONDS - start)) s; ${first:-a test failed}]"
      caught=$((caught + 1))
    fi
  fi
  # Restored with a fresh time stamp, so the next build compiles the original again; until then it stays on
  # the dirty list (a build that failed may have left other files of the list unbuilt).
  cat "$scratch/original" >"$src/$file"
  [ "$built" = 1 ] && echo "$file" >"$dirty"
done <"$table"

tried=$((caught + survived))
share=0
[ "$tried" -gt 0 ] && share=$((100 * caught / tried))
echo "mutate.sh: $caught caught, $survived survived of $tried mutations (${share} % caught); $broken broken rows"
for s in "${survivors[@]}"; do echo "  survived: $s"; done
[ "$broken" -eq 0 ]
