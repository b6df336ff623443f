/*
 * Splits version text into its parts and orders two versions by semantic-version precedence.
 * `parse` validates the whole text first, so the splitting needs no checks of its own. Numbers
 * stay digit strings throughout, so a long one cannot overflow an integer.
 */
#include "AppLogic/Config/AppSemanticVersion.h"

#include <algorithm>
#include <cstddef>

#include "Domain/Text/UnicodeText.h"
#include "RPCContract/Common/SemanticVersion.h"

namespace quorla::app_logic {
namespace {

constexpr std::size_t kMaximumVersionUtf16Units = 64;

std::vector<std::string> splitAtDots(std::string_view text) {
    std::vector<std::string> pieces;
    while (true) {
        const auto dot = text.find('.');
        // Without a further dot `substr` takes the whole rest, so the last piece is added before
        // returning: "1.2.3" gives "1", "2" and "3".
        pieces.emplace_back(text.substr(0, dot));
        if (dot == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(dot + 1);
    }
}

// `std::string::compare` promises only a sign, not a size, so its result is reduced to -1, 0 or 1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// Digit strings without leading zeros: the longer is the larger, else the first differing digit.
int compareNumbers(const std::string& a, const std::string& b) {
    // "10" beats "9" by length, where plain text order would put "9" higher.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return sign(a.compare(b));
}

bool isNumericIdentifier(const std::string& identifier) {
    return std::ranges::all_of(identifier, [](char c) { return c >= '0' && c <= '9'; });
}

int comparePrereleaseIdentifiers(const std::string& a, const std::string& b) {
    const bool aNumeric = isNumericIdentifier(a);
    const bool bNumeric = isNumericIdentifier(b);
    // A numeric identifier ranks below one with letters: 1.0.0-1 comes before 1.0.0-alpha.
    if (aNumeric != bNumeric) {
        return aNumeric ? -1 : 1;
    }
    return aNumeric ? compareNumbers(a, b) : sign(a.compare(b));
}

}  // namespace

std::optional<AppSemanticVersion> AppSemanticVersion::parse(std::string_view text) {
    if (text.empty() || domain::utf16Length(text) > kMaximumVersionUtf16Units ||
        !rpc_contract::isSemanticVersion(text)) {
        return std::nullopt;
    }
    // Build metadata goes first because it may contain a "-" itself: "1.0.0+a-b" has no
    // prerelease.
    const std::string_view withoutBuild = text.substr(0, text.find('+'));
    // Only the first "-" separates, so "1.0.0-rc-1" has the prerelease "rc-1".
    const auto minus = withoutBuild.find('-');
    AppSemanticVersion version{.numbers = splitAtDots(withoutBuild.substr(0, minus))};
    if (minus != std::string_view::npos) {
        version.prerelease = splitAtDots(withoutBuild.substr(minus + 1));
    }
    return version;
}

int AppSemanticVersion::compare(const AppSemanticVersion& other) const {
    for (std::size_t i = 0; i < std::min(numbers.size(), other.numbers.size()); ++i) {
        if (const int order = compareNumbers(numbers[i], other.numbers[i]); order != 0) {
            return order;
        }
    }
    if (prerelease.empty() || other.prerelease.empty()) {
        // A release ranks above its prereleases: 2.0.0 against 2.0.0-rc gives 1 - 0 = 1, and two
        // releases give 0.
        return static_cast<int>(prerelease.empty()) - static_cast<int>(other.prerelease.empty());
    }
    for (std::size_t i = 0; i < std::min(prerelease.size(), other.prerelease.size()); ++i) {
        if (const int order = comparePrereleaseIdentifiers(prerelease[i], other.prerelease[i]);
            order != 0) {
            return order;
        }
    }
    // With all shared identifiers equal the longer list wins: "rc.1" against "rc" gives 1 - 0 = 1.
    return static_cast<int>(prerelease.size() > other.prerelease.size()) -
           static_cast<int>(prerelease.size() < other.prerelease.size());
}

}  // namespace quorla::app_logic
