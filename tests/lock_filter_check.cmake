# Fails when a pattern of a lock's filter names no test of the program, so that a renamed test
# cannot quietly lose its lock.
#   cmake -DPROGRAM=<program> -DRESOURCE=<name> -DFILTER=<pattern:pattern...> -P lock_filter_check.cmake
string(REPLACE ":" ";" patterns "${FILTER}")
foreach(pattern IN LISTS patterns)
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${pattern}"
    OUTPUT_VARIABLE listed RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} could not list its tests (${result})")
  endif()
  # A test is listed indented under its suite.
  if(NOT listed MATCHES "\n  [^ \n]")
    message(FATAL_ERROR "the lock ${RESOURCE}: no test of ${PROGRAM} matches ${pattern}")
  endif()
endforeach()
