# The simulation-software support files (res/simdata) are built into the
# engine: simdata_embed checks the manifest (simrep/SupportManifest.h) and
# writes them as a C++ source.  A broken manifest stops the build.
add_executable(simdata_embed ${CMAKE_SOURCE_DIR}/tools/simdata_embed.cpp
                             ${CMAKE_SOURCE_DIR}/simrep/SupportManifest.cpp)
target_include_directories(simdata_embed PRIVATE ${CMAKE_SOURCE_DIR})

file(GLOB KV_SIMDATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/simdata/*)
set(KV_SIMDATA_SRC ${CMAKE_BINARY_DIR}/generated/SupportFilesData.cpp)
add_custom_command(OUTPUT ${KV_SIMDATA_SRC}
                   COMMAND simdata_embed ${CMAKE_SOURCE_DIR}/res/simdata/MANIFEST.TXT ${KV_SIMDATA_SRC}
                   DEPENDS simdata_embed ${KV_SIMDATA_FILES}
                   COMMENT "Embedding the simulation-software support files")
target_sources(kv_engine PRIVATE ${KV_SIMDATA_SRC})

# The same check refuses a broken manifest when the build would embed it.
if(KV_BUILD_TESTS)
  add_test(NAME engine_simdata_refuses_broken_manifest
           COMMAND simdata_embed ${CMAKE_SOURCE_DIR}/tests/simrep/data/broken_simdata/MANIFEST.TXT
                   ${CMAKE_BINARY_DIR}/broken_simdata_out.cpp)
  set_tests_properties(engine_simdata_refuses_broken_manifest PROPERTIES LABELS engine WILL_FAIL TRUE)
endif()

# The C support files, compiled as the packages would compile them, each into
# a test program of its own (they define the same function names) that draws
# from every function and compares with the family's moments.
if(KV_BUILD_TESTS)
  foreach(pkg AUTOMOD OPNET)
    set(t test_simdata_${pkg})
    set(csrc ${CMAKE_SOURCE_DIR}/res/simdata/U${pkg}.C)
    set_source_files_properties(${csrc} PROPERTIES LANGUAGE C COMPILE_OPTIONS "-Wno-unused-function")
    add_executable(${t} ${CMAKE_SOURCE_DIR}/tests/simrep/support/SupportSourceTest.cpp ${csrc})
    target_compile_definitions(${t} PRIVATE KV_SUPPORT_${pkg}=1)
    target_link_libraries(${t} PRIVATE kv_engine GTest::gtest GTest::gtest_main m)
    if(KV_TEST_PER_CASE)
      gtest_discover_tests(${t} TEST_PREFIX "engine_simdata_${pkg}." DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS engine TIMEOUT 300)
    else()
      add_test(NAME engine_simdata_${pkg} COMMAND ${t})
      set_tests_properties(engine_simdata_${pkg} PROPERTIES LABELS engine TIMEOUT 900)
    endif()
  endforeach()
endif()
