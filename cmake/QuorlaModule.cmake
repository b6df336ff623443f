# Declares the libraries and test executables of the QuorlaShared modules.

# Compiler settings every target of the project shares.
function(quorla_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # Qt's keyword macros (slots, signals, emit) would rewrite ordinary names of any source that
    # follows a Qt header in a unity batch; no code here uses them.
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    if(QUORLA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(QUORLA_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=${QUORLA_SANITIZE} -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${QUORLA_SANITIZE})
    endif()
    # Unity batches: names local to a source file (unnamed namespace, static) must be unique
    # within the target, as a batch compiles several of its sources as one (docs/ARCHITECTURE.md,
    # "Build, tests and tools").
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${QUORLA_UNITY_BUILD}
                                               UNITY_BUILD_BATCH_SIZE ${QUORLA_UNITY_BATCH_SIZE})
    if(QUORLA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC takes a source included into a batch for a header and warns about its local types.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# Every *_benchmark target below <dir>, into <out>.
function(quorla_benchmark_targets dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    list(FILTER targets INCLUDE REGEX "_benchmark$")
    get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        quorla_benchmark_targets("${subdirectory}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quorla_module(<Module> [DEPS <targets>...] [PRIVATE_DEPS <targets>...]
#               [TESTING_DEPS <targets>...] [TEST_DEPS <targets>...]
#               [TESTS_ON_EVENT_LOOP | TESTS_ON_GUI_LOOP])
#
# Builds QuorlaShared/<Module>/ (every .cpp below it, sub-folders included, tests/, testing/,
# benchmarks/, programs/ and tools/ excluded) into the static library QuorlaShared_<Module>, alias
# QuorlaShared::<Module>. Headers are included from the QuorlaShared/ root. A testing/ folder
# (fakes and helpers for tests) becomes QuorlaShared::<Module>Testing, linked only by tests. A
# tests/ folder beside the sources becomes the module's test executable (with BUILD_TESTING);
# programs/ holds the mains of small executables that the module's CMakeLists.txt declares, tools/
# the build-time generators it runs.
function(quorla_module name)
    cmake_parse_arguments(ARG "TESTS_ON_EVENT_LOOP;TESTS_ON_GUI_LOOP" ""
                          "DEPS;PRIVATE_DEPS;TESTING_DEPS;TEST_DEPS" ${ARGN})
    # Relative paths, so a checkout in a folder named like one of these keeps its sources.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER sources EXCLUDE REGEX "(^|/)(tests|testing|benchmarks|programs|tools)/")
    set(target QuorlaShared_${name})
    add_library(${target} STATIC ${sources})
    add_library(QuorlaShared::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/QuorlaShared")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    quorla_target_defaults(${target})
    quorla_module_header_check(${name} ${sources} DEPS ${target} ${ARG_PRIVATE_DEPS})
    set(testDeps ${ARG_TEST_DEPS})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/testing")
        quorla_module_testing(${name} DEPS ${ARG_TESTING_DEPS})
        list(APPEND testDeps QuorlaShared::${name}Testing)
    endif()
    if(BUILD_TESTING AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
        if(ARG_TESTS_ON_EVENT_LOOP)
            quorla_module_tests(${name} DEPS ${testDeps} EVENT_LOOP)
        elseif(ARG_TESTS_ON_GUI_LOOP)
            quorla_module_tests(${name} DEPS ${testDeps} GUI_LOOP)
        else()
            quorla_module_tests(${name} DEPS ${testDeps})
        endif()
    endif()
endfunction()

# quorla_module_header_check(<Module> <sources>... DEPS <targets>...)
#
# Compiles one generated file that includes every public header of the module (the .h files among
# its library sources), so a header that cannot stand beside the others (a type defined twice, a
# missing include of its own) fails the build. The file is written at configure time and only
# when the header list changed; it is one translation unit per module.
function(quorla_module_header_check name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(headers ${ARG_UNPARSED_ARGUMENTS})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    if(NOT headers)
        return()
    endif()
    list(SORT headers)
    set(content "// Generated by quorla_module_header_check: every public header of ${name}.\n")
    foreach(header IN LISTS headers)
        string(APPEND content "#include \"${name}/${header}\"\n")
    endforeach()
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}AllHeaders.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
    set(target QuorlaShared_${name}HeaderCheck)
    add_library(${target} OBJECT "${file}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    quorla_target_defaults(${target})
    # Nothing links or runs it: what it checks needs no instrumentation.
    if(QUORLA_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=all -g0)
    endif()
endfunction()

# quorla_module_testing(<Module> [DEPS <targets>...])
#
# Builds QuorlaShared/<Module>/testing/ into QuorlaShared_<Module>Testing, alias
# QuorlaShared::<Module>Testing: a static library when the folder has sources, else a header-only
# interface library. It links the module itself, so a test links the testing library alone.
function(quorla_module_testing name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/testing")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    # A test main, and the end every test main shares, is linked only by the test executables
    # that ask for it.
    list(FILTER sources EXCLUDE REGEX "(TestMain|BenchmarkMain|TestExit|TestHangWatch)\\.cpp$")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
    set(target QuorlaShared_${name}Testing)
    if(sources)
        add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources} ${headers})
        target_link_libraries(${target} PUBLIC QuorlaShared::${name} ${ARG_DEPS})
        quorla_target_defaults(${target})
    else()
        add_library(${target} INTERFACE ${headers})
        target_link_libraries(${target} INTERFACE QuorlaShared::${name} ${ARG_DEPS})
    endif()
    add_library(QuorlaShared::${name}Testing ALIAS ${target})
endfunction()

# quorla_test_peer(<source> [<DEFINITION>=<value>...])
#
# The source of a testing library that starts a test peer, a server run on Node, gets the
# definitions and QUORLA_NODE_EXECUTABLE: with the tests, the Node the configuration found (it
# stops without one); without them "node", looked up on the PATH when a peer starts, so the build
# needs no Node (nothing in it starts a peer) and compiles the library as the tests' build does.
# Paths only on that source: a path in a target-wide definition would keep every batch of the
# target from another clone's compiler cache.
function(quorla_test_peer source)
    set(node node)
    if(BUILD_TESTING)
        find_program(QUORLA_NODE_EXECUTABLE node REQUIRED)
        set(node "${QUORLA_NODE_EXECUTABLE}")
    endif()
    set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN}
                                                   QUORLA_NODE_EXECUTABLE="${node}")
endfunction()

# quorla_module_tests(<Module> [DEPS <targets>...] [EVENT_LOOP | GUI_LOOP])
#
# Builds QuorlaShared/<Module>/tests/ into <Module>_tests, linked with the module, through
# quorla_tests under the label <Module> (`ctest -L <Module>` runs one module's tests).
function(quorla_module_tests name)
    cmake_parse_arguments(ARG "EVENT_LOOP;GUI_LOOP" "" "DEPS" ${ARGN})
    set(eventLoop)
    if(ARG_EVENT_LOOP)
        set(eventLoop EVENT_LOOP)
    elseif(ARG_GUI_LOOP)
        set(eventLoop GUI_LOOP)
    endif()
    quorla_tests(${name} "${CMAKE_CURRENT_SOURCE_DIR}/tests"
                 DEPS QuorlaShared::${name} ${ARG_DEPS} ${eventLoop})
endfunction()

# quorla_tests(<Name> <folder> [DEPS <targets>...] [EVENT_LOOP | GUI_LOOP] [DBUS_SESSION]
#              [OWN_NETWORK] [START_FIRST])
#
# Builds every .cpp below <folder> (a programs/ folder excluded: the mains of helper executables the
# tests start) into the test executable <Name>_tests and registers its tests with CTest under the
# label <Name>. EVENT_LOOP runs the tests inside a QCoreApplication (RuntimeTesting's main),
# GUI_LOOP inside a QGuiApplication with pinned platform, DPI and fonts (RuntimeGuiTestMain), else
# without an event loop (PlainTestMain). Every main checks for leaks itself at its end
# (Runtime/testing/TestExit.h). DBUS_SESSION runs the discovery and every test (or shard) under
# dbus-run-session, so each gets a session bus of its own that ends with it. OWN_NETWORK runs each
# in a network namespace of its own (scripts/with-own-network), for tests that listen on a fixed
# port (the local MCP server's, the local server's) or start a program that does: the port is
# theirs alone beside a running Quorla and beside the other tests, which may run at the same time.
# START_FIRST marks the executables whose tests run for minutes: a parallel run starts them before
# the others (CTest's COST), so it does not end with one core waiting on them alone. CTest's own
# timings, once a run has left them, order later runs in that build folder.
function(quorla_tests name dir)
    cmake_parse_arguments(ARG "EVENT_LOOP;GUI_LOOP;DBUS_SESSION;OWN_NETWORK;START_FIRST" "" "DEPS"
                          ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp" "${dir}/*.h")
    list(FILTER sources EXCLUDE REGEX "(^|/)(programs|benchmarks)/")
    list(TRANSFORM sources PREPEND "${dir}/")
    set(target ${name}_tests)
    add_executable(${target} ${sources})
    set(emulator "")
    if(ARG_OWN_NETWORK)
        list(APPEND emulator "${PROJECT_SOURCE_DIR}/scripts/with-own-network")
    endif()
    if(ARG_DBUS_SESSION)
        list(APPEND emulator dbus-run-session --)
    endif()
    if(emulator)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${emulator}")
    endif()
    if(ARG_EVENT_LOOP)
        target_link_libraries(${target} PRIVATE QuorlaShared::RuntimeTestMain GTest::gtest
                                                GTest::gmock)
    elseif(ARG_GUI_LOOP)
        target_link_libraries(${target} PRIVATE QuorlaShared::RuntimeGuiTestMain GTest::gtest
                                                GTest::gmock)
    else()
        target_link_libraries(${target} PRIVATE QuorlaShared::PlainTestMain GTest::gtest
                                                GTest::gmock)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    target_include_directories(${target} PRIVATE "${dir}")
    quorla_target_defaults(${target})
    # Use-after-scope checks cost a test batch up to a fifth of its compile time, nearly all of it
    # on the temporaries of its assertions, and UBSan's checks a seventh to a quarter more: the
    # code under test keeps both in its own libraries, the tests' own code is built without them.
    if(QUORLA_SANITIZE MATCHES "address")
        target_compile_options(${target} PRIVATE -fno-sanitize-address-use-after-scope)
    endif()
    if(QUORLA_SANITIZE MATCHES "undefined")
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
    set(cost 0)
    if(ARG_START_FIRST)
        set(cost 1000)
    endif()
    if(QUORLA_TEST_SHARDS GREATER 0)
        quorla_test_shards(${name} ${target} ${cost})
        return()
    endif()
    # Each property value must be a single list element: test discovery flattens the properties
    # into one list, so "A=1;B=2" as one ENVIRONMENT value would lose B. A parameterised test is
    # named by its instantiation's name generator alone: CMake's pretty values would append the
    # parameter's printout ("# GetParam() = 48-byte object <...>", heap addresses among its bytes)
    # to every name whose case is not numbered.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "TZ=UTC"
                                    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
                                    LABELS ${name} COST ${cost})
endfunction()

# One CTest test per GoogleTest shard of the executable instead of one per test case: a sanitized
# executable takes more than a second to start, so a process per test case would cost far more
# than the tests (docs/ARCHITECTURE.md, "Build, tests and tools"). Each shard leaves its results in
# test-results/ for scripts/test-sanitized to count.
function(quorla_test_shards name target cost)
    math(EXPR last "${QUORLA_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(test ${target}.shard${shard})
        add_test(NAME ${test}
                 COMMAND ${target} --gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${test}.xml)
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "TZ=UTC;GTEST_TOTAL_SHARDS=${QUORLA_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
            ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
            LABELS ${name} COST ${cost})
    endforeach()
endfunction()
