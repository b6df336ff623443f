/*
 * Judges a web address in two passes: first the raw text, then the parts that appendingURLPath
 * reads from it. The raw pass comes first so that a character the parse might drop or rewrite is
 * still seen.
 */
#include "AppLogic/Announcements/AnnouncementURLRule.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <unicode/uniset.h>

#include "AppLogic/Web/WebUrl.h"
#include "Domain/Text/AsciiCase.h"

namespace quorla::app_logic::AnnouncementURLRule {
namespace {

constexpr std::string_view kHttpsPrefix = "https://";

// Frozen, so it may be read from several threads at once.
struct ForbiddenCharacters {
    icu::UnicodeSet set;

    ForbiddenCharacters() {
        UErrorCode status = U_ZERO_ERROR;
        set.applyPattern(icu::UnicodeString::fromUTF8(R"([\\\p{White_Space}\p{Cc}\x{FEFF}])"),
                         status);
        // The pattern is a constant, so a failure here does not depend on the address being
        // tested.
        if (U_FAILURE(status)) {
            std::abort();
        }
        set.freeze();
    }
};

bool holdsNoForbiddenCharacter(std::string_view text) {
    static const ForbiddenCharacters forbidden;
    // spanUTF8 takes a 32-bit length, so longer text is refused before the cast.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(text.size());
    return forbidden.set.spanUTF8(text.data(), length, USET_SPAN_NOT_CONTAINED) == length;
}

bool startsWithHttpsAndHost(std::string_view text) {
    // The strict comparison guarantees a character after the prefix for the tests below.
    return text.size() > kHttpsPrefix.size() &&
           domain::asciiLowercased(text.substr(0, kHttpsPrefix.size())) == kHttpsPrefix &&
           text[kHttpsPrefix.size()] != '/' && text[kHttpsPrefix.size()] != '\\';
}

bool isBracketedAddressOrPlainHost(std::string_view host) {
    if (!host.starts_with('[')) {
        return true;
    }
    // At least one character must stand between the brackets, so "[]" is refused.
    if (host.size() < 3 || !host.ends_with(']')) {
        return false;
    }
    return std::ranges::all_of(host.substr(1, host.size() - 2), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
               c == ':' || c == '.';
    });
}

}  // namespace

bool accepts(std::string_view text) {
    if (!holdsNoForbiddenCharacter(text) || !startsWithHttpsAndHost(text)) {
        return false;
    }
    const auto parts = appendingURLPath(text);
    return parts && parts->scheme == "https" && parts->host &&
           isBracketedAddressOrPlainHost(*parts->host);
}

}  // namespace quorla::app_logic::AnnouncementURLRule
