/*
 * Compiles a regular expression through ICU when built and matches it against whole UTF-8 texts.
 * Each match converts its text to UTF-16 and makes its own matcher, so calls share only the
 * compiled pattern.
 */
#include "Domain/Text/WholeMatchPattern.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"

namespace quorla::domain {

WholeMatchPattern::WholeMatchPattern(std::string_view pattern, const char* what,
                                     std::uint32_t flags)
    : what_(what) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    compiled_.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), flags,
                                               parseError, status));
    requireIcuSuccess(status, what);
}

// Defined here because the header only forward-declares RegexPattern, and unique_ptr needs the
// complete type to delete it.
WholeMatchPattern::~WholeMatchPattern() = default;

bool WholeMatchPattern::matchesWhole(std::string_view text) const {
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(compiled_->matcher(utf16, status));
    requireIcuSuccess(status, what_);
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

}  // namespace quorla::domain
