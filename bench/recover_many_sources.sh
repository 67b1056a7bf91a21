#!/usr/bin/env bash
# Many sources at once: UNITS (default 200) generated Pascal units of about
# 500 KB each, every unit with IDs of its own, recovered by one
# `qkrecover --json` into one map, against `grep -P -c -i` with the same
# pattern over the same files (one process, one file after the other: the
# bare cost of matching those bytes). Each program runs ROUNDS times (default
# 5), in turn, pinned to 4 cores (CORES, default 0-3) and then to all of the
# machine's; reported are the medians of the elapsed time, the processor time
# (user + system), the peak memory and the page faults, and the load average.
#
# Usage: bench/recover_many_sources.sh [UNITS]
#   QKRECOVER=path measures another qkrecover binary.
set -euo pipefail
cd "$(dirname "$0")/.."
units=${1:-200}
rounds=${ROUNDS:-5}
cores=${CORES:-0-3}
all_cores=0-$(($(nproc) - 1))

. bench/lib/recover_build.sh
build_recover_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/lib/timed_runs.sh
calls_per_unit=5800  # about 500 KB
for ((unit = 0; unit < units; unit++)); do
  "$build/bench/gen_recover_source" "$calls_per_unit" "$work/unit$unit.pas" "$calls_per_unit" \
    "$((unit * calls_per_unit))"
done
files=("$work"/unit*.pas)
size=$(cat "${files[@]}" | wc -c)

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for cpus in "$cores" "$all_cores"; do
  for ((round = 1; round <= rounds; round++)); do
    timed grep "$cpus" grep -P -c -i "$recover_pattern" "${files[@]}"
    timed ours "$cpus" "$qkrecover" --json -q "${files[@]}"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

printf "sources:         %d units, %.1f MB, %d string IDs recovered (medians of %d runs, in turn)\n" \
       "$units" "$(calc "$size / 1000000")" "$(grep -c '^  "' "$work/ours.out" || true)" "$rounds"
echo "load average:    $load_before -> $load_after ($(nproc) cores)"
for cpus in "$cores" "$all_cores"; do
  echo
  echo "on cores $cpus          elapsed   user+sys   peak memory  page faults"
  for name in grep ours; do
    read -r s c m f <<<"$(medians "$name" "$cpus")"
    label=$([ "$name" = grep ] && echo "grep -P -c -i" || echo "qkrecover --json")
    printf "%-20s %7.3f s %8.3f s %10.1f MB %12d\n" "$label" "$s" "$c" "$(calc "$m * 1024 / 1000000")" "$f"
    eval "s_$name=$s c_$name=$c"
  done
  printf "vs grep -P:      elapsed %.2f, processor %.2f\n" "$(calc "$s_ours / $s_grep")" "$(calc "$c_ours / $c_grep")"
done
