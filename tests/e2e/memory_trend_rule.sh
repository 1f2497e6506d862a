#!/usr/bin/env bash
# scripts/memory-trend, the rule the long runs judge memory by, on series of
# samples: it lets noise and one-off rises pass, and fails a steady leak of a
# 64-byte block per figure, wherever it sits among them. Two series were
# recorded by scripts/soak-frontends with 10,000 figures of the window: one of
# today's program (window_flat), one of a copy that lost a malloc(64)
# at the start of every figure (window_leaking_64_bytes_a_figure).
set -euo pipefail
src=${LINEFIGS_SOURCE_DIR:?LINEFIGS_SOURCE_DIR must name the source tree}
source "$src/tests/e2e/lib/fixtures.sh"
fixtures_begin memory_trend_rule
trend=$src/scripts/memory-trend
series=$src/tests/e2e/memory_series
failures=0

# judge NAME EXPECTED_STATUS FILE [OPTIONS...]: the verdict's status, and a
# verdict line naming the run for a judged series.
judge() {
  local name=$1 expected=$2 file=$3 status=0
  shift 3
  "$trend" -n "$name" "$@" "$file" >"$work/out" 2>"$work/err" || status=$?
  if ((status != expected)); then
    echo "memory_trend_rule: $name: status $status, expected $expected" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  elif ((status != 2)) && ! grep -q "^memory-trend: $name: rss_kb " "$work/out"; then
    echo "memory_trend_rule: $name: no verdict line:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  elif ((status == 2)) && [[ ! -s $work/err ]]; then
    echo "memory_trend_rule: $name: refused without saying why" >&2
    failures=$((failures + 1))
  fi
}

# Samples where the soak takes them for 10,000 figures: figure 100 and every
# 500th; rss_kb in kB as a function of the figure f. The jitter term moves a
# page either way, in no order.
jitter='4 * ((f * 7919) % 3 - 1)'
leak='int(f * 64 / 4096) * 4'
while IFS='|' read -r name expected rss; do
  [[ -n $name ]] || continue
  awk "function sample(f) { printf \"figure=%d rss_kb=%d fds=7\\n\", f, $rss }
       BEGIN { sample(100); for (f = 500; f <= 10000; f += 500) sample(f) }" >"$work/$name.samples"
  judge "$name" "$expected" "$work/$name.samples"
done <<EOF
flat|0|14736
flat with a page of jitter either way|0|14736 + $jitter
a one-off rise of 2 MB while warming up|0|14736 + (f >= 500 ? 2048 : 0)
a one-off rise of 1 MB mid-run|0|14736 + (f > 5000 ? 1024 : 0) + $jitter
memory given back along the run|0|20000 - int(f / 10)
a 64-byte block per figure, in whole pages|1|14736 + $leak
a 64-byte block per figure under a page of jitter|1|14736 + $leak + $jitter
a 64-byte block per figure and 1 MB given back mid-run|1|16000 - (f > 5000 ? 1024 : 0) + $leak
a 64-byte block per figure from figure 2000 on|1|14736 + (f > 2000 ? int((f - 2000) * 64 / 4096) * 4 : 0)
EOF

judge "today's window" 0 "$series/window_flat.samples"
judge "the window losing 64 bytes a figure" 1 "$series/window_leaking_64_bytes_a_figure.samples"
# Judged from its first sample, the planted leak's run still fails.
judge "the leaking window from figure 100" 1 "$series/window_leaking_64_bytes_a_figure.samples" -f 100

# Series it must refuse to judge rather than pass.
head -n 3 "$series/window_flat.samples" >"$work/three.samples"
judge "three samples" 2 "$work/three.samples" -f 100
seq 20 | awk '{ print "figure=" $1 * 30 " rss_kb=14000" }' >"$work/short.samples"
judge "stretches of 30 figures" 2 "$work/short.samples"
sed 's/ rss_kb=[0-9]*//' "$series/window_flat.samples" >"$work/no_rss.samples"
judge "no rss_kb" 2 "$work/no_rss.samples"
tac "$series/window_flat.samples" >"$work/backwards.samples"
judge "figures in the wrong order" 2 "$work/backwards.samples"

((failures == 0)) || { echo "memory_trend_rule: $failures case(s) failed" >&2; exit 1; }
echo "memory_trend_rule: every series judged as expected"
