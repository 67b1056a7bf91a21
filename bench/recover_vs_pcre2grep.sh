#!/usr/bin/env bash
# Whole-program comparison on one generated Pascal source of about 80 MB that
# holds one million lookup calls: `qkrecover --json` (reading, decoding,
# matching, filling the map and printing it) against `pcre2grep -c -u -i`
# with the same pattern, which matches line by line and prints a count: the
# bare cost of matching those bytes. Reports the best of three runs of each in
# elapsed time and in processor time (user + system, which other load on the
# machine disturbs less), their ratios and peak memory.
# Goals: at most 3 times pcre2grep's time; peak memory under 4 times the file size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target qkrecover gen_recover_source >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_file="$work/generated.pas"
"$build/bench/gen_recover_source" 1000000 "$source_file"
size=$(stat -c %s "$source_file")

# The pattern qkrecover assembles for the six default methods, Pascal (*...*) comments.
pattern='(GetText|GetTextOrDefault|GetTextC|GetTextOrDefaultC|GetTextW|GetTextOrDefaultW)\s*\(\s*\'"'"'([\d\w\s]*)\'"'"'\s*\(\*([\d\w\s\(\-\+\.\'"'"'\"\(\{\}\[\]\=\\\|\/\?\,\>\<\;\:\)\_\&\^\%\$\#\@\!\`\~\№]*)\s*\*\)\s*\)'

# best_of3 NAME COMMAND...: sets NAME_s (elapsed seconds), NAME_cpu (user + system
# seconds) and NAME_kb (peak resident KiB); the output goes to $work/NAME.out
best_of3() {
  local name=$1 best_s="" best_cpu="" best_kb=0 s user sys kb cpu
  shift
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >"$work/$name.out" 2>/dev/null
    read -r s user sys kb <"$work/time"
    cpu=$(awk "BEGIN{print $user + $sys}")
    if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then best_s=$s; fi
    if [ -z "$best_cpu" ] || awk "BEGIN{exit !($cpu < $best_cpu)}"; then best_cpu=$cpu; fi
    [ "$kb" -gt "$best_kb" ] && best_kb=$kb
  done
  printf -v "${name}_s" '%s' "$best_s"
  printf -v "${name}_cpu" '%s' "$best_cpu"
  printf -v "${name}_kb" '%s' "$best_kb"
}

best_of3 grep pcre2grep -c -u -i "$pattern" "$source_file"
best_of3 ours "$build/src/cli/qkrecover" --json -q "$source_file"

ids=$(grep -c '^  "' "$work/ours.out" || true)
awk -v size="$size" -v gs="$grep_s" -v gc="$grep_cpu" -v gkb="$grep_kb" \
    -v os="$ours_s" -v oc="$ours_cpu" -v okb="$ours_kb" \
    -v lines="$(cat "$work/grep.out")" -v ids="$ids" 'BEGIN {
  printf "source:            %.1f MB, 1000000 calls\n", size / 1e6
  printf "                   elapsed  processor  peak memory\n"
  printf "pcre2grep -c -u -i %6.2f s  %6.2f s  %7.1f MB  (%s matching lines)\n", gs, gc, gkb * 1024 / 1e6, lines
  printf "qkrecover --json   %6.2f s  %6.2f s  %7.1f MB  (%s string IDs)\n", os, oc, okb * 1024 / 1e6, ids
  printf "time ratio:        %.2f elapsed, %.2f processor (goal: at most 3)\n", os / gs, oc / gc
  printf "peak / file size:  %.2f (goal: under 4)\n", okb * 1024 / size
}'
