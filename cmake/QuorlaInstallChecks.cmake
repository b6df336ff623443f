# What CI checks of what `cmake --install` puts where a person's desktop finds it.

# quorla_desktop_entry_test(<Label> <file>): the desktop entry as the desktop's own checker reads it,
# a CTest test under <Label>; any error or warning fails it.
function(quorla_desktop_entry_test label file)
    if(NOT BUILD_TESTING)
        return()
    endif()
    find_program(QUORLA_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
    add_test(NAME ${label}.DesktopEntryValidates COMMAND "${QUORLA_DESKTOP_FILE_VALIDATE}" "${file}")
    set_tests_properties(${label}.DesktopEntryValidates PROPERTIES LABELS ${label}
                         FAIL_REGULAR_EXPRESSION "error|warning")
endfunction()

# quorla_command_line_test(<Label> <target>): the program asked for its usage and its version
# where no display can be reached, a CTest test under <Label>: both are printed, with nothing on
# the standard error, and the program ends with 0.
function(quorla_command_line_test label target)
    if(NOT BUILD_TESTING)
        return()
    endif()
    set(version "${target} ${QUORLA_APP_VERSION}")
    if(QUORLA_APP_VERSION STREQUAL "")
        set(version "${target} unversioned")
    endif()
    if(NOT QUORLA_BUILD_NUMBER STREQUAL "")
        string(APPEND version " (build ${QUORLA_BUILD_NUMBER})")
    endif()
    add_test(NAME ${label}.HelpAndVersionWithoutDisplay
             COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>" "-DNAME=${target}"
                     "-DVERSION=${version}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/tests/CommandLine_test.cmake")
    set_tests_properties(${label}.HelpAndVersionWithoutDisplay PROPERTIES LABELS ${label})
endfunction()

# quorla_install_test(<programs>... ENTRIES <desktop entry names>... ICON <name>): installs the
# build into a fresh prefix below it and checks that the prefix holds every program, every
# desktop entry whose commands name an installed program, and the icon they show.
function(quorla_install_test)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(ARG "" "ICON" "ENTRIES" ${ARGN})
    include(GNUInstallDirs)
    list(JOIN ARG_UNPARSED_ARGUMENTS "," programs)
    list(JOIN ARG_ENTRIES "," entries)
    add_test(NAME Install.HoldsTheProgramsTheirDesktopEntriesAndIcon
             COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
                     "-DPREFIX=${PROJECT_BINARY_DIR}/install-check"
                     "-DBINDIR=${CMAKE_INSTALL_BINDIR}" "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
                     "-DPROGRAMS=${programs}" "-DENTRIES=${entries}" "-DICON=${ARG_ICON}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/tests/Install_test.cmake")
    set_tests_properties(Install.HoldsTheProgramsTheirDesktopEntriesAndIcon PROPERTIES
                         LABELS Install)
endfunction()
