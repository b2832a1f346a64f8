# The resources windres compiles into zanvik.exe, and into the window tests, which load
# the icon and the string the same way: an object library, so that whatever links it
# carries them. The ids and texts come from res/ResourceIds.h, the version from res/Version.h.
add_library(zanvik_winres OBJECT ${CMAKE_CURRENT_LIST_DIR}/zanvik.rc)
target_include_directories(zanvik_winres PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/zanvik.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/zanvik.ico ${CMAKE_CURRENT_LIST_DIR}/zanvik.manifest ${PROJECT_SOURCE_DIR}/res/ResourceIds.h
  ${CMAKE_BINARY_DIR}/res/Version.h)

# The icon holds one image per size of ZANVIK_ICON_SIZES (res/icons/render.sh makes it).
set(icon "${CMAKE_CURRENT_LIST_DIR}/zanvik.ico")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${icon}")
file(READ "${icon}" count LIMIT 2 OFFSET 4 HEX)
string(SUBSTRING "${count}" 0 2 count)
math(EXPR count "0x${count}")
set(icon_sizes_held "")
foreach(index RANGE 1 ${count})
  math(EXPR entry "6 + 16 * (${index} - 1)")
  file(READ "${icon}" width LIMIT 1 OFFSET ${entry} HEX)
  math(EXPR width "0x${width}")
  if(width EQUAL 0)
    set(width 256)
  endif()
  list(APPEND icon_sizes_held ${width})
endforeach()
if(NOT icon_sizes_held STREQUAL ZANVIK_ICON_SIZES)
  message(FATAL_ERROR "${icon} holds the sizes ${icon_sizes_held}, not ${ZANVIK_ICON_SIZES}: run res/icons/render.sh")
endif()
