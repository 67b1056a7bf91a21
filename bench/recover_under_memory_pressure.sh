#!/usr/bin/env bash
# Runs the recovery of a generated 1 GB source (12.2 million calls, 700 000
# string IDs) RUNS times (default 200) on 4 cores while another process holds
# PERCENT (default 85) of the free memory and keeps taking and giving back
# some hundreds of megabytes of it, as other work on a busy machine does. A
# run must never fail while memory is to be had: prints every failed run's
# message and the count of failures, and exits 1 if there was any.
#
# Usage: bench/recover_under_memory_pressure.sh [RUNS] [PERCENT]
#   QKRECOVER=path runs another qkrecover binary (an older build, say);
#   SOURCE=path recovers that source instead of generating one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
percent=${2:-85}

. bench/lib/recover_build.sh
build_recover_tools fill_memory

work=$(mktemp -d)
filler=
cleanup() {
  # The filler ends by the signal: under set -e its status would be the script's.
  if [ -n "$filler" ] && kill "$filler" 2>/dev/null; then wait "$filler" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source_file=${SOURCE:-$work/generated.pas}
[ -n "${SOURCE:-}" ] || "$build/bench/gen_recover_source" 12200000 "$source_file" 700000

"$build/bench/fill_memory" "$percent" >"$work/filler.out" &
filler=$!
while [ ! -s "$work/filler.out" ]; do
  kill -0 "$filler" 2>/dev/null || { echo "the memory filler did not start (killed for memory?)" >&2; exit 1; }
  sleep 0.2
done
echo "memory filler: $(cat "$work/filler.out"); load $(cut -d' ' -f1-3 /proc/loadavg)"

failures=0
for ((run = 1; run <= runs; run++)); do
  kill -0 "$filler" 2>/dev/null || { echo "the memory filler was killed after $((run - 1)) runs" >&2; exit 1; }
  if ! taskset -c 0-3 "$qkrecover" --json -q "$source_file" >/dev/null 2>"$work/err"; then
    failures=$((failures + 1))
    echo "run $run failed: $(tail -n 1 "$work/err")"
  fi
done
echo "$runs runs, $failures failed; load $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$failures" -eq 0 ]
