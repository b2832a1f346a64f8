# The resources windres compiles into zanvik.exe, and into the window tests, which load
# the icon and the string the same way: an object library, so that whatever links it
# carries them. The version block takes project(VERSION).
set(ZANVIK_WIN32_RES ${CMAKE_CURRENT_LIST_DIR})
configure_file(${ZANVIK_WIN32_RES}/zanvik.rc.in ${CMAKE_BINARY_DIR}/res/win32/zanvik.rc @ONLY)
add_library(zanvik_winres OBJECT ${CMAKE_BINARY_DIR}/res/win32/zanvik.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/res/win32/zanvik.rc APPEND PROPERTY OBJECT_DEPENDS
  ${ZANVIK_WIN32_RES}/zanvik.ico ${ZANVIK_WIN32_RES}/zanvik.manifest)
