#!/usr/bin/env bash
# Uses an installed package as its users would: builds the consumer project
# (the example programs, every header on its own, the guide's snippets)
# against it with CMake, runs the examples and the guide's programs, builds a
# program with pkg-config, and checks that every function the headers
# declare links.
#   consumer.sh SOURCE LISTS PREFIX WORK static|shared
# LISTS is the folder of headers.txt and components.txt in qklang's build.
set -euo pipefail
source=$1 lists=$2 prefix=$3 work=$4 kind=$5
here=$(cd "$(dirname "$0")" && pwd)
check_headers=OFF
[ "$kind" = static ] && check_headers=ON  # the headers are the same in both

echo "== CMake: find_package(qklang) from $prefix"
cmake -S "$here/consumer" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
      -DQK_SOURCE_DIR="$source" -DQK_PACKAGE_LISTS="$lists" -DQK_CHECK_HEADERS=$check_headers >/dev/null
cmake --build "$work/cmake"

echo "== the examples, built against the package"
ctest --test-dir "$work/cmake" --output-on-failure

echo "== the guide's programs"
mkdir -p "$work/run"
for program in "$work"/cmake/snippet-programs/*; do
  echo "${program##*/}"
  (cd "$work/run" && QT_QPA_PLATFORM=offscreen "$program" >/dev/null)
done

echo "== pkg-config"
PKG_CONFIG_PATH=$(find "$prefix" -type d -name pkgconfig -print -quit)
export PKG_CONFIG_PATH
mapfile -t components < "$lists/components.txt"
for component in "${components[@]}"; do
  pkg-config --exists --print-errors "qklang-$component"
done
c++ -std=c++20 "$here/pkgconfig_user.cpp" -o "$work/pkgconfig_user" $(pkg-config --cflags --libs qklang-runtime) \
    -Wl,-rpath,"$(pkg-config --variable=libdir qklang-runtime)"
"$work/pkgconfig_user"

echo "== every declaration of the headers links"
suffix=a
[ "$kind" = shared ] && suffix=so
mapfile -t libraries < <(find "$(dirname "$PKG_CONFIG_PATH")" -maxdepth 1 -name "libqklang_*.$suffix")
python3 "$here/check_exports.py" "$lists/headers.txt" "${libraries[@]}"
