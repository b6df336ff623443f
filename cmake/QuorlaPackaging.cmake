# The addresses a build names to its users (where fonts come from, where support mail goes, the
# public site and the store page) default to hosts reserved for examples, so that a build of one's
# own works out of the box. A build for distribution must name real ones: with QUORLA_PACKAGING
# on, configuring stops while any of them is still a placeholder.

# Reserved for documentation and testing (RFC 2606, RFC 6761): never a real host.
set(QUORLA_RESERVED_HOSTS "(^|\\.)(example\\.(com|net|org)|example|test|invalid|localhost)$")

# The host of an https address or of an e-mail address, lower case; empty for neither.
function(quorla_address_host result address)
    string(TOLOWER "${address}" address)
    if(address MATCHES "^https://([^/:?#]+)")
        set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(address MATCHES "^[^@]+@([^@]+)$")
        set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${result} "" PARENT_SCOPE)
    endif()
endfunction()

# Checks the settings named after `packaging` (their values are the variables of those names):
# with `packaging` true a placeholder stops the configuration naming every such setting; in a
# Release build of one's own it is only reported.
function(quorla_check_packaging_addresses packaging)
    set(placeholders "")
    foreach(setting IN LISTS ARGN)
        quorla_address_host(host "${${setting}}")
        if(host STREQUAL "" OR host MATCHES "${QUORLA_RESERVED_HOSTS}")
            list(APPEND placeholders "${setting}=\"${${setting}}\"")
        endif()
    endforeach()
    if(NOT placeholders)
        return()
    endif()
    list(JOIN placeholders "\n  " listed)
    if(packaging)
        message(FATAL_ERROR
                "QUORLA_PACKAGING is on, but these settings still name placeholder addresses:\n"
                "  ${listed}\n"
                "Set each to the real address (-D<setting>=...) or configure without "
                "-DQUORLA_PACKAGING=ON for a build of your own.")
    elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
        message(WARNING
                "This Release build names placeholder addresses (fine for a build of your own; "
                "a build for distribution sets them and -DQUORLA_PACKAGING=ON):\n  ${listed}")
    endif()
endfunction()

# Defines the application identifiers as cache settings: QUORLA_DEVELOPMENT_BUNDLE_IDENTIFIER and
# QUORLA_PRODUCTION_BUNDLE_IDENTIFIER (the two builds, whose local MCP ports differ) and
# QUORLA_BUNDLE_IDENTIFIER, the one this build is, which names the application's desktop entry,
# icon and metainfo. A build for distribution (`packaging` true) is the production build by
# default, and one named by another identifier stops the configuration: installed beside a
# development build it would take that build's port and files.
macro(quorla_bundle_identifiers packaging)
    set(QUORLA_DEVELOPMENT_BUNDLE_IDENTIFIER "app.quorla.Quorla.dev" CACHE STRING
        "Application identifier of the development build")
    set(QUORLA_PRODUCTION_BUNDLE_IDENTIFIER "app.quorla.Quorla" CACHE STRING
        "Application identifier of the production build")
    if(${packaging})
        set(QUORLA_BUNDLE_IDENTIFIER "${QUORLA_PRODUCTION_BUNDLE_IDENTIFIER}" CACHE STRING
            "Application identifier of this build")
        if(NOT QUORLA_BUNDLE_IDENTIFIER STREQUAL QUORLA_PRODUCTION_BUNDLE_IDENTIFIER)
            message(FATAL_ERROR
                    "QUORLA_PACKAGING is on, but QUORLA_BUNDLE_IDENTIFIER is "
                    "\"${QUORLA_BUNDLE_IDENTIFIER}\", not the production identifier "
                    "\"${QUORLA_PRODUCTION_BUNDLE_IDENTIFIER}\": a build for distribution is the "
                    "production build. Configure again with -U QUORLA_BUNDLE_IDENTIFIER.")
        endif()
    else()
        set(QUORLA_BUNDLE_IDENTIFIER "${QUORLA_DEVELOPMENT_BUNDLE_IDENTIFIER}" CACHE STRING
            "Application identifier of this build")
    endif()
    if(NOT QUORLA_BUNDLE_IDENTIFIER STREQUAL QUORLA_DEVELOPMENT_BUNDLE_IDENTIFIER AND
       NOT QUORLA_BUNDLE_IDENTIFIER STREQUAL QUORLA_PRODUCTION_BUNDLE_IDENTIFIER)
        message(FATAL_ERROR "QUORLA_BUNDLE_IDENTIFIER \"${QUORLA_BUNDLE_IDENTIFIER}\" is neither "
                            "the development (${QUORLA_DEVELOPMENT_BUNDLE_IDENTIFIER}) nor the "
                            "production (${QUORLA_PRODUCTION_BUNDLE_IDENTIFIER}) identifier")
    endif()
endmacro()
