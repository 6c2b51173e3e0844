# Tests of the dialogs, controls and message boxes.
add_executable(dialog_logic_tests
    dialog_edit_test.cpp
    dialog_list_test.cpp
    dialog_navigation_test.cpp
    dialog_layout_test.cpp)
target_link_libraries(dialog_logic_tests PRIVATE win32_dialog_logic GTest::gtest_main)
gtest_discover_tests(dialog_logic_tests)
