# The include-order check against a small tree of its own: the clean tree
# passes, and each kind of include that runs the wrong way, planted alone,
# makes it fail naming the file.  Then the real tree passes.
#
# Run as a test: cmake -DKV_SOURCE_DIR=<tree> -DKV_WORK_DIR=<scratch folder>
# -P CheckIncludeOrderTest.cmake

if(NOT KV_SOURCE_DIR OR NOT KV_WORK_DIR)
  message(FATAL_ERROR "KV_SOURCE_DIR and KV_WORK_DIR must be set")
endif()

set(check "${KV_SOURCE_DIR}/cmake/CheckIncludeOrder.cmake")
set(tree "${KV_WORK_DIR}/include-order-tree")
file(REMOVE_RECURSE "${tree}")

# A file of the small tree: its includes, one a line.
function(kv_write path)
  set(text "")
  foreach(line ${ARGN})
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE "${tree}/${path}" "${text}")
endfunction()

kv_write(platform/Strings.h "#pragma once")
kv_write(platform/ui/Dialog.h "#include \"platform/Strings.h\"")
kv_write(core/Model.h "#include \"platform/Strings.h\"" "#include <vector>")
kv_write(output/ui/TableDlg.h "#include \"platform/ui/Dialog.h\"" "#include <QString>")
kv_write(app/Element.h "#include \"core/Model.h\"")
set(app_header "#include \"core/Model.h\"" "#include \"platform/ui/Dialog.h\"" "#include <QString>")
kv_write(app/ui/App.h ${app_header})
kv_write(app/ui/DataFullDoc.h "#include \"app/Element.h\"")
# A window of app/ui outside the roof: the doors, app and what app/ui stands on.
kv_write(app/ui/DataFullForm.h "#include \"app/ui/DataFullDoc.h\"" "#include \"output/ui/TableDlg.h\"")
kv_write(app/ui/DataFullForm.cpp "#include \"DataFullForm.h\"" "#include \"app/ui/App.h\"")
# The roof itself may include anything.
kv_write(app/ui/ProgramDialogs.h "#include \"batch/Batch.h\"")
kv_write(app/ui/ProgramDialogs.cpp "#include \"ProgramDialogs.h\"" "#include \"fitting/ui/FitDlg.h\""
         "#include \"app/ui/DataFullForm.h\"")
kv_write(simrep/Package.h "#include \"app/Element.h\"")
kv_write(datatools/Cells.h "#include \"core/Model.h\"")
kv_write(datatools/ui/DataDlg.h "#include \"datatools/Cells.h\"" "#include \"output/ui/TableDlg.h\"")
kv_write(datatools/ui/DataDlg.cpp "#include \"DataDlg.h\"" "#include \"app/ui/App.h\"")
kv_write(fitting/Fit.h "#include \"datatools/Cells.h\"" "#include \"simrep/Package.h\"")
kv_write(fitting/ui/FitDlg.h "#include \"fitting/Fit.h\"" "#include \"datatools/ui/DataDlg.h\"")
kv_write(fitting/ui/FitDlg.cpp "#include \"FitDlg.h\"" "#include \"app/ui/DataFullDoc.h\""
         "#include \"app/ui/App.h\"")
kv_write(batch/Batch.h "#include \"fitting/Fit.h\"")
kv_write(batch/ui/BatchDlg.cpp "#include \"batch/Batch.h\"" "#include \"app/ui/App.h\"")

# Runs the check on `root`; sets <out_ok> and <out_text>.
function(kv_run_check root out_ok out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DKV_SOURCE_DIR=${root} -P "${check}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(${out_ok} TRUE PARENT_SCOPE)
  else()
    set(${out_ok} FALSE PARENT_SCOPE)
  endif()
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures 0)

kv_run_check("${tree}" ok text)
if(NOT ok)
  message("The clean small tree fails the check:\n${text}")
  math(EXPR failures "${failures} + 1")
endif()

