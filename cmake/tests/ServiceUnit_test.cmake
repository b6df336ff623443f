# cmake -DUNIT=<file> -P ServiceUnit_test.cmake: `systemd-analyze verify` on the unit, which
# reports a value it ignores (a misspelt setting, a wrong value) as a message and still succeeds:
# any message naming the unit fails, and so does a failed verification. A machine without
# systemd-analyze has nothing to check against: it says so, and the test counts as skipped.
cmake_minimum_required(VERSION 3.25)
find_program(analyze systemd-analyze)
if(NOT analyze)
    message(STATUS "no systemd-analyze on this machine: the unit is not checked")
    return()
endif()
get_filename_component(name "${UNIT}" NAME)
execute_process(COMMAND "${analyze}" verify "${UNIT}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(FIND "${output}" "${name}" named)
if(NOT result EQUAL 0 OR NOT named EQUAL -1)
    message(FATAL_ERROR "systemd-analyze verify ${UNIT} (status ${result}):\n${output}")
endif()
message(STATUS "systemd-analyze verifies ${UNIT}")
