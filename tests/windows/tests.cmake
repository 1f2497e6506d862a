# The Windows build's tests, run under wine (make test's windows stage,
# scripts/test-windows): the core's, the pictures' and the files' unit tests
# as Windows programs, and scripts that run linefigs.exe beside the Linux
# build's program (LINEFIGS_NATIVE_BIN) and compare what they make.
linefigs_test_binary(screen_tests screen linefigs_screen)
# The file table's tests lean on a POSIX file system (names differing only in
# case, permissions a child process drops to, /proc); the rest hold here.
file(GLOB support_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*_test.cpp)
list(FILTER support_tests EXCLUDE REGEX "/file_table_test[.]cpp$")
linefigs_test_program(support_tests "${support_tests}" linefigs_support)
linefigs_test_binary(app_tests app linefigs_app)
# The files written: all but a recording onto a device node and the tree's
# own outputs, which git lists.
file(GLOB files_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/files/*_test.cpp)
list(FILTER files_tests EXCLUDE REGEX "/(recording|tree_outputs)_test[.]cpp$")
linefigs_test_program(files_tests "${files_tests}" linefigs_host_files GIF::GIF)
linefigs_test_binary(presenting_tests presenting linefigs_host_common)
linefigs_test_binary(pictures_tests pictures linefigs_host_common)
linefigs_test_binary(timing_tests timing linefigs_host_common)
linefigs_test_binary(windows_tests windows linefigs_host)

# A window for the screensaver's preview to draw into.
add_executable(linefigs-test-preview-window windows/helpers/preview_window.cpp)
target_link_libraries(linefigs-test-preview-window PRIVATE user32 gdi32 linefigs_warnings)

set(LINEFIGS_NATIVE_BIN "" CACHE FILEPATH "The Linux build's linefigs, which the Windows program is compared with")
file(GLOB windows_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.sh)
foreach(script ${windows_scripts})
  get_filename_component(test_name ${script} NAME_WE)
  add_test(NAME windows.${test_name} COMMAND bash ${script})
  set_tests_properties(windows.${test_name} PROPERTIES
    ENVIRONMENT "LINEFIGS_EXE=$<TARGET_FILE:linefigs>;LINEFIGS_NATIVE_BIN=${LINEFIGS_NATIVE_BIN};LINEFIGS_SOURCE_DIR=${PROJECT_SOURCE_DIR};LINEFIGS_WINDOWS_BUILD=${PROJECT_BINARY_DIR};LINEFIGS_SCR=$<TARGET_FILE:linefigs_scr>;LINEFIGS_TEST_PREVIEW_WINDOW=$<TARGET_FILE:linefigs-test-preview-window>"
    TIMEOUT 600)
endforeach()
# The scripts that show windows share the run's one X server, one at a time.
foreach(shown window_xvfb screensaver_xvfb)
  if(TEST windows.${shown})
    set_tests_properties(windows.${shown} PROPERTIES RESOURCE_LOCK windows_display)
  endif()
endforeach()
