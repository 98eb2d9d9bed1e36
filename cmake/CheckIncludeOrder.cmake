# The house stacks one way: a folder includes only the folders below it.
#
#   platform (and res)  0      core          1      families   2
#   output              3      app           4      simrep     5   datatools 5
#   fitting             6      applications  7      taskmachine 8  batch     8
#
# A folder's ui/ subfolder stands just above its folder: it may include its
# own folder, any folder of a lower level, and the ui/ folders of lower
# levels.  app/ui is the roof that wires every window together (and holds the
# documents and frames the dialogs stand in), so it is left out of the check
# both ways.  Two folders of one level never include each other.  Tests,
# benchmarks and fuzz targets are free to include anything.
#
# Run as a test: cmake -DKV_SOURCE_DIR=<tree> -P CheckIncludeOrder.cmake; it
# lists every include that runs the wrong way and fails when there is one.

if(NOT KV_SOURCE_DIR)
  message(FATAL_ERROR "KV_SOURCE_DIR is not set")
endif()

set(kv_levels platform=0 res=0 core=1 families=2 output=3 app=4 simrep=5 datatools=5 fitting=6
              applications=7 taskmachine=8 batch=8)

# Sets <out_name> to the folder a path stands in (core, fitting/ui, ...) and
# <out_level> to its level doubled (a ui/ folder adds one), or both empty for
# a path outside the checked folders.
function(kv_place path out_name out_level)
  set(name "")
  set(level "")
  string(REGEX MATCH "^([a-z]+)/(ui/)?" m "${path}")
  if(m)
    set(top "${CMAKE_MATCH_1}")
    set(ui "${CMAKE_MATCH_2}")
    foreach(entry ${kv_levels})
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 folder)
      list(GET pair 1 n)
      if(folder STREQUAL top)
        math(EXPR level "${n} * 2")
        set(name "${top}")
        if(ui)
          math(EXPR level "${level} + 1")
          set(name "${top}/ui")
        endif()
      endif()
    endforeach()
  endif()
  set(${out_name} "${name}" PARENT_SCOPE)
  set(${out_level} "${level}" PARENT_SCOPE)
endfunction()

set(wrong 0)
foreach(entry ${kv_levels})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  file(GLOB_RECURSE files RELATIVE "${KV_SOURCE_DIR}" "${KV_SOURCE_DIR}/${folder}/*.h"
       "${KV_SOURCE_DIR}/${folder}/*.cpp" "${KV_SOURCE_DIR}/${folder}/*.inc")
  foreach(file ${files})
    kv_place("${file}" from from_level)
    if(from STREQUAL "app/ui" OR from STREQUAL "")
      continue()
    endif()
    file(STRINGS "${KV_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX MATCH "\"([^\"]+)\"" m "${line}")
      set(target "${CMAKE_MATCH_1}")
      kv_place("${target}" to to_level)
      if(to STREQUAL "" OR to STREQUAL "app/ui" OR to STREQUAL from)
        continue()
      endif()
      # A ui/ folder on its own folder is the one step down that is always
      # allowed; otherwise the target must stand strictly lower, and one
      # level (two in doubled units) apart when both are engine folders of
      # one level.
      if(from STREQUAL "${to}/ui")
        continue()
      endif()
      set(ok FALSE)
      if(to_level LESS from_level)
        set(ok TRUE)
        # Same level, engine and engine (simrep and datatools, taskmachine
        # and batch), or ui and ui: not allowed.
        math(EXPR to_even "${to_level} % 2")
        math(EXPR from_even "${from_level} % 2")
        math(EXPR to_base "${to_level} / 2")
        math(EXPR from_base "${from_level} / 2")
        if(to_base EQUAL from_base AND to_even EQUAL from_even)
          set(ok FALSE)
        endif()
        # A ui/ folder may include a lower ui/ folder or an engine folder no
        # higher than its own: fitting/ui may not include taskmachine.
        if(from_even EQUAL 1 AND to_even EQUAL 0 AND to_base GREATER from_base)
          set(ok FALSE)
        endif()
      endif()
      if(NOT ok)
        message("${file}: includes ${target} (${from} may not include ${to})")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) run against the order of the folders")
endif()
message("Every include runs down the order of the folders.")
