#!/usr/bin/env bash
# Balance report: plays N seeds of an autoplayer strategy headless and draws money and guild rank by day for
# all of them into one PNG (gnuplot). Each run gets a private game directory (the build's DATA linked, its own
# SAVE), so runs go side by side and never touch the build's saves.
#
#   scripts/balance.sh [-s win|broke] [-n SEEDS] [-j JOBS] [-o PNG] [-k CSV_DIR] [BUILD_DIR]
#
# Defaults: win, 10 seeds (0-9), 2 jobs, docs/balance-<strategy>.png, build/. The per-seed reports
# (CSV_DIR/seed<N>.csv, kept with -k) have the columns of --report; the last line of each run's stderr,
# its summary, is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
strategy=win seeds=10 jobs=2 out="" keep=""
while getopts "s:n:j:o:k:" opt; do
  case $opt in
    s) strategy=$OPTARG ;;
    n) seeds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) out=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) echo "usage: $0 [-s win|broke] [-n SEEDS] [-j JOBS] [-o PNG] [-k CSV_DIR] [BUILD_DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
build=${1:-build}
out=${out:-docs/balance-$strategy.png}
exe="$build/tembrow"
[ -x "$exe" ] || { echo "balance: no $exe; build first (scripts/build.sh)" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing (scripts/setup.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$(cd "$build/DATA" && pwd)
csv=${keep:-$work/csv}
mkdir -p "$csv"

run() {
  local seed=$1 game="$work/game$1"
  mkdir -p "$game/DATA/SAVE"
  for d in "$data"/*; do
    [ "$(basename "$d")" = SAVE ] || ln -s "$d" "$game/DATA/"
  done
  "$exe" --headless --game-dir "$game" --autoplay "$strategy:$seed" --report "$csv/seed$seed.csv" \
    2>"$work/err$seed" >/dev/null || true
  tail -n 1 "$work/err$seed"
}
export -f run
export exe work data csv strategy
seq 0 $((seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'run {}'

mkdir -p "$(dirname "$out")"
plots_money="" plots_rank=""
for ((s = 0; s < seeds; s++)); do
  f="$csv/seed$s.csv"
  [ -s "$f" ] || continue
  plots_money+="'$f' using 1:3 with lines lw 1.5 title 'seed $s', "
  plots_rank+="'$f' using 1:5 with lines lw 1.5 notitle, "
done
[ -n "$plots_money" ] || { echo "balance: no run wrote a report" >&2; exit 1; }
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,900 font "sans,11"
set output '$out'
set datafile separator ','
set key autotitle columnhead
set multiplot layout 2,1 title "Autoplayer '$strategy', $seeds seeds: money and guild rank at the end of each day"
set xlabel 'day'
set xrange [1:100]
set ylabel 'money'
set grid
set key outside right top
plot ${plots_money%, }
set ylabel 'guild rank (1 best; 11-100 unlisted)'
set yrange [100:1]
plot ${plots_rank%, }
unset multiplot
GNUPLOT
echo "balance: wrote $out"
