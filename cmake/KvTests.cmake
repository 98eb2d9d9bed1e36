# Engine tests: tests/<folder>/*.cpp form one GoogleTest program per folder.
# UI tests: every tests/<folder>/ui/*.cpp is a Qt Test program of its own, run
# on the offscreen platform.  ctest lists every test case on its own (the
# GoogleTest cases and the Qt Test functions are read from the programs after
# each build), so a failure names its case.
find_package(GTest REQUIRED)
include(GoogleTest)

# The Boost.Math oracles, compiled once for all test programs (see
# tests/support/BoostOracles.h).
add_library(kv_test_oracles STATIC ${CMAKE_SOURCE_DIR}/tests/support/BoostOracles.cpp
                                   ${CMAKE_SOURCE_DIR}/tests/support/BoostOraclesSpecial.cpp
                                   ${CMAKE_SOURCE_DIR}/tests/support/BoostOracles50.cpp)
target_include_directories(kv_test_oracles PUBLIC ${CMAKE_SOURCE_DIR})

# The steps many Qt tests share (see tests/support/UiTestKit.h).
if(NOT KV_ENGINE_ONLY)
  # The Qt tests' program profiles: one folder per test under the build tree,
  # emptied before the tests of a run start.
  set(KV_TEST_PROFILE_ROOT ${CMAKE_BINARY_DIR}/test-profiles)
  add_test(NAME ui_fresh_test_profiles COMMAND ${CMAKE_COMMAND} -E rm -rf ${KV_TEST_PROFILE_ROOT})
  set_tests_properties(ui_fresh_test_profiles PROPERTIES FIXTURES_SETUP kv_test_profiles LABELS ui)
  add_library(kv_ui_test_kit STATIC ${CMAKE_SOURCE_DIR}/tests/support/UiTestKit.cpp)
  target_link_libraries(kv_ui_test_kit PUBLIC kv_ui Qt6::Test)
  target_include_directories(kv_ui_test_kit PUBLIC ${CMAKE_SOURCE_DIR})
endif()

# The folders include one another one way only (see the script's head): any
# include that runs against the order fails this test, naming file and target.
add_test(NAME tree_include_order
         COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeOrder.cmake)
set_tests_properties(tree_include_order PROPERTIES LABELS engine)
# The check itself: a small tree of its own with each kind of wrong-way
# include planted in turn.
add_test(NAME tree_include_order_check
         COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DKV_WORK_DIR=${CMAKE_BINARY_DIR}
                 -P ${CMAKE_SOURCE_DIR}/tests/cmake/CheckIncludeOrderTest.cmake)
set_tests_properties(tree_include_order_check PROPERTIES LABELS engine)

# Every source is laid out as .clang-format says (clang-format 14): the test
# names each file that differs.
add_test(NAME tree_format COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P
                                  ${CMAKE_SOURCE_DIR}/cmake/CheckFormat.cmake)
set_tests_properties(tree_format PROPERTIES LABELS engine)

