# Tests of the dialogs, controls and message boxes of the layer.
set(dialog_source_dir ${PROJECT_SOURCE_DIR}/win32/src/dialogs)

# The rules that need no window: editing, lists, keyboard navigation, layout.
add_executable(dialog_logic_tests
    dialog_edit_test.cpp
    dialog_list_test.cpp
    dialog_navigation_test.cpp
    dialog_layout_test.cpp)
target_include_directories(dialog_logic_tests PRIVATE ${dialog_source_dir})
target_link_libraries(dialog_logic_tests PRIVATE win32 GTest::gtest_main)
gtest_discover_tests(dialog_logic_tests)

# Dialogs and message boxes driven on the headless backend.
add_executable(dialog_tests
    dialog_test_support.cpp
    dialog_behaviour_test.cpp
    dialog_paint_test.cpp
    message_box_test.cpp
    dialog_placement_test.cpp
    save_error_message_test.cpp)
target_include_directories(dialog_tests PRIVATE ${dialog_source_dir})
target_link_libraries(dialog_tests PRIVATE win32 sorvane_settings_window sorvane_test_support GTest::gtest_main)
gtest_discover_tests(dialog_tests)

# The game's own dialog templates from its resource script.
if(DEFINED SORVANE_RESOURCE_SCRIPT AND COMMAND win32_add_resources)
    add_executable(dialog_template_tests
        dialog_test_support.cpp
        dialog_templates_test.cpp)
    win32_add_resources(dialog_template_tests ${SORVANE_RESOURCE_SCRIPT})
    target_include_directories(dialog_template_tests PRIVATE ${dialog_source_dir})
    target_link_libraries(dialog_template_tests PRIVATE win32 sorvane_resource_ids GTest::gtest_main)
    gtest_discover_tests(dialog_template_tests)
endif()
