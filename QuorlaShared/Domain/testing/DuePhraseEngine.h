// The regex engine running a due-phrase pattern as written, with none of the recogniser's
// shortcuts: the yardstick tests compare the recogniser's searches with.
#pragma once

#include <unicode/regex.h>

#include <memory>
#include <string_view>

#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"

namespace quorla::domain {

// `pattern` after DuePhrasePattern::rewrite, compiled by the engine alone; null when it refuses it.
inline std::unique_ptr<icu::RegexPattern> engineCompiled(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(DuePhrasePattern::rewrite(pattern)), 0, parseError, status));
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
}

}  // namespace quorla::domain
