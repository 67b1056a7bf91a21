# Build options shared by every target of the project, and the helpers that
# declare a layer's library, a test executable, a benchmark or a fuzz target.
include(${CMAKE_CURRENT_LIST_DIR}/QkPackage.cmake)

add_library(qk_options INTERFACE)
target_compile_options(qk_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(QK_SANITIZE)
  set(_qk_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(qk_options INTERFACE ${_qk_san})
  target_link_options(qk_options INTERFACE ${_qk_san})
endif()

if(QK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QK_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(_qk_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_compile_options(qk_options INTERFACE ${_qk_fuzz})
  target_link_options(qk_options INTERFACE -fsanitize=address,undefined)
endif()

# qk_library(NAME DIRS dir... DEPS target... [PACKAGE component] [CONFIGURE file.h.in...])
# A layer's library made of every .cpp in the given folders under src/.
# Its sources may include headers of its own folders and of the folders of the
# project libraries it depends on (directly or not), nothing else: the build
# checks that before compiling it.
# With PACKAGE, the library is part of the installed package as
# qklang::<component> (cmake/QkPackage.cmake), static unless
# BUILD_SHARED_LIBS is on; without, it is a static library of this build.
# CONFIGURE names headers made from templates in src/ (@VARIABLE@ filled in),
# which users include as if they stood beside the template.
function(qk_library name)
  cmake_parse_arguments(A "" "PACKAGE" "DIRS;DEPS;CONFIGURE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(A_PACKAGE)
    add_library(${name} ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
                                            $<INSTALL_INTERFACE:${QK_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${name} PUBLIC $<BUILD_INTERFACE:qk_options> ${A_DEPS})
  foreach(template IN LISTS A_CONFIGURE)
    string(REGEX REPLACE "\\.in$" "" header ${template})
    configure_file(${PROJECT_SOURCE_DIR}/src/${template} ${PROJECT_BINARY_DIR}/include/${header} @ONLY)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>)
    if(A_PACKAGE)
      get_filename_component(header_dir ${header} DIRECTORY)
      install(FILES ${PROJECT_BINARY_DIR}/include/${header} DESTINATION ${QK_INSTALL_INCLUDEDIR}/${header_dir}
              COMPONENT development)
      set_property(GLOBAL APPEND PROPERTY QK_PACKAGE_HEADERS ${header})
    endif()
  endforeach()
  qk_reachable_dirs(reachable "${A_DIRS}" "${A_DEPS}")
  set_target_properties(${name} PROPERTIES QK_REACHABLE_DIRS "${reachable}")
  _qk_check_includes(${name} "${A_DIRS}" "${reachable}")
  if(A_PACKAGE)
    _qk_package_library(${name} ${A_PACKAGE} "${A_DIRS}" "${A_DEPS}")
  endif()
endfunction()

# qk_layers(NAME DEPS target... [PACKAGE component])
# A name for several layers' libraries together, for the layers above them.
function(qk_layers name)
  cmake_parse_arguments(A "" "PACKAGE" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${A_DEPS})
  qk_reachable_dirs(reachable "" "${A_DEPS}")
  set_target_properties(${name} PROPERTIES QK_REACHABLE_DIRS "${reachable}")
  if(A_PACKAGE)
    _qk_package_library(${name} ${A_PACKAGE} "" "${A_DEPS}")
  endif()
endfunction()

# The folders a library of the given folders and dependencies may include from.
function(qk_reachable_dirs out dirs deps)
  set(reachable ${dirs})
  foreach(dep IN LISTS deps)
    if(TARGET ${dep})
      get_target_property(dep_dirs ${dep} QK_REACHABLE_DIRS)
      if(dep_dirs)
        list(APPEND reachable ${dep_dirs})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reachable)
  set(${out} "${reachable}" PARENT_SCOPE)
endfunction()

function(_qk_check_includes name dirs reachable)
  set(files)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  string(REPLACE ";" "|" dirs_arg "${dirs}")
  string(REPLACE ";" "|" reachable_arg "${reachable}")
  set(script ${PROJECT_SOURCE_DIR}/cmake/QkCheckIncludes.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -DDIRS=${dirs_arg}
            -DALLOWED=${reachable_arg} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "Checking the includes of ${name}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# qk_test(NAME DIRS dir... DEPS target...)
# One GoogleTest executable made of every .cpp below the given folders under tests/.
function(qk_test name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qk_benchmark(NAME SOURCE file DEPS target... [SMALLEST command...])
# A benchmark program, and a test (label "bench") that runs it once at its
# smallest size, so that a broken benchmark fails the tests: a Google
# Benchmark program runs the smallest arguments of each of its benchmarks
# (cmake/QkBenchSmallest.cmake); any other program runs the SMALLEST command
# (generator expressions allowed), in a folder of its own.
function(qk_benchmark name)
  cmake_parse_arguments(A "" "SOURCE" "DEPS;SMALLEST" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  if(NOT QK_BUILD_TESTS)
    return()
  endif()
  if(A_SMALLEST)
    set(command ${A_SMALLEST})
  else()
    set(command ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}>
        -P ${PROJECT_SOURCE_DIR}/cmake/QkBenchSmallest.cmake)
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}.smallest)
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME Benchmark.${name} COMMAND ${command} WORKING_DIRECTORY ${folder})
  set_tests_properties(Benchmark.${name} PROPERTIES LABELS bench
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qk_fuzzer(NAME SOURCE file DEPS target...)
function(qk_fuzzer name)
  cmake_parse_arguments(A "" "SOURCE" "DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCE})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
