# One ctest test per GoogleTest suite: the cases of a suite run in one
# process, as GoogleTest runs them, instead of a process per case. Every
# case still runs in both builds; what a process costs to start and end
# (most of a sanitizer-built case's time) is paid once per suite.
#
#   gtest_suite_tests(<target> <prefix> [<property> <value>]...)
#
# lists the target's suites after each build of it (--gtest_list_tests)
# and gives ctest the test <prefix>.<suite> for each, which runs
# --gtest_filter=<suite>.* in the target's build folder, with the test
# properties given (each value one word). The same file, run as a script
# with EXE, PREFIX, OUT and PROPERTIES set, writes that list.

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${EXE} --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  # A suite's line is its name and a dot, then maybe a comment on its type
  # parameter; its cases follow, indented.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  get_filename_component(dir ${EXE} DIRECTORY)
  set(properties "")
  foreach(word IN LISTS PROPERTIES)
    string(APPEND properties " [=[${word}]=]")
  endforeach()
  set(tests "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite ${CMAKE_MATCH_1})
      string(APPEND tests
        "add_test([=[${PREFIX}.${suite}]=] [=[${EXE}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${PREFIX}.${suite}]=] PROPERTIES WORKING_DIRECTORY [=[${dir}]=]${properties})\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${EXE} lists no test suite")
  endif()
  file(WRITE ${OUT} "${tests}")
  return()
endif()

set(GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(gtest_suite_tests target prefix)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D PREFIX=${prefix}
            -D OUT=${list_file} "-DPROPERTIES=${ARGN}" -P ${GTEST_SUITES_SCRIPT}
    BYPRODUCTS ${list_file}
    VERBATIM)
  # Until the target is built, ctest shows that instead of no tests.
  file(WRITE ${include_file}
    "if(EXISTS [=[${list_file}]=])\n"
    "  include([=[${list_file}]=])\n"
    "else()\n"
    "  add_test([=[${prefix}.NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
