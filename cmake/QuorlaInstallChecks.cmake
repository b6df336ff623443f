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

# quorla_metainfo_test(<Label> <file>): the AppStream metainfo as software centres read it, a CTest
# test under <Label>, checked without the network; any issue but a pedantic one fails it.
function(quorla_metainfo_test label file)
    if(NOT BUILD_TESTING)
        return()
    endif()
    find_program(QUORLA_APPSTREAMCLI appstreamcli REQUIRED)
    add_test(NAME ${label}.MetainfoValidates
             COMMAND "${QUORLA_APPSTREAMCLI}" validate --no-net --strict "${file}")
    set_tests_properties(${label}.MetainfoValidates PROPERTIES LABELS ${label})
endfunction()

# quorla_service_unit_test(<Label> <file>): the systemd unit as systemd loads it, a CTest test
# under <Label>; any message about it fails it. Skipped on a machine without systemd.
function(quorla_service_unit_test label file)
    if(NOT BUILD_TESTING)
        return()
    endif()
    add_test(NAME ${label}.ServiceUnitVerifies
             COMMAND "${CMAKE_COMMAND}" "-DUNIT=${file}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/tests/ServiceUnit_test.cmake")
    set_tests_properties(${label}.ServiceUnitVerifies PROPERTIES LABELS ${label}
                         SKIP_REGULAR_EXPRESSION "no systemd-analyze on this machine")
endfunction()

# quorla_install_test(<programs>... ENTRIES <desktop entry names>... ICON <name> METAINFO <id>
#                     SERVICES <program>...): installs the build into a fresh prefix below it and
# checks that the prefix holds every program, every desktop entry whose commands name an installed
# program, the icon they show, the metainfo whose launchable is one of those entries, and the
# system unit of each service program, whose command is that program where it was installed.
function(quorla_install_test)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(ARG "" "ICON;METAINFO" "ENTRIES;SERVICES" ${ARGN})
    include(GNUInstallDirs)
    list(JOIN ARG_UNPARSED_ARGUMENTS "," programs)
    list(JOIN ARG_ENTRIES "," entries)
    list(JOIN ARG_SERVICES "," services)
    add_test(NAME Install.HoldsTheProgramsEntriesIconMetainfoAndServices
             COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
                     "-DPREFIX=${PROJECT_BINARY_DIR}/install-check"
                     "-DBINDIR=${CMAKE_INSTALL_BINDIR}" "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
                     "-DPROGRAMS=${programs}" "-DENTRIES=${entries}" "-DICON=${ARG_ICON}"
                     "-DMETAINFO=${ARG_METAINFO}" "-DSERVICES=${services}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/tests/Install_test.cmake")
    set_tests_properties(Install.HoldsTheProgramsEntriesIconMetainfoAndServices PROPERTIES
                         LABELS Install)
endfunction()
