// The stored update policy as the secure store holds it, for the tests of its readers.
#pragma once

#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"

namespace quorla::app_logic::testing {

inline constexpr char kStoredPolicyKey[] = "quorla.client-update-required.v1";

// The record of kStoredPolicy exactly as written: compact, keys sorted, "/" unescaped.
inline constexpr char kStoredPolicyRecord[] =
    R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://store.example.com/","version":1})";

inline const ClientUpdatePolicy kStoredPolicy{.minimumSupportedAppVersion = "2.0.0",
                                              .storeUrl = "https://store.example.com/"};

}  // namespace quorla::app_logic::testing