foreach(d ${KV_FOLDERS})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
  if(src)
    add_executable(test_${d} ${src})
    target_link_libraries(test_${d} PRIVATE kv_engine kv_test_oracles GTest::gtest GTest::gmock
                                            GTest::gtest_main)
    target_compile_definitions(test_${d} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 KV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${d}/data")
    if(KV_TEST_PER_CASE)
      gtest_discover_tests(test_${d} TEST_PREFIX "engine_${d}." DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS engine TIMEOUT 300)
    else()
      add_test(NAME engine_${d} COMMAND test_${d})
      set_tests_properties(engine_${d} PROPERTIES LABELS engine TIMEOUT 900)
    endif()
  endif()
  if(NOT KV_ENGINE_ONLY)
    file(GLOB uisrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/ui/*.cpp)
    foreach(f ${uisrc})
      get_filename_component(name ${f} NAME_WE)
      set(t uitest_${d}_${name})
      add_executable(${t} ${f})
      set_target_properties(${t} PROPERTIES AUTOMOC ON)
      target_link_libraries(${t} PRIVATE kv_ui kv_ui_test_kit Qt6::Test)
      target_compile_definitions(${t} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              KV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${d}/ui/data")
      kv_discover_qt_tests(${t} "ui_${d}_${name}.")
    endforeach()
  endif()
endforeach()

# kv_add_xvfb_test(NAME test TARGET qt-test PROFILE dir TIMEOUT s [WM|WM_UNTITLED|WM_FONTS_ONLY|OPENBOX]
#                  [SCREEN wxh] [ARGS arg...]):
# the Qt test run in a real X server (Xvfb, 1600 x 1000 or SCREEN), under twm with WM
# (WM_UNTITLED: twm framing dialogs without a title bar; WM_FONTS_ONLY: twm with
# its own defaults, a setup of fonts only) or openbox with OPENBOX,
# where window frames, activation and the screen's free area are the window
# system's own.  Nothing is added where xvfb-run (or the window manager asked
# for) is missing.
function(kv_add_xvfb_test)
  cmake_parse_arguments(X "WM;WM_UNTITLED;WM_FONTS_ONLY;OPENBOX" "NAME;TARGET;PROFILE;TIMEOUT;SCREEN" "ARGS" ${ARGN})
  if(NOT X_SCREEN)
    set(X_SCREEN 1600x1000)
  endif()
  find_program(KV_XVFB_RUN xvfb-run)
  find_program(KV_TWM twm)
  find_program(KV_OPENBOX openbox)
  if(NOT KV_XVFB_RUN OR ((X_WM OR X_WM_UNTITLED OR X_WM_FONTS_ONLY) AND NOT KV_TWM) OR (X_OPENBOX AND NOT KV_OPENBOX))
    return()
  endif()
  set(wm)
  if(X_WM)
    set(wm ${CMAKE_SOURCE_DIR}/tools/with-wm.sh ${KV_TWM})
  elseif(X_WM_UNTITLED)
    set(wm ${CMAKE_SOURCE_DIR}/tools/with-wm.sh --untitled-dialogs ${KV_TWM})
  elseif(X_WM_FONTS_ONLY)
    set(wm ${CMAKE_SOURCE_DIR}/tools/with-wm.sh --fonts-only ${KV_TWM})
  elseif(X_OPENBOX)
    set(wm ${CMAKE_SOURCE_DIR}/tools/with-wm.sh ${KV_OPENBOX})
  endif()
  add_test(NAME ${X_NAME}
           COMMAND ${KV_XVFB_RUN} -a -s "-screen 0 ${X_SCREEN}x24" ${wm} $<TARGET_FILE:${X_TARGET}> ${X_ARGS})
  set_tests_properties(${X_NAME} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${KV_TEST_PROFILE_ROOT}/${X_PROFILE}"
      FIXTURES_REQUIRED kv_test_profiles TIMEOUT ${X_TIMEOUT} LABELS xvfb)
endfunction()

# kv_test_asks_x_server(target): the Qt test target asks the X server
# directly (through xcb) where the display is X; KV_TEST_XCB tells it so.
function(kv_test_asks_x_server target)
  find_path(KV_XCB_INCLUDE xcb/xcb.h)
  find_library(KV_XCB_LIB xcb)
  if(KV_XCB_INCLUDE AND KV_XCB_LIB)
    target_include_directories(${target} PRIVATE ${KV_XCB_INCLUDE})
    target_link_libraries(${target} PRIVATE ${KV_XCB_LIB})
    target_compile_definitions(${target} PRIVATE KV_TEST_XCB)
  endif()
endfunction()

# The window-placement test once more, bare and under a small window manager,
# whole on a large screen and the laptop's commonest, the windows that need
# the room on the others.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_app_tst_windowplacement)
  # Under X the test also asks the server where each window shows, the
  # window manager's frame included.
  kv_test_asks_x_server(uitest_app_tst_windowplacement)
  set(kv_room_tests goodnessOfFitTablesShowTheirValues densityHistogramStandsBesideItsDialog
                    setDifferencesPlotStandsBesideItsDialog menuHelpLeavesTheProjectButtonsInView
                    chartAndHelpStandBesideTheirDialog tiledFormsScrollInsteadOfSqueezing
                    newElementWindowLeavesTheProjectButtonsInView momentTableAndCalculatorsBesideTheirDialog
                    dfTableOfErrorsStandsBesideItsDialog tallDialogScrollsInsteadOfSqueezing
                    dataAnalysisWindowOpensWholeOnALaptop dataAnalysisFormScrollsOnlyDownOnALaptop
                    dialogSteppingAsideStaysClearOfItsHelp projectListShowsItsColumnsOnALaptop
                    secondDataWindowLeavesTheFirstInViewOnALaptop eightElementWindowsOpenWholeRoadNine
                    modelListShowsRowsWholeRoadNine eightElementWindowsLeaveTheListInViewRoadTen
                    tileAndCascadeKeepEveryFormWholeRoadTen tileAndCascadeHideNoTitleBarRoadEleven
                    projectWindowStaysBesideItsElementWindowsRoadEleven
                    viewerTablesStandBesideTheirOptionsRoadEleven
                    momentTableAndCalculatorClearOfTheirDialogRoadEleven
                    tablesBesideTheirDialogShowEveryColumnRoadEleven
                    narrowTableOpensAtItsOwnWidthRoadEleven tableMovesClearOfItsGrowingDialogRoadEleven
                    empiricalRepresentationShowsItsLinesRoadEleven)
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb TIMEOUT 180)
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_wm TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_wm TIMEOUT 180 WM)
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_wm_1366x768 TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_wm_1366 TIMEOUT 180 WM SCREEN 1366x768)
  foreach(screen 1024x768 1280x800 1920x1080)
    kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_wm_${screen} TARGET uitest_app_tst_windowplacement
                     PROFILE xvfb_wm_${screen} TIMEOUT 120 WM SCREEN ${screen} ARGS ${kv_room_tests})
  endforeach()
  # Every result window of every options dialog, on the laptops' screens
  # (1366x768 runs with the whole test above).
  foreach(screen 1024x768 1280x800)
    kv_add_xvfb_test(NAME ui_app_tst_windowplacement_sweep_xvfb_wm_${screen} TARGET uitest_app_tst_windowplacement
                     PROFILE xvfb_wm_sweep_${screen} TIMEOUT 180 WM SCREEN ${screen} ARGS everyResultWindowSweep)
  endforeach()
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_1024x768 TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_1024 TIMEOUT 120 SCREEN 1024x768 ARGS ${kv_room_tests})
  # Under a manager that frames its windows its own way (and learns of no
  # frame as twm does): whole on the laptop's screen, the room tests on the
  # smallest.
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_openbox_1366x768 TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_openbox_1366 TIMEOUT 180 OPENBOX SCREEN 1366x768)
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_xvfb_openbox_1024x768 TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_openbox_1024 TIMEOUT 120 OPENBOX SCREEN 1024x768 ARGS ${kv_room_tests})
  # The moment table and the calculator clear of their dialog on the other
  # laptops' screens, bare and under a manager that frames its own way.
  foreach(screen 1280x800 1366x768)
    kv_add_xvfb_test(NAME ui_app_tst_windowplacement_clear_xvfb_${screen} TARGET uitest_app_tst_windowplacement
                     PROFILE xvfb_clear_${screen} TIMEOUT 120 SCREEN ${screen}
                     ARGS momentTableAndCalculatorClearOfTheirDialogRoadEleven)
  endforeach()
  kv_add_xvfb_test(NAME ui_app_tst_windowplacement_clear_xvfb_openbox_1280x800 TARGET uitest_app_tst_windowplacement
                   PROFILE xvfb_openbox_clear_1280 TIMEOUT 120 OPENBOX SCREEN 1280x800
                   ARGS momentTableAndCalculatorClearOfTheirDialogRoadEleven)
endif()

# The data listing beside its dialog on the laptops' screens, under a small
# window manager.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_datatools_tst_viewmodify)
  foreach(screen 1024x768 1366x768)
    kv_add_xvfb_test(NAME ui_datatools_tst_viewmodify_xvfb_wm_${screen} TARGET uitest_datatools_tst_viewmodify
                     PROFILE viewmodify_xvfb_wm_${screen} TIMEOUT 120 WM SCREEN ${screen}
                     ARGS listingOpensAsWideAsItsGridRoadTen)
  endforeach()
endif()

# The automated-fitting results shown as their dialog's one window, on a
# screen with room for every column of the table (the offscreen screen has not).
if(NOT KV_ENGINE_ONLY AND TARGET uitest_fitting_tst_fittingdialogs)
  kv_add_xvfb_test(NAME ui_fitting_tst_fittingdialogs_xvfb TARGET uitest_fitting_tst_fittingdialogs
                   PROFILE fitting_xvfb TIMEOUT 180
                   ARGS standardFitRunsAtOnce discreteFamiliesFittedAtOnce standardFitUnderRealModalRuns)
endif()

# The chi-square interval grid whole beside its "..." button as it grows with
# the expected count, under a stock twm and a twm of its own defaults on the
# laptops' screens, where the options dialog opened from the Comparisons page
# has its least size bounded to the screen.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_fitting_tst_gofroad)
  foreach(screen 1024x768 1366x768)
    kv_add_xvfb_test(NAME ui_fitting_tst_gofroad_xvfb_wm_${screen} TARGET uitest_fitting_tst_gofroad
                     PROFILE gofroad_xvfb_wm_${screen} TIMEOUT 120 WM SCREEN ${screen}
                     ARGS roadElevenIntervalGridGrowsWithTheExpectedCount roadElevenIntervalGridWholeInTheOpenedDialog)
    kv_add_xvfb_test(NAME ui_fitting_tst_gofroad_xvfb_wm_fonts_only_${screen} TARGET uitest_fitting_tst_gofroad
                     PROFILE gofroad_xvfb_wm_fonts_only_${screen} TIMEOUT 120 WM_FONTS_ONLY SCREEN ${screen}
                     ARGS roadElevenIntervalGridGrowsWithTheExpectedCount roadElevenIntervalGridWholeInTheOpenedDialog)
  endforeach()
endif()

# The keyboard back in a refused field after its message, in a real X server
# under a window manager (whose activation rules are not the offscreen ones)
# and bare.  The test asks the X server which window has the keyboard.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_output_tst_messagefocus)
  kv_test_asks_x_server(uitest_output_tst_messagefocus)
  kv_add_xvfb_test(NAME ui_output_tst_messagefocus_xvfb TARGET uitest_output_tst_messagefocus
                   PROFILE messagefocus_xvfb TIMEOUT 120)
  kv_add_xvfb_test(NAME ui_output_tst_messagefocus_xvfb_wm TARGET uitest_output_tst_messagefocus
                   PROFILE messagefocus_xvfb_wm TIMEOUT 120 WM)
  kv_add_xvfb_test(NAME ui_output_tst_messagefocus_xvfb_openbox TARGET uitest_output_tst_messagefocus
                   PROFILE messagefocus_xvfb_openbox TIMEOUT 120 OPENBOX)
  kv_add_xvfb_test(NAME ui_output_tst_messagefocus_xvfb_wm_untitled TARGET uitest_output_tst_messagefocus
                   PROFILE messagefocus_xvfb_wm_untitled TIMEOUT 120 WM_UNTITLED)
endif()

# The keyboard and the mouse around the program's own windows (a calculator's
# first typing, a click on a drop-down list, the owner after a dialog), in a
# real X server bare and under a window manager: the clicks go through the X
# server's test extension, as a mouse's would, so that the manager sees them.
# (The cases that script their dialogs' runs stay offscreen.)
if(NOT KV_ENGINE_ONLY AND TARGET uitest_app_tst_windowfocus)
  find_path(KV_XCB_XTEST_INCLUDE xcb/xtest.h)
  find_library(KV_XCB_XTEST_LIB xcb-xtest)
  find_library(KV_XCB_LIB xcb)
  if(KV_XCB_XTEST_INCLUDE AND KV_XCB_XTEST_LIB AND KV_XCB_LIB)
    target_include_directories(uitest_app_tst_windowfocus PRIVATE ${KV_XCB_XTEST_INCLUDE})
    target_link_libraries(uitest_app_tst_windowfocus PRIVATE ${KV_XCB_XTEST_LIB} ${KV_XCB_LIB})
    target_compile_definitions(uitest_app_tst_windowfocus PRIVATE KV_TEST_XTEST)
  endif()
  set(KV_WINDOWFOCUS_X_CASES escapeLeavesTheKeyboardWithTheOwner calculatorTakesTheFirstTyping
                             clickOpensAnEmptyDropDown dialogShownAfterAModalRunKeepsTheKeyboard
                             anotherProgramKeepsTheKeyboard keyboardTheServerGivesReachesTheProgram
                             projectWindowKeepsTheKeyboardFromHelp actedInElementStaysInFrontRoadNine)
  kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb TARGET uitest_app_tst_windowfocus
                   PROFILE windowfocus_xvfb TIMEOUT 180 ARGS ${KV_WINDOWFOCUS_X_CASES})
  kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb_wm TARGET uitest_app_tst_windowfocus
                   PROFILE windowfocus_xvfb_wm TIMEOUT 180 WM ARGS ${KV_WINDOWFOCUS_X_CASES})
  kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb_openbox TARGET uitest_app_tst_windowfocus
                   PROFILE windowfocus_xvfb_openbox TIMEOUT 180 OPENBOX ARGS ${KV_WINDOWFOCUS_X_CASES})
  # The element worked in, on the smallest laptop's screen, where its window
  # takes most of the window area.
  kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb_wm_1024x768 TARGET uitest_app_tst_windowfocus
                   PROFILE windowfocus_xvfb_wm_1024 TIMEOUT 180 WM SCREEN 1024x768
                   ARGS actedInElementStaysInFrontRoadNine)
  # Under a twm whose dialogs have no title bar, which leaves the keyboard
  # with the window under the pointer as a dialog maps or goes, and hands it
  # to the pointer's window as the pointer enters such a dialog: a button of
  # the dialog clicked at once keeps its click.
  kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb_wm_untitled TARGET uitest_app_tst_windowfocus
                   PROFILE windowfocus_xvfb_wm_untitled TIMEOUT 180 WM_UNTITLED ARGS ${KV_WINDOWFOCUS_X_CASES})
  # Under a twm of its own defaults (a user who never wrote a setup), whose
  # focus follows the pointer and moves the keyboard to the pointer's window
  # as the pointer enters an untitled dialog, on a laptop's screen and the
  # smallest: a button clicked at once keeps its click.
  foreach(screen 1280x800 1024x768)
    kv_add_xvfb_test(NAME ui_app_tst_windowfocus_xvfb_wm_fonts_only_${screen} TARGET uitest_app_tst_windowfocus
                     PROFILE windowfocus_xvfb_wm_fonts_only_${screen} TIMEOUT 180 WM_FONTS_ONLY SCREEN ${screen}
                     ARGS ${KV_WINDOWFOCUS_X_CASES})
  endforeach()
endif()

# Options dialogs that stay where they showed through their Applies, and
# help beside a dialog over none of it, under a stock twm at the laptop's
# screen sizes.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_app_tst_dialogplaces)
  foreach(screen 1024x768 1280x800 1366x768)
    kv_add_xvfb_test(NAME ui_app_tst_dialogplaces_xvfb_wm_${screen} TARGET uitest_app_tst_dialogplaces
                     PROFILE dialogplaces_xvfb_wm_${screen} TIMEOUT 300 WM SCREEN ${screen})
    # The dialogs that grow, and the Open dialog, bare and under a manager
    # that frames its windows its own way.
    kv_add_xvfb_test(NAME ui_app_tst_dialogplaces_xvfb_${screen} TARGET uitest_app_tst_dialogplaces
                     PROFILE dialogplaces_xvfb_${screen} TIMEOUT 120 SCREEN ${screen}
                     ARGS openDialogShowsWholeEachTimeRoadTen growingDialogsStayWholeRoadTen
                          dialogGrownNearTheEdgeMovesBackInsideRoadEleven)
    kv_add_xvfb_test(NAME ui_app_tst_dialogplaces_xvfb_openbox_${screen} TARGET uitest_app_tst_dialogplaces
                     PROFILE dialogplaces_xvfb_openbox_${screen} TIMEOUT 120 OPENBOX SCREEN ${screen}
                     ARGS openDialogShowsWholeEachTimeRoadTen growingDialogsStayWholeRoadTen
                          dialogGrownNearTheEdgeMovesBackInsideRoadEleven)
  endforeach()
endif()

# The help keys typed in dialogs, in a real X server bare, under twm and under
# a twm whose dialogs have no title bar: the dialog must have the keyboard
# for its keys to reach it, not only count as active.
if(NOT KV_ENGINE_ONLY AND TARGET uitest_app_tst_helpkeys)
  set(KV_HELPKEYS_X_CASES keysInDialogs helpButtonsOfTwoDialogs)
  kv_add_xvfb_test(NAME ui_app_tst_helpkeys_xvfb TARGET uitest_app_tst_helpkeys PROFILE helpkeys_xvfb TIMEOUT 120
                   ARGS ${KV_HELPKEYS_X_CASES})
  kv_add_xvfb_test(NAME ui_app_tst_helpkeys_xvfb_wm TARGET uitest_app_tst_helpkeys PROFILE helpkeys_xvfb_wm
                   TIMEOUT 120 WM ARGS ${KV_HELPKEYS_X_CASES})
  kv_add_xvfb_test(NAME ui_app_tst_helpkeys_xvfb_wm_untitled TARGET uitest_app_tst_helpkeys
                   PROFILE helpkeys_xvfb_wm_untitled TIMEOUT 120 WM_UNTITLED ARGS ${KV_HELPKEYS_X_CASES})
endif()
