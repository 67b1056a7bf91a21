# Runs a Google Benchmark program once at its smallest size, so that a
# benchmark that crashes or reports an error fails the tests (qk_benchmark
# registers it): of every family (the name before its first "/") only the
# benchmark with the smallest arguments, one iteration, one repetition.
#
# cmake -DPROGRAM=path -P QkBenchSmallest.cmake

execute_process(COMMAND ${PROGRAM} --benchmark_list_tests=true
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --benchmark_list_tests: ${status}")
endif()

# The numeric arguments of a name ("BM_Load/2000/3/real_time" -> 2000;3).
function(_qk_bench_args name out)
  string(REPLACE "/" ";" parts "${name}")
  list(POP_FRONT parts)
  set(numbers)
  foreach(part IN LISTS parts)
    if(part MATCHES "^-?[0-9]+$")
      list(APPEND numbers ${part})
    endif()
  endforeach()
  set(${out} "${numbers}" PARENT_SCOPE)
endfunction()

# True when the arguments a come before b, compared number by number.
function(_qk_bench_smaller a b out)
  set(result FALSE)
  list(LENGTH a count_a)
  list(LENGTH b count_b)
  set(index 0)
  while(index LESS count_a AND index LESS count_b)
    list(GET a ${index} x)
    list(GET b ${index} y)
    if(NOT x EQUAL y)
      if(x LESS y)
        set(result TRUE)
      endif()
      set(${out} ${result} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(count_a LESS count_b)
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" names "${listed}")
set(families)
foreach(name IN LISTS names)
  if(name STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" family "${name}")
  string(MAKE_C_IDENTIFIER "${family}" key)
  _qk_bench_args("${name}" args)
  if(NOT DEFINED chosen_${key})
    list(APPEND families ${key})
  else()
    _qk_bench_smaller("${args}" "${args_${key}}" smaller)
    if(NOT smaller)
      continue()
    endif()
  endif()
  set(chosen_${key} "${name}")
  set(args_${key} "${args}")
endforeach()
if(NOT families)
  message(FATAL_ERROR "${PROGRAM} lists no benchmark")
endif()

set(filter)
foreach(key IN LISTS families)
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" escaped "${chosen_${key}}")
  list(APPEND filter "${escaped}")
endforeach()
list(JOIN filter "|" filter)

execute_process(COMMAND ${PROGRAM} "--benchmark_filter=^(${filter})$" --benchmark_min_time=0
                        --benchmark_repetitions=1
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
message("${output}${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
# A benchmark that skips with an error still exits with 0.
if(output MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a benchmark of ${PROGRAM} reported an error")
endif()
