# Runs the inhibitor against a private dbus-daemon (package dbus) that the test starts itself.
add_executable(screensaver_tests ${CMAKE_CURRENT_LIST_DIR}/ScreenSaverTest.cpp)
set_target_properties(screensaver_tests PROPERTIES AUTOMOC ON)
target_link_libraries(screensaver_tests PRIVATE zanvik_screensaver zanvik_test_support Qt6::Test Qt6::DBus)
add_test(NAME screensaver_tests COMMAND screensaver_tests)
