#!/usr/bin/env bash
# Builds the suite as its package holds it (optimised, no sanitizers; static
# or shared libraries) and installs the libraries, headers and tools into a
# fresh prefix, so that nothing of an earlier run is found there.
#   build.sh SOURCE BUILD PREFIX static|shared
set -euo pipefail
source=$1 build=$2 prefix=$3 kind=$4
case $kind in
  static) shared=OFF ;;
  shared) shared=ON ;;
  *) echo "build.sh: static or shared, not $kind" >&2; exit 2 ;;
esac

# Position-independent either way, so that the static and the shared build
# (and scripts/package's) compile their objects alike and share them.
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
      -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DQK_BUILD_TESTS=OFF -DQK_BUILD_BENCH=OFF -DQK_BUILD_EXAMPLES=OFF >/dev/null
# Only what the package holds; the utility is built where it is packaged.
cmake --build "$build" --target qk_package
rm -rf "$prefix"
for component in development libraries tools; do
  cmake --install "$build" --prefix "$prefix" --component $component >/dev/null
done
echo "installed the $kind package into $prefix"
