/*
 * Holds the opt-in codes in one shared set and tests text byte by byte for capitals.
 */
#include "AppLogic/Analytics/AnalyticsConsentRegions.h"

#include <algorithm>

namespace quorla::app_logic {

const std::unordered_set<std::string>& optInRegionCodes() {
    static const std::unordered_set<std::string> codes = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
        "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
        "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "UK", "CH"};
    return codes;
}

bool containsNonCapitalLetter(std::string_view text) {
    // The bytes of a multi-byte UTF-8 character lie outside this range whether char is signed or
    // not, so non-ASCII text answers true.
    return std::ranges::any_of(text, [](char c) { return c < 'A' || c > 'Z'; });
}

}  // namespace quorla::app_logic
