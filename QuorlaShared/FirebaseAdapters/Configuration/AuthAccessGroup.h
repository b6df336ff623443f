// The secure-store service under which the three executables share the signed-in user.
#pragma once

#include <string>

#include "Runtime/BundleInfo.h"

namespace quorla::firebase_adapters {

// The text under "QuorlaAuthAccessGroup" of `bundle`. Missing, a number, empty, or holding "$("
// (a build setting left unexpanded) throws AuthAdapterError configuration.
[[nodiscard]] std::string authAccessGroup(const runtime::BundleInfo& bundle);

}  // namespace quorla::firebase_adapters
