// Application versions as Semantic Versioning 2.0.0 orders them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

// A parsed version: the three core numbers as their digit strings and the pre-release
// identifiers in order (empty when there are none). Build metadata is accepted and dropped, so two
// versions that differ only in it are equal.
struct AppSemanticVersion {
    std::vector<std::string> numbers;
    std::vector<std::string> prerelease{};

    // None for an empty text, one longer than 64 UTF-16 units, or one that is not a version of
    // Semantic Versioning 2.0.0 as a whole (no surrounding space, no "v", exactly three numbers
    // without leading zeros, numeric pre-release identifiers without leading zeros).
    [[nodiscard]] static std::optional<AppSemanticVersion> parse(std::string_view text);

    // -1, 0 or 1 as this version has lower, equal or higher precedence than `other`: numbers by
    // digit count, then digit by digit; a pre-release is lower than its release; pre-release
    // identifiers pairwise (numeric below alphanumeric, numbers by value, others by ASCII), then
    // the shorter list is lower.
    [[nodiscard]] int compare(const AppSemanticVersion& other) const;

    bool operator==(const AppSemanticVersion&) const = default;
};

}  // namespace quorla::app_logic