# Plants one include line into `path` (a new file, or an existing one that
# gets it added), expects the check to fail naming the file, then takes it
# out again.
function(kv_expect_caught what path line)
  set(full "${tree}/${path}")
  set(old "")
  set(existed FALSE)
  if(EXISTS "${full}")
    set(existed TRUE)
    file(READ "${full}" old)
  endif()
  file(WRITE "${full}" "${old}${line}\n")
  kv_run_check("${tree}" ok text)
  if(existed)
    file(WRITE "${full}" "${old}")
  else()
    file(REMOVE "${full}")
  endif()
  if(ok)
    message("Not caught: ${what} (${path}: ${line})")
    math(EXPR failures "${failures} + 1")
  elseif(NOT text MATCHES "${path}: includes")
    message("Caught, but ${path} not named: ${what}\n${text}")
    math(EXPR failures "${failures} + 1")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

kv_expect_caught("an engine folder using a higher one" core/Planted.cpp "#include \"fitting/Fit.h\"")
kv_expect_caught("two engine folders of one level" simrep/Planted.cpp "#include \"datatools/Cells.h\"")
kv_expect_caught("an engine folder using a ui folder" fitting/Planted.cpp "#include \"platform/ui/Dialog.h\"")
kv_expect_caught("a ui folder using the engine of another folder of its level" datatools/ui/Planted.cpp
                 "#include \"simrep/Package.h\"")
kv_expect_caught("a ui folder using a higher engine folder" fitting/ui/Planted.cpp "#include \"batch/Batch.h\"")
kv_expect_caught("two ui folders of one level" datatools/ui/Planted.cpp "#include \"simrep/ui/SimDlg.h\"")
kv_expect_caught("an engine folder using the application object" fitting/Planted.cpp "#include \"app/ui/App.h\"")
kv_expect_caught("a ui folder using the roof" fitting/ui/Planted.cpp "#include \"app/ui/ProgramDialogs.h\"")
kv_expect_caught("a ui folder using a window of app/ui" fitting/ui/Planted.cpp "#include \"app/ui/DataFullForm.h\"")
kv_expect_caught("a door using a window of app/ui" app/ui/DataFullDoc.h "#include \"app/ui/DataFullForm.h\"")
kv_expect_caught("an app/ui file outside the roof using a subsystem" app/ui/DataFullForm.cpp
                 "#include \"batch/Batch.h\"")
kv_expect_caught("an app/ui file outside the roof using a ui folder" app/ui/DataFullForm.cpp
                 "#include \"fitting/ui/FitDlg.h\"")
kv_expect_caught("an app/ui file outside the roof using the roof" app/ui/DataFullForm.cpp
                 "#include \"app/ui/ProgramDialogs.h\"")
kv_expect_caught("the application object dragging a subsystem in" app/ui/App.h "#include \"batch/Batch.h\"")
kv_expect_caught("a ui folder below app using the application object" output/ui/Planted.cpp
                 "#include \"app/ui/App.h\"")
kv_expect_caught("an include written with <...>" datatools/Planted.cpp "#include <fitting/Fit.h>")
kv_expect_caught("an include climbing out with .." datatools/Planted.cpp "#include \"../fitting/Fit.h\"")
kv_expect_caught("an include passing through .." fitting/Planted.cpp "#include \"core/../batch/Batch.h\"")
kv_expect_caught("an include beside the file reaching its ui folder" fitting/Planted.cpp "#include \"ui/FitDlg.h\"")
kv_expect_caught("an include spaced out" core/Planted.h "  #  include   \"fitting/Fit.h\"")
kv_expect_caught("program code using a test's header" fitting/Planted.cpp "#include \"tests/Fixture.h\"")
kv_expect_caught("program code using a tool" core/Planted.cpp "#include \"tools/simdata_embed.cpp\"")
kv_expect_caught("a .hpp header running the wrong way" core/Planted.hpp "#include \"fitting/Fit.h\"")
kv_expect_caught("a .cc source running the wrong way" simrep/Planted.cc "#include \"datatools/Cells.h\"")

kv_run_check("${KV_SOURCE_DIR}" ok text)
if(NOT ok)
  message("The tree fails the check:\n${text}")
  math(EXPR failures "${failures} + 1")
endif()

file(REMOVE_RECURSE "${tree}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include-order check went wrong")
endif()
message("The include-order check catches every kind of wrong-way include and passes the tree.")
