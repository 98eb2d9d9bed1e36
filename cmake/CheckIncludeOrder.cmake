# The house stacks one way: a folder includes only the folders below it.
#
#   platform (and res)  0      core          1      families   2
#   output              3      app           4      simrep     5   datatools 5
#   fitting             6      applications  7      taskmachine 8  batch     8
#
# An engine folder (the top level of a folder) includes its own folder and
# the engine folders of lower levels, never a ui/ folder.  A folder's ui/
# subfolder stands just above its folder: it includes its own folder, the
# engine folders of lower levels and the ui/ folders of lower levels.  Two
# folders of one level never include each other, engine or ui/.
#
# app/ui holds the roof, the few files that wire every window together (the
# application object's start-up, the menus of every element kind, the
# registrations of dialogs and element kinds, main): they may include
# anything, and nothing includes them.  The rest of app/ui stands where the
# ui/ folder of app stands and is held to its place.  Of those, the few
# headers the dialogs stand in (the doors below: the application object, the
# documents, the frames and their command ids) are all that a lower folder,
# or a door itself, may include; so no door drags a subsystem or a window of
# app/ui into whoever includes it.
#
# An include is placed where the compiler finds it: "x.h" beside the file
# that includes it when it is there, otherwise from the top of the tree, as
# are <x.h> includes; "." and ".." steps are resolved.  Tests, benchmarks and
# fuzz targets are free to include anything; the program never includes them,
# nor the build's tools.  Every source and header is read, whatever its
# ending (.h, .hpp, .hh, .inc, .cpp, .cc, .cxx).
#
# Run as a test: cmake -DKV_SOURCE_DIR=<tree> -P CheckIncludeOrder.cmake; it
# lists every include that runs the wrong way and fails when there is one.

if(NOT KV_SOURCE_DIR)
  message(FATAL_ERROR "KV_SOURCE_DIR is not set")
endif()

set(kv_levels platform=0 res=0 core=1 families=2 output=3 app=4 simrep=5 datatools=5 fitting=6
              applications=7 taskmachine=8 batch=8)

# The folders that are not the program: nothing in the program includes them.
set(kv_not_program tests tools bench fuzz)

# The endings of the files read.
set(kv_source_endings h hpp hh inc cpp cc cxx)

# The roof, and the doors of the rest of app/ui (see above).
set(kv_roof app/ui/App.cpp app/ui/Menus.cpp app/ui/ProgramDialogs.cpp app/ui/ProgramDialogs.h app/ui/main.cpp)

set(kv_roof_doors app/ui/App.h app/ui/CommandIds.h app/ui/DataFullDoc.h app/ui/MainFrame.h app/ui/ProjectDoc.h
                  app/ui/ProjectForm.h)

# Sets <out_name> to the folder a path stands in (core, fitting/ui, ...; the
# roof's own files give "roof", the app/ui files that are neither roof nor
# door "app/ui inside", the tests, benchmarks, fuzz targets and tools "not
# program") and <out_level> to its level doubled (a ui/ folder adds one), or
# both empty for a path outside the checked folders.
function(kv_place path out_name out_level)
  set(name "")
  set(level "")
  string(REGEX MATCH "^([a-z]+)/(ui/)?" m "${path}")
  if(m)
    set(top "${CMAKE_MATCH_1}")
    set(ui "${CMAKE_MATCH_2}")
    list(FIND kv_not_program "${top}" outside)
    if(NOT outside EQUAL -1)
      set(${out_name} "not program" PARENT_SCOPE)
      set(${out_level} "" PARENT_SCOPE)
      return()
    endif()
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
  if(name STREQUAL "app/ui")
    list(FIND kv_roof "${path}" roof)
    list(FIND kv_roof_doors "${path}" door)
    if(NOT roof EQUAL -1)
      set(name "roof")
    elseif(door EQUAL -1)
      set(name "app/ui inside")
    endif()
  endif()
  set(${out_name} "${name}" PARENT_SCOPE)
  set(${out_level} "${level}" PARENT_SCOPE)
endfunction()

# Sets <out> to the path from the top of the tree of what `file` includes
# as `target` (quoted when `quoted`).
function(kv_resolve file target quoted out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(path "${target}")
  if(quoted)
    if(EXISTS "${KV_SOURCE_DIR}/${dir}/${target}")
      set(path "${dir}/${target}")
    endif()
  endif()
  cmake_path(SET path NORMALIZE "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Sets <out> to TRUE when a file of folder `from` (level from_level) may
# include one of folder `to` (level to_level).
function(kv_allowed from from_level to to_level out)
  if(to STREQUAL "")
    set(${out} TRUE PARENT_SCOPE) # not a folder of the house (Qt, the standard library, ...)
    return()
  endif()
  if(to STREQUAL "roof" OR to STREQUAL "not program")
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  if(to STREQUAL "app/ui inside")
    if(from STREQUAL "app/ui inside")
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
    endif()
    return()
  endif()
  if(from STREQUAL "app/ui inside")
    set(from "app/ui")
  endif()
  set(ok FALSE)
  math(EXPR from_base "${from_level} / 2")
  math(EXPR from_ui "${from_level} % 2")
  math(EXPR to_base "${to_level} / 2")
  math(EXPR to_ui "${to_level} % 2")
  if(to STREQUAL "${from}")
    set(ok TRUE)
  elseif(from_ui EQUAL 0)
    if(to_ui EQUAL 0 AND to_base LESS from_base)
      set(ok TRUE)
    endif()
  elseif(from STREQUAL "${to}/ui")
    set(ok TRUE)
  elseif(to_base LESS from_base)
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

set(wrong 0)
foreach(entry ${kv_levels})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  set(patterns "")
  foreach(ending ${kv_source_endings})
    list(APPEND patterns "${KV_SOURCE_DIR}/${folder}/*.${ending}")
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${KV_SOURCE_DIR}" ${patterns})
  foreach(file ${files})
    kv_place("${file}" from from_level)
    if(from STREQUAL "roof" OR from STREQUAL "")
      continue()
    endif()
    file(STRINGS "${KV_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(target "${CMAKE_MATCH_2}")
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      kv_resolve("${file}" "${target}" ${quoted} path)
      kv_place("${path}" to to_level)
      kv_allowed("${from}" "${from_level}" "${to}" "${to_level}" ok)
      if(NOT ok)
        if(to STREQUAL "roof")
          set(to "the roof")
        elseif(to STREQUAL "not program")
          set(to "the tests, benchmarks, fuzz targets or tools")
        elseif(to STREQUAL "app/ui inside")
          set(to "app/ui beyond the application object, documents and frames")
        endif()
        set(shown "${from}")
        if(from STREQUAL "app/ui inside")
          set(shown "app/ui outside the roof")
        endif()
        message("${file}: includes ${target} (${shown} may not include ${to})")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) run against the order of the folders")
endif()
message("Every include runs down the order of the folders.")
