# The screen kept awake while a game runs (against a private bus that the test starts)
# and full screen; once more without any bus at all.
add_executable(ui_table_tests ${CMAKE_CURRENT_LIST_DIR}/AtTheTableTest.cpp)
set_target_properties(ui_table_tests PROPERTIES AUTOMOC ON)
target_link_libraries(ui_table_tests PRIVATE zanvik_ui zanvik_test_support Qt6::Test Qt6::Widgets)
add_test(NAME ui_table_tests COMMAND ui_table_tests)
add_test(NAME ui_table_tests_without_bus COMMAND ui_table_tests GameWorksWithoutABus)
set_tests_properties(ui_table_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
set_tests_properties(ui_table_tests_without_bus PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZANVIK_TEST_NO_BUS=1;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zanvik-bus")
