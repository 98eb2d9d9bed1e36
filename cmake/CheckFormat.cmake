# Every C++ source of the tree is laid out as .clang-format says: the check
# runs clang-format 14 (Debian 12's, which the build commands install; other
# versions lay out some constructs differently) over the sources in dry-run
# mode and fails naming each file it would change.  To lay a file out:
# clang-format-14 -i <file>.
#
# Run as a test: cmake -DKV_SOURCE_DIR=<tree> -P CheckFormat.cmake

if(NOT KV_SOURCE_DIR)
  message(FATAL_ERROR "KV_SOURCE_DIR is not set")
endif()

find_program(KV_CLANG_FORMAT NAMES clang-format-14)
if(NOT KV_CLANG_FORMAT)
  message(FATAL_ERROR "clang-format-14 was not found: install the Debian package clang-format-14")
endif()

set(kv_format_folders platform core families output app simrep datatools fitting applications taskmachine batch
                      tests bench fuzz tools)
set(files "")
foreach(folder ${kv_format_folders})
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${KV_SOURCE_DIR} ${KV_SOURCE_DIR}/${folder}/*.cpp
       ${KV_SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${KV_SOURCE_DIR}")
endif()

# In chunks, so that no command line grows past the system's limit.
set(unformatted "")
set(chunk "")
set(chunk_size 0)
foreach(f ${files} "")
  if(NOT f STREQUAL "")
    list(APPEND chunk ${f})
    math(EXPR chunk_size "${chunk_size} + 1")
  endif()
  if((chunk_size EQUAL 100) OR (f STREQUAL "" AND chunk_size GREATER 0))
    execute_process(COMMAND ${KV_CLANG_FORMAT} --style=file --dry-run ${chunk}
                    WORKING_DIRECTORY ${KV_SOURCE_DIR}
                    RESULT_VARIABLE rc ERROR_VARIABLE diagnostics OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "clang-format failed (${rc}):\n${diagnostics}")
    endif()
    # One warning line per change: "<file>:<line>:<col>: warning: code should be clang-formatted".
    string(REGEX MATCHALL "[^\n]+: warning: code should be clang-formatted" hits "${diagnostics}")
    foreach(h ${hits})
      string(REGEX REPLACE ":[0-9]+:[0-9]+: warning: code should be clang-formatted$" "" file "${h}")
      list(APPEND unformatted ${file})
    endforeach()
    set(chunk "")
    set(chunk_size 0)
  endif()
endforeach()

list(REMOVE_DUPLICATES unformatted)
list(LENGTH unformatted bad)
if(bad GREATER 0)
  list(JOIN unformatted "\n  " shown)
  message(FATAL_ERROR "${bad} of ${count} sources differ from .clang-format (clang-format-14 -i <file> lays one out):\n  ${shown}")
endif()
message(STATUS "${count} sources laid out as .clang-format says")
