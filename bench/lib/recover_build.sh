# Sourced by the recovery benchmarks: installs what is missing and builds
# qkrecover and the source generator optimised in build/release, with the
# other bench targets the script names. Sets $build and $qkrecover
# (QKRECOVER=path measures another binary).

# build_recover_tools [TARGET...]
build_recover_tools() {
  scripts/setup
  build=build/release
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target qkrecover gen_recover_source "$@" >/dev/null
  qkrecover=${QKRECOVER:-$build/src/cli/qkrecover}
}
