# Declares the libraries and test executables of the QuorlaShared modules.

# Compiler settings every target of the project shares.
function(quorla_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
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
    # "Build cost").
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${QUORLA_UNITY_BUILD}
                                               UNITY_BUILD_BATCH_SIZE ${QUORLA_UNITY_BATCH_SIZE})
    if(QUORLA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC takes a source included into a batch for a header and warns about its local types.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# quorla_module(<Module> [DEPS <targets>...] [PRIVATE_DEPS <targets>...]
#               [TESTING_DEPS <targets>...] [TEST_DEPS <targets>...] [TESTS_ON_EVENT_LOOP])
#
# Builds QuorlaShared/<Module>/ (every .cpp below it, sub-folders included, tests/, testing/,
# benchmarks/ and programs/ excluded) into the static library QuorlaShared_<Module>, alias
# QuorlaShared::<Module>. Headers are included from the QuorlaShared/ root. A testing/ folder
# (fakes and helpers for tests) becomes QuorlaShared::<Module>Testing, linked only by tests. A
# tests/ folder beside the sources becomes the module's test executable (with BUILD_TESTING);
# programs/ holds the mains of small executables that the module's CMakeLists.txt declares.
function(quorla_module name)
    cmake_parse_arguments(ARG "TESTS_ON_EVENT_LOOP" ""
                          "DEPS;PRIVATE_DEPS;TESTING_DEPS;TEST_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER sources EXCLUDE REGEX "/(tests|testing|benchmarks|programs)/")
    set(target QuorlaShared_${name})
    add_library(${target} STATIC ${sources})
    add_library(QuorlaShared::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/QuorlaShared")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    quorla_target_defaults(${target})
    set(testDeps ${ARG_TEST_DEPS})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/testing")
        quorla_module_testing(${name} DEPS ${ARG_TESTING_DEPS})
        list(APPEND testDeps QuorlaShared::${name}Testing)
    endif()
    if(BUILD_TESTING AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
        if(ARG_TESTS_ON_EVENT_LOOP)
            quorla_module_tests(${name} DEPS ${testDeps} EVENT_LOOP)
        else()
            quorla_module_tests(${name} DEPS ${testDeps})
        endif()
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
    # A test main is linked only by the test executables that ask for it.
    list(FILTER sources EXCLUDE REGEX "TestMain\\.cpp$")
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

# quorla_module_tests(<Module> [DEPS <targets>...] [EVENT_LOOP])
#
# Builds QuorlaShared/<Module>/tests/ into <Module>_tests and registers its tests with CTest under
# the label <Module> (`ctest -L <Module>` runs one module's tests). Every .cpp there is compiled in.
# EVENT_LOOP runs the tests inside a QCoreApplication (RuntimeTesting's main) instead of
# GoogleTest's default main.
function(quorla_module_tests name)
    cmake_parse_arguments(ARG "EVENT_LOOP" "" "DEPS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    set(target ${name}_tests)
    add_executable(${target} ${sources})
    if(ARG_EVENT_LOOP)
        target_link_libraries(${target} PRIVATE QuorlaShared::RuntimeTestMain GTest::gtest
                                                GTest::gmock)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
    endif()
    target_link_libraries(${target} PRIVATE QuorlaShared::${name} ${ARG_DEPS})
    target_include_directories(${target} PRIVATE "${dir}")
    quorla_target_defaults(${target})
    # Each property value must be a single list element: test discovery flattens the properties
    # into one list, so "A=1;B=2" as one ENVIRONMENT value would lose B.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "TZ=UTC"
                                    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
                                    LABELS ${name})
endfunction()
