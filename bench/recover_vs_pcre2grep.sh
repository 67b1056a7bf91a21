#!/usr/bin/env bash
# Whole-program comparison on one generated Pascal source that holds CALLS
# lookup calls (default one million, about 86 MB; twelve million make about
# 1 GB): `qkrecover --json` (reading, decoding, matching, filling the map and
# printing it) against `pcre2grep -c -u -i` with the same pattern, which
# matches line by line and prints a count: the bare cost of matching those
# bytes. Each program runs five times under /usr/bin/time -v; reported are
# the medians of the elapsed time, of the processor time (user + system) and
# of the peak memory and page faults, with the user and system time of the run
# with the median processor time, and the load average before and after. On a
# machine shared with other work the processor time is the fair figure: the
# elapsed time then mostly measures the others. qkrecover searches a source
# this large in two halves on two cores, so on an idle machine its elapsed
# time is well below its processor time.
# A third program line, qkrecover with a method that never matches, shows the
# memory of the searched text alone, without results.
# Goals: time at most 2 times pcre2grep's; peak memory at most the file's
# size, results included; the text's memory bounded, whatever the size.
#
# Usage: bench/recover_vs_pcre2grep.sh [CALLS]
set -euo pipefail
cd "$(dirname "$0")/.."
calls=${1:-1000000}

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target qkrecover gen_recover_source >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_file="$work/generated.pas"
"$build/bench/gen_recover_source" "$calls" "$source_file"
size=$(stat -c %s "$source_file")

# The pattern qkrecover assembles for the six default methods, Pascal (*...*) comments.
pattern='(GetText|GetTextOrDefault|GetTextC|GetTextOrDefaultC|GetTextW|GetTextOrDefaultW)\s*\(\s*\'"'"'([\d\w\s]*)\'"'"'\s*\(\*([\d\w\s\(\-\+\.\'"'"'\"\(\{\}\[\]\=\\\|\/\?\,\>\<\;\:\)\_\&\^\%\$\#\@\!\`\~\№]*)\s*\*\)\s*\)'

# measure NAME COMMAND...: five runs; prints "NAME elapsed user system peak-KiB faults", each the
# median of its own (user and system those of the run with the median processor time); the output
# of the last run goes to $work/NAME.out.
measure() {
  local name=$1
  shift
  for _ in 1 2 3 4 5; do
    /usr/bin/time -v -o "$work/time" "$@" >"$work/$name.out" 2>/dev/null || true
    awk -F': ' '
      /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
      /User time/ { u = $2 } /System time/ { y = $2 } /Maximum resident/ { m = $2 }
      /Major \(requiring I\/O\) page faults/ { f1 = $2 } /Minor \(reclaiming a frame\) page faults/ { f2 = $2 }
      END { print s, u, y, m, f1 + f2 }' "$work/time"
  done >"$work/$name.runs"
  median() { sort -g | sed -n 3p; }
  local cpu_run
  cpu_run=$(awk '{ print $2 + $3, $2, $3 }' "$work/$name.runs" | sort -g | sed -n 3p)
  echo "$name $(cut -d' ' -f1 "$work/$name.runs" | median) ${cpu_run#* } $(cut -d' ' -f4 "$work/$name.runs" | median)" \
       "$(cut -d' ' -f5 "$work/$name.runs" | median)"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
{
  measure grep pcre2grep -c -u -i "$pattern" "$source_file"
  measure ours "$build/src/cli/qkrecover" --json -q "$source_file"
  measure text "$build/src/cli/qkrecover" --json -q -m NoSuchMethodAnywhere "$source_file"
} >"$work/figures"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

ids=$(grep -c '^  "' "$work/ours.out" || true)
awk -v size="$size" -v calls="$calls" -v lines="$(cat "$work/grep.out")" -v ids="$ids" \
    -v load="$load_before -> $load_after" '
  { s[$1] = $2; u[$1] = $3; y[$1] = $4; kb[$1] = $5; pf[$1] = $6 }
  END {
    printf "source:              %.1f MB, %d calls (medians of 5 runs each)\n", size / 1e6, calls
    printf "load average:        %s (2 cores)\n", load
    printf "                     elapsed  user+sys     user   system  peak memory  page faults\n"
    row("pcre2grep -c -u -i", "grep", sprintf("(%s matching lines)", lines))
    row("qkrecover --json", "ours", sprintf("(%s string IDs)", ids))
    row("  finding nothing", "text", "(the searched text alone)")
    printf "elapsed ratio:       %.2f (goal: at most 2)\n", s["ours"] / s["grep"]
    printf "processor ratio:     %.2f (goal: at most 2)\n", (u["ours"] + y["ours"]) / (u["grep"] + y["grep"])
    printf "peak / file size:    %.2f (goal: at most 1)\n", kb["ours"] * 1024 / size
  }
  function row(label, key, note) {
    printf "%-20s %6.2f s %7.2f s %6.2f s %6.2f s %9.1f MB %12d  %s\n", label, s[key], u[key] + y[key], u[key], y[key],
           kb[key] * 1024 / 1e6, pf[key], note
  }' "$work/figures"
