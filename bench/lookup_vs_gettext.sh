#!/usr/bin/env bash
# GetTextOrDefault against gettext's dgettext on containers and catalogues of
# 1 000, 10 000 and 100 000 string IDs, and GetTextPlural against ngettext on
# as many Russian plural messages, for small numbers (below 1000) and large
# ones (a million to a billion), with GetTextOrDefault of the plain IDs of
# the plural container (bench/lookup_bench.cpp): prints each one's processor
# time per look-up, the ratio container / gettext and the container's heap
# bytes per ID.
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
      name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name); sub(/_median$/, "", name)
      n = split(name, parts, "/"); key = parts[1]
      for (i = 3; i <= n; ++i) key = key "/" parts[i]
      ns[key, parts[2]] = $4
      if ($11 != "") bytes[key, parts[2]] = $11
    }
    END {
      n = split("1000 10000 100000", order, " ")
      printf "%8s %22s %14s %8s %10s\n", "IDs", "GetTextOrDefault (ns)", "dgettext (ns)", "ratio", "bytes/ID"
      for (i = 1; i <= n; ++i) {
        s = order[i]
        printf "%8s %22.1f %14.1f %8.2f %10.0f\n", s, ns["GetTextOrDefault", s], ns["dgettext", s],
               ns["GetTextOrDefault", s] / ns["dgettext", s], bytes["GetTextOrDefault", s]
      }
      printf "\n%8s %8s %18s %14s %8s %22s %10s\n", "plurals", "numbers", "GetTextPlural (ns)", "ngettext (ns)",
             "ratio", "GetTextOrDefault (ns)", "bytes/ID"
      for (large = 0; large <= 1; ++large)
        for (i = 1; i <= n; ++i) {
          s = order[i]
          printf "%8s %8s %18.1f %14.1f %8.2f %22.1f %10.0f\n", s, large ? "large" : "small",
                 ns["GetTextPlural/" large, s], ns["ngettext/" large, s],
                 ns["GetTextPlural/" large, s] / ns["ngettext/" large, s], ns["GetTextOrDefault_Plurals", s],
                 bytes["GetTextPlural/" large, s]
        }
    }'
