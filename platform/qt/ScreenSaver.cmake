# The screen-saver inhibitor, in a library of its own so that only what uses it
# links Qt6::DBus. Included from platform/CMakeLists.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
add_library(zanvik_screensaver STATIC ${CMAKE_CURRENT_LIST_DIR}/ScreenSaver.cpp)
target_include_directories(zanvik_screensaver PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zanvik_screensaver PUBLIC Qt6::DBus)
