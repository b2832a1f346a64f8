# The resources windres compiles into zanvik.exe (and into the window tests, which load
# the icon and the string the same way). The version block takes project(VERSION).
set(ZANVIK_WIN32_RES ${CMAKE_CURRENT_LIST_DIR})
configure_file(${ZANVIK_WIN32_RES}/zanvik.rc.in ${CMAKE_BINARY_DIR}/res/win32/zanvik.rc @ONLY)
set(ZANVIK_WIN32_RC ${CMAKE_BINARY_DIR}/res/win32/zanvik.rc)
