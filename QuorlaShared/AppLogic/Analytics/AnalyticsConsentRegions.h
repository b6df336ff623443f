// The regions where product analytics must ask the user before collecting, and the test that a
// region code holds capital letters only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace quorla::app_logic {

// The 33 two-letter codes of the European Economic Area, the United Kingdom (as "GB" and "UK")
// and Switzerland; membership is exact. Built once on first use, safely from any thread.
[[nodiscard]] const std::unordered_set<std::string>& optInRegionCodes();

// True when some byte of the UTF-8 text lies outside "A"..."Z"; false for "".
[[nodiscard]] bool containsNonCapitalLetter(std::string_view text);

}  // namespace quorla::app_logic
