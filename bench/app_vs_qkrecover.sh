#!/usr/bin/env bash
# The main window against the command line on the generated source of
# recover_vs_pcre2grep.sh (CALLS lookup calls, default one million, about
# 86 MB): `app_process` starts Qt on the offscreen platform, makes the real
# window, puts the file into the file box and presses Process (the progress
# window, the results list sized to the map); `qkrecover` recovers the same
# file and prints the pairs. Each runs three times under /usr/bin/time -v;
# reported are the run with the median elapsed time, its peak memory, and
# the time of Process alone as the window measured it.
# Goal: the window's elapsed time at most 1.2 times qkrecover's.
#
# Usage: bench/app_vs_qkrecover.sh [CALLS]
set -euo pipefail
cd "$(dirname "$0")/.."
calls=${1:-1000000}

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target qkrecover gen_recover_source app_process >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_file="$work/generated.pas"
"$build/bench/gen_recover_source" "$calls" "$source_file"
size=$(stat -c %s "$source_file")

# measure NAME COMMAND...: prints "NAME elapsed peak-KiB" of the median run;
# the output of that run goes to $work/NAME.out.
measure() {
  local name=$1
  shift
  for run in 1 2 3; do
    /usr/bin/time -v -o "$work/time" "$@" >"$work/$name.$run" 2>/dev/null
    awk -F': ' -v run="$run" '
      /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
      /Maximum resident/ { m = $2 }
      END { print s, m, run }' "$work/time"
  done | sort -n -k1 | sed -n 2p | {
    read -r elapsed peak run
    cp "$work/$name.$run" "$work/$name.out"
    echo "$name $elapsed $peak"
  }
}

{
  measure cli "$build/src/cli/qkrecover" -q "$source_file"
  measure window "$build/bench/app_process" "$source_file"
} >"$work/figures"

read -r process rows <"$work/window.out"
awk -v size="$size" -v calls="$calls" -v process="$process" -v rows="$rows" '
  { s[$1] = $2; kb[$1] = $3 }
  END {
    printf "source:               %.1f MB, %d calls (median of 3 runs each)\n", size / 1e6, calls
    printf "                       elapsed  peak memory\n"
    printf "qkrecover             %6.2f s %9.1f MB\n", s["cli"], kb["cli"] * 1024 / 1e6
    printf "window, whole run     %6.2f s %9.1f MB  (%d rows in the list)\n", s["window"], kb["window"] * 1024 / 1e6, rows
    printf "window, Process alone %6.2f s\n", process
    printf "elapsed ratio:        %.2f (goal: at most 1.2)\n", s["window"] / s["cli"]
  }' "$work/figures"
