#!/usr/bin/env bash
# qklang on a language file of many owners: OWNERS (default 1 000 000) forms
# of a caption and a hint each, two languages, in one QKL file of about
# 120 MB, and a QKB file of its first 60 000 owners (a QKB file holds 65 535
# at most). owners, names, dump of the last owner, convert to QKL (and, for
# the QKB file, to QKL too) each run ROUNDS times (default 3), in turn with
# the same commands of another qklang when QKLANG_BEFORE names one, pinned to
# one core (CORES, default 2); reported are the medians of the elapsed time,
# the processor time, the peak memory and the page faults, and the load.
#
# Usage: bench/qklang_many_owners.sh [OWNERS]
#   QKLANG=path measures another qklang binary; QKLANG_BEFORE=path compares.
#   The files go to a scratch folder under TMPDIR (/dev/shm keeps the disk out).
set -euo pipefail
cd "$(dirname "$0")/.."
owners=${1:-1000000}
rounds=${ROUNDS:-3}
cores=${CORES:-2}

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target qklang >/dev/null
qklang=${QKLANG:-$build/src/cli/qklang}
programs=(ours)
[ -n "${QKLANG_BEFORE:-}" ] && programs=(before ours)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/lib/timed_runs.sh

many_owners() {
  awk -v n="$1" 'BEGIN {
    printf "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n\r\n"
    printf "[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n[Captions]\r\n"
    for (i = 0; i < n; i++) printf "TfrmForm%d.Caption=Form %d~!@#Formular %d~!@#\r\n", i, i, i
    printf "\r\n[Hints]\r\n"
    for (i = 0; i < n; i++) printf "TfrmForm%d.btOK.Hint=Press %d~!@#Druecken %d~!@#\r\n", i, i, i
    printf "\r\n" }'
}
many_owners "$owners" >"$work/many.qkl"
many_owners 60000 >"$work/some.qkl"
"$qklang" convert "$work/some.qkl" "$work/some.qkb"
last=TfrmForm$((owners - 1))

runs=(
  "owners|owners $work/many.qkl"
  "names|names $work/many.qkl"
  "dump|dump $work/many.qkl --owner $last"
  "convert|convert $work/many.qkl $work/out.qkl"
  "qkb-owners|owners $work/some.qkb"
  "qkb-dump|dump $work/some.qkb --owner TfrmForm59999"
  "qkb-convert|convert $work/some.qkb $work/out-qkb.qkl"
)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= rounds; round++)); do
  for run in "${runs[@]}"; do
    for program in "${programs[@]}"; do
      binary=$qklang
      [ "$program" = before ] && binary=$QKLANG_BEFORE
      rm -f "$work/out.qkl" "$work/out-qkb.qkl"
      # shellcheck disable=SC2086
      timed "$program-${run%%|*}" "$cores" "$binary" ${run#*|}
    done
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

printf "file:            %d owners, %.1f MB; a QKB file of 60 000 (medians of %d runs, in turn)\n" \
       "$owners" "$(calc "$(wc -c <"$work/many.qkl") / 1000000")" "$rounds"
echo "load average:    $load_before -> $load_after ($(nproc) cores)"
echo
echo "command      qklang       elapsed   user+sys   peak memory  page faults"
for run in "${runs[@]}"; do
  for program in "${programs[@]}"; do
    read -r s c m f <<<"$(medians "$program-${run%%|*}" "$cores")"
    printf "%-12s %-10s %7.3f s %8.3f s %10.1f MB %12d\n" "${run%%|*}" "$program" "$s" "$c" \
           "$(calc "$m * 1024 / 1000000")" "$f"
  done
done
