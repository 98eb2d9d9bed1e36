# Run by kv_discover_qt_tests after a build: writes TEST_LIST_FILE with one
# add_test per test function of the Qt Test program TEST_EXECUTABLE.  Each
# test function keeps its program profile in a folder of its own under
# PROFILE_ROOT (emptied at the start of every test run), never in the
# profile of the user who runs the tests.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TEST_EXECUTABLE} -functions
                OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${rc}):\n${out}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(body "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
    set(fn ${CMAKE_MATCH_1})
    string(APPEND body
           "add_test(\"${TEST_PREFIX}${fn}\" \"${TEST_EXECUTABLE}\" \"${fn}\")\n"
           "set_tests_properties(\"${TEST_PREFIX}${fn}\" PROPERTIES LABELS ui TIMEOUT 300 "
           "FIXTURES_REQUIRED kv_test_profiles "
           "ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;"
           "XDG_CONFIG_HOME=${PROFILE_ROOT}/${TEST_PREFIX}${fn}\")\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test functions:\n${out}")
endif()
file(WRITE ${TEST_LIST_FILE} "${body}")
