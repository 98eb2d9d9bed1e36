# One ctest entry per Qt Test function.  After each build of a Qt Test program
# cmake/KvQtTestList.cmake asks it for its functions (-functions) and writes
# an add_test per function (run as `program function`); ctest includes that
# list.  Until the program is built the list holds one entry that fails and
# says so.
set(KV_QT_TEST_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KvQtTestList.cmake)

function(kv_discover_qt_tests target prefix)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_include.cmake)
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_PREFIX=${prefix}
            -D TEST_LIST_FILE=${list_file} -D PROFILE_ROOT=${KV_TEST_PROFILE_ROOT} -P ${KV_QT_TEST_LIST_SCRIPT}
    BYPRODUCTS ${list_file}
    VERBATIM)
  file(WRITE ${include_file}
       "if(EXISTS \"${list_file}\")\n"
       "  include(\"${list_file}\")\n"
       "else()\n"
       "  add_test(${prefix}NOT_BUILT ${CMAKE_COMMAND} -E echo \"${target} is not built\")\n"
       "  set_tests_properties(${prefix}NOT_BUILT PROPERTIES WILL_FAIL TRUE)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
