# The help pages (help/topics/<id>.md, help/guide/*.md and any pictures they
# show) are compiled into the UI library as the resource folder :/help, so the
# program finds them wherever it runs from and nothing needs installing.  The
# glob is re-checked at every build: a new page is picked up without
# re-running CMake by hand.
file(GLOB_RECURSE KV_HELP_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/help/*.md ${CMAKE_SOURCE_DIR}/help/*.png)
list(SORT KV_HELP_FILES)
qt_add_resources(kv_ui kv_help PREFIX "/" BASE ${CMAKE_SOURCE_DIR} FILES ${KV_HELP_FILES})
