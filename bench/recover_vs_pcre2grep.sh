#!/usr/bin/env bash
# Whole-program comparison on one generated Pascal source that holds CALLS
# lookup calls (default one million, about 86 MB; 12200000 calls going round
# 700000 IDs make about 1.06 GB): `qkrecover --json` (reading, decoding,
# matching, filling the map and printing it) against `grep -P -c -i` and
# `pcre2grep -c -u -i` with the same pattern, which match line by line and
# print a count: the bare cost of matching those bytes, by the fastest tools a
# user would pick instead. Each program runs ROUNDS times (default 5), the
# programs taking turns, pinned first to 4 cores (CORES, default 0-3) and
# then to one (the first of CORES), under /usr/bin/time -v; reported are the
# medians of the elapsed time, of the processor time (user + system), of the
# peak memory and of the page faults, and the load average before and after.
# On a machine shared with other work the processor time is the fair figure:
# the elapsed time then mostly measures the others.
# A last program line, qkrecover with a method that never matches, shows the
# memory of the searched text alone, without results.
# Goals: elapsed time at most grep -P's on 4 cores, processor time at most
# twice grep -P's; peak memory at most the file's size, results included; the
# text's memory bounded, whatever the size.
#
# Usage: bench/recover_vs_pcre2grep.sh [CALLS [IDS]]
#   SOURCE=path measures that source instead of generating one (CALLS and IDS
#   then only name it);
#   QKRECOVER=path measures another qkrecover binary;
#   BEFORE=path also measures an older build, taking turns with the others.
set -euo pipefail
cd "$(dirname "$0")/.."
calls=${1:-1000000}
ids=${2:-$calls}
rounds=${ROUNDS:-5}
cores=${CORES:-0-3}
one_core=${cores%%[-,]*}

. bench/lib/recover_build.sh
build_recover_tools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/lib/timed_runs.sh
source_file=${SOURCE:-$work/generated.pas}
[ -n "${SOURCE:-}" ] || "$build/bench/gen_recover_source" "$calls" "$source_file" "$ids"
size=$(stat -c %s "$source_file")

names=(grep pcre2grep ours text)
[ -n "${BEFORE:-}" ] && names+=(before)
run() {  # run NAME CPUS
  case $1 in
    grep) timed "$1" "$2" grep -P -c -i "$recover_pattern" "$source_file" ;;
    pcre2grep) timed "$1" "$2" pcre2grep -c -u -i "$recover_pattern" "$source_file" ;;
    ours) timed "$1" "$2" "$qkrecover" --json -q "$source_file" ;;
    text) timed "$1" "$2" "$qkrecover" --json -q -m NoSuchMethodAnywhere "$source_file" ;;
    before) timed "$1" "$2" "$BEFORE" --json -q "$source_file" ;;
  esac
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for cpus in "$cores" "$one_core"; do
  for ((round = 1; round <= rounds; round++)); do
    for name in "${names[@]}"; do run "$name" "$cpus"; done
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

recovered=$(grep -c '^  "' "$work/ours.out" || true)
printf "source:          %.1f MB, %d calls, %d string IDs (medians of %d runs, the programs in turn)\n" \
       "$(calc "$size / 1000000")" "$calls" "$recovered" "$rounds"
echo "load average:    $load_before -> $load_after ($(nproc) cores)"
# grep -P matches \w, \d and \s in ASCII only: a text with another letter is not found.
echo "grep -P counted:  $(cat "$work/grep.out") lines with a call"
for cpus in "$cores" "$one_core"; do
  echo
  echo "on cores $cpus          elapsed   user+sys   peak memory  page faults"
  for name in "${names[@]}"; do
    read -r s c m f <<<"$(medians "$name" "$cpus")"
    case $name in
      grep) label="grep -P -c -i" ;;
      pcre2grep) label="pcre2grep -c -u -i" ;;
      ours) label="qkrecover --json" ;;
      text) label="  finding nothing" ;;
      before) label="qkrecover before" ;;
    esac
    printf "%-20s %7.3f s %8.3f s %10.1f MB %12d\n" "$label" "$s" "$c" "$(calc "$m * 1024 / 1000000")" "$f"
    eval "s_$name=$s c_$name=$c m_$name=$m"
  done
  printf "vs grep -P:      elapsed %.2f (goal on 4 cores: at most 1), processor %.2f (goal: at most 2)\n" \
         "$(calc "$s_ours / $s_grep")" "$(calc "$c_ours / $c_grep")"
  printf "vs pcre2grep:    elapsed %.2f, processor %.2f\n" \
         "$(calc "$s_ours / $s_pcre2grep")" "$(calc "$c_ours / $c_pcre2grep")"
  printf "peak / file:     %.2f (goal: at most 1)\n" "$(calc "$m_ours * 1024 / $size")"
done
