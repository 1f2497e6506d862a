#!/usr/bin/env bash
# Thousands of figures and hundreds of trips between menu and figures through
# the real binary: its peak memory stays that of a short run, and it runs on a
# small stack, so nothing grows with the length of the run.
set -euo pipefail
bin=${LINEFIGS_BIN:?LINEFIGS_BIN must name the linefigs binary}

source "$(dirname "${BASH_SOURCE[0]}")/lib/fixtures.sh"
fixtures_begin long_headless_run
need_tool /usr/bin/time time

# Points within a few pixels of each other keep the figures cheap to draw.
awk 'BEGIN { for (i = 0; i < 360; i++)
               printf "%d,%d,%d,%d\r\n", 158 + i % 3, 159 + i % 4, 99 + i % 2, 100 + i % 3 }' \
    > "$work/str4.DAT"

figure_polls=1522
# Each trip: a digit, ten figures of that kind, Esc in a draw pass; every
# tenth trip also a freeze.
script_for() {
    local trips=$1 poll=0 t
    args=()
    for ((t = 0; t < trips; t++)); do
        args+=(--key "$poll:$((t % 3 + 1))")
        ((t % 10 == 9)) && args+=(--key "$((poll + 100)):space" --key "$((poll + 105)):space")
        poll=$((poll + 10 * figure_polls + 60))
        args+=(--key "$poll:esc")
        poll=$((poll + 1))
    done
    args+=(--key "$((poll + 3)):esc")
}

# Peak resident memory in kB of a run of the whole script, on a 1 MB stack;
# with a poll count it stops there. Both runs parse the same arguments.
peak_kb() {
    script_for 1000
    (ulimit -s 1024
     exec /usr/bin/time -o "$work/time.txt" -f %M \
         "$bin" --backend headless -C "$work" --start-time 12:00:00 "${args[@]}" "$@") \
        > "$work/out.txt" 2> "$work/err.txt" || {
        echo "run ${*:-to the end} failed with status $?:" >&2
        cat "$work/err.txt" >&2
        exit 1
    }
    tail -n 1 "$work/time.txt"
}

short=$(peak_kb --polls $((2 * (10 * figure_polls + 61))))
long=$(peak_kb)
echo "peak RSS: 2 trips ${short} kB, 1000 trips (10000 figures) ${long} kB"
if ((long > short + 1024)); then
    echo "memory grew with the length of the run" >&2
    exit 1
fi
