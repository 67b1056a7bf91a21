# Run by CTest: every fuzz target of fuzz/CMakeLists.txt has a seed corpus,
# fuzz/seeds/TARGET, with at least one file (scripts/fuzz-seeds makes them),
# so that no reader is fuzzed from nothing.
# Usage: cmake -DSOURCE=<project folder> -P QkCheckFuzzSeeds.cmake
file(STRINGS ${SOURCE}/fuzz/CMakeLists.txt declarations REGEX "^qk_fuzzer\\(")
set(missing "")
foreach(declaration IN LISTS declarations)
  string(REGEX REPLACE "^qk_fuzzer\\(([A-Za-z0-9_]+).*" "\\1" target "${declaration}")
  file(GLOB seeds ${SOURCE}/fuzz/seeds/${target}/*)
  if(NOT seeds)
    list(APPEND missing ${target})
  endif()
endforeach()
list(LENGTH declarations count)
if(count EQUAL 0)
  message(FATAL_ERROR "no qk_fuzzer declarations found in ${SOURCE}/fuzz/CMakeLists.txt")
endif()
if(missing)
  string(REPLACE ";" " " missing "${missing}")
  message(FATAL_ERROR "fuzz targets without seeds: ${missing}; make them with scripts/fuzz-seeds ${missing}")
endif()
