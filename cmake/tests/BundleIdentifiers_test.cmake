# cmake -DCASE=<name> -P BundleIdentifiers_test.cmake: one case of the identifier a build is named
# by. A setting a person gave with -D is a cache entry the configuration finds already set. The
# cases that must stop the configuration are registered as failing tests.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../QuorlaPackaging.cmake")

function(given setting value)
    set(${setting} "${value}" CACHE STRING "" FORCE)
endfunction()

function(expect_identifier expected)
    if(NOT QUORLA_BUNDLE_IDENTIFIER STREQUAL expected)
        message(FATAL_ERROR "the build is named \"${QUORLA_BUNDLE_IDENTIFIER}\", not "
                            "\"${expected}\"")
    endif()
endfunction()

if(CASE STREQUAL "own-build-is-the-development-one")
    quorla_bundle_identifiers(OFF)
    expect_identifier("app.quorla.Quorla.dev")
elseif(CASE STREQUAL "package-build-is-the-production-one")
    quorla_bundle_identifiers(ON)
    expect_identifier("app.quorla.Quorla")
elseif(CASE STREQUAL "package-build-takes-the-packagers-production-identifier")
    given(QUORLA_PRODUCTION_BUNDLE_IDENTIFIER "org.example.Tasks")
    quorla_bundle_identifiers(ON)
    expect_identifier("org.example.Tasks")
elseif(CASE STREQUAL "own-build-may-be-the-production-one")
    given(QUORLA_BUNDLE_IDENTIFIER "app.quorla.Quorla")
    quorla_bundle_identifiers(OFF)
    expect_identifier("app.quorla.Quorla")
elseif(CASE STREQUAL "package-build-named-development-stops")
    # As an earlier configuration of the same folder without packaging leaves it.
    given(QUORLA_BUNDLE_IDENTIFIER "app.quorla.Quorla.dev")
    quorla_bundle_identifiers(ON)
elseif(CASE STREQUAL "another-identifier-stops")
    given(QUORLA_BUNDLE_IDENTIFIER "app.quorla.Other")
    quorla_bundle_identifiers(OFF)
else()
    message(FATAL_ERROR "unknown case '${CASE}'")
endif()
