# The resources windres compiles into zanvik.exe, and into the window tests, which load
# the icon and the string the same way: an object library, so that whatever links it
# carries them. The version block takes project(VERSION) through res/Version.h.
add_library(zanvik_winres OBJECT ${CMAKE_CURRENT_LIST_DIR}/zanvik.rc)
target_include_directories(zanvik_winres PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/res)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/zanvik.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/zanvik.ico ${CMAKE_CURRENT_LIST_DIR}/zanvik.manifest ${CMAKE_BINARY_DIR}/res/Version.h)
