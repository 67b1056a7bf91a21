#!/usr/bin/env bash
# GetTextOrDefault against gettext's dgettext on containers and catalogues of
# 1 000, 10 000 and 100 000 string IDs (bench/lookup_bench.cpp): prints each
# one's processor time per look-up, the ratio container / gettext and the
# container's heap bytes per ID.
# Goal: a ratio of at most 1 at every size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target lookup_bench >/dev/null

"$build/bench/lookup_bench" --benchmark_format=csv --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
  awk -F, '
    /_median"/ {
      split($1, parts, "/"); sub(/^"BM_/, "", parts[1]); sub(/_median"$/, "", parts[2])
      ns[parts[1], parts[2]] = $4; sizes[parts[2]] = 1
      if (parts[1] == "GetTextOrDefault") bytes[parts[2]] = $11
    }
    END {
      printf "%8s %22s %14s %8s %10s\n", "IDs", "GetTextOrDefault (ns)", "dgettext (ns)", "ratio", "bytes/ID"
      n = split("1000 10000 100000", order, " ")
      for (i = 1; i <= n; ++i) {
        s = order[i]
        printf "%8s %22.1f %14.1f %8.2f %10.0f\n", s, ns["GetTextOrDefault", s], ns["dgettext", s],
               ns["GetTextOrDefault", s] / ns["dgettext", s], bytes[s]
      }
    }'
