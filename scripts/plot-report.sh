#!/usr/bin/env bash
# Draws an autoplay economy report (--report FILE.csv) as a PNG with gnuplot:
# money (balance, earned, spent) above, progress (bought, customers served, staff) below,
# against game time in minutes.
#
#   scripts/plot-report.sh economy.csv economy.png
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 REPORT.csv OUT.png" >&2
  exit 2
fi
report=$1
out=$2
if [ ! -r "$report" ]; then
  echo "plot-report: cannot read $report" >&2
  exit 1
fi
if [ "$(head -n 1 "$report")" != "time,balance,earned,spent,bought,customers,staff" ]; then
  echo "plot-report: $report is not an autoplay report (its first line should be the column names)" >&2
  exit 1
fi
if [ "$(wc -l < "$report")" -lt 2 ]; then
  echo "plot-report: $report has no rows" >&2
  exit 1
fi
if ! command -v gnuplot > /dev/null; then
  echo "plot-report: gnuplot is missing; scripts/setup.sh installs it" >&2
  exit 1
fi

terminal="pngcairo size 1200,900 font 'DejaVu Sans,11'"
if ! gnuplot -e "set terminal" 2>&1 | grep -q pngcairo; then terminal="png size 1200,900"; fi

gnuplot <<GNUPLOT
set terminal $terminal
set output '$out'
set datafile separator ','
set key autotitle columnhead top left
set grid
set lmargin 10
set rmargin 10
set multiplot layout 2,1 title "Autoplay economy: $(basename "$report")"
set ylabel 'money'
plot '$report' using (\$1/60):2 with lines lw 2 title 'balance', \
     '' using (\$1/60):3 with lines lw 2 title 'earned', \
     '' using (\$1/60):4 with lines lw 2 title 'spent'
set xlabel 'game time (minutes)'
set ylabel 'bought, customers'
set y2label 'staff'
set y2tics
set ytics nomirror
plot '$report' using (\$1/60):5 with steps lw 2 title 'bought', \
     '' using (\$1/60):6 with lines lw 2 title 'customers served', \
     '' using (\$1/60):7 axes x1y2 with steps lw 2 title 'staff'
unset multiplot
GNUPLOT
echo "plot-report: wrote $out"
