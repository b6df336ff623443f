# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -DBINDIR=<bin> -DDATADIR=<share>
#       -DPROGRAMS=<a,b,..> -DENTRIES=<a,b,..> -DICON=<name> -DMETAINFO=<id> -DSERVICES=<a,b,..>
#       -P Install_test.cmake
# Installs the build into PREFIX, emptied first, and fails naming everything missing: each program
# (an executable file in BINDIR), each desktop entry (DATADIR/applications/<entry>.desktop) whose
# every Exec names an installed program and whose Icon is ICON, ICON's scalable image, the
# metainfo DATADIR/metainfo/<METAINFO>.metainfo.xml launching one of those entries, and each
# service's system unit (lib/systemd/system/<service>.service) whose ExecStart starts the program
# of that name in PREFIX/BINDIR, as installed there.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${PREFIX} failed:\n${errors}")
endif()

set(missing "")
string(REPLACE "," ";" programs "${PROGRAMS}")
foreach(program IN LISTS programs)
    execute_process(COMMAND test -f "${PREFIX}/${BINDIR}/${program}" -a
                            -x "${PREFIX}/${BINDIR}/${program}"
                    RESULT_VARIABLE executable)
    if(NOT executable EQUAL 0)
        list(APPEND missing "the program ${BINDIR}/${program}")
    endif()
endforeach()

set(icon "${DATADIR}/icons/hicolor/scalable/apps/${ICON}.svg")
if(NOT EXISTS "${PREFIX}/${icon}")
    list(APPEND missing "the icon ${icon}")
endif()

string(REPLACE "," ";" entries "${ENTRIES}")
foreach(entry IN LISTS entries)
    set(file "${DATADIR}/applications/${entry}.desktop")
    if(NOT EXISTS "${PREFIX}/${file}")
        list(APPEND missing "the desktop entry ${file}")
        continue()
    endif()
    file(STRINGS "${PREFIX}/${file}" lines)
    set(commands 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "^Exec=([^ ]+)")
            math(EXPR commands "${commands} + 1")
            if(NOT CMAKE_MATCH_1 IN_LIST programs)
                list(APPEND missing "an installed ${CMAKE_MATCH_1} for ${file}'s ${line}")
            endif()
        elseif(line MATCHES "^Icon=(.*)$")
            if(NOT CMAKE_MATCH_1 STREQUAL ICON)
                list(APPEND missing "the icon ${CMAKE_MATCH_1} that ${file} shows")
            endif()
        endif()
    endforeach()
    if(commands EQUAL 0)
        list(APPEND missing "a command (Exec=) in ${file}")
    endif()
endforeach()

set(metainfo "${DATADIR}/metainfo/${METAINFO}.metainfo.xml")
if(NOT EXISTS "${PREFIX}/${metainfo}")
    list(APPEND missing "the metainfo ${metainfo}")
else()
    file(READ "${PREFIX}/${metainfo}" text)
    if(NOT text MATCHES "<launchable type=\"desktop-id\">([^<]*)\\.desktop</launchable>")
        list(APPEND missing "a desktop entry that ${metainfo} launches")
    elseif(NOT CMAKE_MATCH_1 IN_LIST entries)
        list(APPEND missing "the desktop entry ${CMAKE_MATCH_1}.desktop that ${metainfo} launches")
    endif()
endif()

string(REPLACE "," ";" services "${SERVICES}")
foreach(service IN LISTS services)
    set(unit "lib/systemd/system/${service}.service")
    if(NOT EXISTS "${PREFIX}/${unit}")
        list(APPEND missing "the service ${unit}")
        continue()
    endif()
    file(STRINGS "${PREFIX}/${unit}" commands REGEX "^ExecStart=")
    set(program "${PREFIX}/${BINDIR}/${service}")
    string(FIND "${commands}" "ExecStart=${program} " at)
    if(NOT at EQUAL 0)
        list(APPEND missing "a command of ${unit} that starts ${program} (it has ${commands})")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
if(missing)
    list(JOIN missing "\n  " listed)
    message(FATAL_ERROR "The install into ${PREFIX} lacks:\n  ${listed}")
endif()
message(STATUS "The install holds ${PROGRAMS}, the entries ${ENTRIES}, the icon ${ICON}, the "
               "metainfo ${METAINFO} and the services ${SERVICES}")
