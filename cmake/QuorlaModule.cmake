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
    if(QUORLA_UNITY_BUILD)
        # GCC takes a source included into a batch for a header and warns about its local types.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# quorla_module(<Module> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#
# Builds QuorlaShared/<Module>/ (every .cpp below it, sub-folders included, tests/ and benchmarks/
# excluded) into the static library QuorlaShared_<Module>, alias QuorlaShared::<Module>. Headers are
# included from the QuorlaShared/ root. A tests/ folder beside the sources becomes the module's test
# executable.
function(quorla_module name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXTRA_SOURCES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks)/")
    set(target QuorlaShared_${name})
    add_library(${target} STATIC ${sources} ${ARG_EXTRA_SOURCES})
    add_library(QuorlaShared::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/QuorlaShared")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    quorla_target_defaults(${target})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
        quorla_module_tests(${name})
    endif()
endfunction()

# quorla_module_tests(<Module> [DEPS <targets>...])
#
# Builds QuorlaShared/<Module>/tests/ into <Module>_tests and registers its tests with CTest under
# the label <Module> (`ctest -L <Module>` runs one module's tests). Every
# .cpp there is compiled in (Name_test.cpp files plus shared fakes); a main.cpp replaces
# GoogleTest's default main, e.g. to run the tests inside a QCoreApplication.
function(quorla_module_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    set(target ${name}_tests)
    add_executable(${target} ${sources})
    if(EXISTS "${dir}/main.cpp")
        target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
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
