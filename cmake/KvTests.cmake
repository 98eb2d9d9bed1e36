# Engine tests: tests/<folder>/*.cpp form one GoogleTest program per folder.
# UI tests: every tests/<folder>/ui/*.cpp is a Qt Test program of its own, run
# on the offscreen platform.
find_package(GTest REQUIRED)

foreach(d ${KV_FOLDERS})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
  if(src)
    add_executable(test_${d} ${src})
    target_link_libraries(test_${d} PRIVATE kv_engine GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${d} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                 KV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${d}/data")
    add_test(NAME engine_${d} COMMAND test_${d})
    set_tests_properties(engine_${d} PROPERTIES LABELS engine TIMEOUT 900)
  endif()
  if(NOT KV_ENGINE_ONLY)
    file(GLOB uisrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/ui/*.cpp)
    foreach(f ${uisrc})
      get_filename_component(name ${f} NAME_WE)
      set(t uitest_${d}_${name})
      add_executable(${t} ${f})
      set_target_properties(${t} PROPERTIES AUTOMOC ON)
      target_link_libraries(${t} PRIVATE kv_ui Qt6::Test)
      target_compile_definitions(${t} PRIVATE KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              KV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${d}/ui/data")
      add_test(NAME ui_${d}_${name} COMMAND ${t})
      set_tests_properties(ui_${d}_${name} PROPERTIES LABELS ui TIMEOUT 600
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    endforeach()
  endif()
endforeach()
