# cmake -DPROGRAM=<file> -DNAME=<name> -DVERSION=<line> -P CommandLine_test.cmake
# Runs the program with --help, then with --version, where no display can be reached (no X or
# Wayland display, no Qt platform chosen), as in a terminal of a machine without a desktop or a
# package build's check. Each must end with 0 and print nothing on the standard error; --help
# prints the usage ("Usage: NAME ..." naming --help and --version), --version exactly VERSION.
cmake_minimum_required(VERSION 3.25)

set(failures "")
function(run_without_display option)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                            --unset=QT_QPA_PLATFORM "${PROGRAM}" ${option}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                    TIMEOUT 60)
    set(result "${result}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
    if(NOT result STREQUAL "0" OR NOT errors STREQUAL "")
        string(APPEND failures "\n${NAME} ${option} ended with ${result}, and wrote on the "
                               "standard error:\n${errors}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

run_without_display(--help)
string(FIND "${output}" "Usage: ${NAME} " usageAt)
string(FIND "${output}" "--version" versionAt)
string(FIND "${output}" "--help" helpAt)
if(NOT usageAt EQUAL 0 OR versionAt EQUAL -1 OR helpAt EQUAL -1)
    string(APPEND failures "\n${NAME} --help printed no usage naming --help and --version:\n"
                           "${output}")
endif()

run_without_display(--version)
if(NOT output STREQUAL "${VERSION}\n")
    string(APPEND failures "\n${NAME} --version printed \"${output}\", not \"${VERSION}\"")
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${NAME} prints its usage and its version without a display")
