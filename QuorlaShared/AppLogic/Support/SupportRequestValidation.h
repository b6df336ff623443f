// The checks a support draft passes before it is submitted, and the initial draft of a support
// route.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Support/SupportRequestDraft.h"
#include "AppLogic/Support/SupportRequestValidationError.h"

namespace quorla::app_logic::SupportRequestValidation {

// Unicode scalars, not UTF-16 units or user-perceived characters: a letter with a combining accent
// counts 2, a flag 2, an emoji outside the basic plane 1.
[[nodiscard]] std::size_t characterCount(std::string_view text);

// The text without leading and trailing scalars of the fixed whitespace set (U+0009...U+000D,
// U+0020, U+00A0, U+1680, U+2000...U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF; not
// U+0085). Inner whitespace stays.
[[nodiscard]] std::string trim(std::string_view text);

// The draft to submit, its texts trimmed and an address that trims to nothing absent, or the
// first error: a message outside 1...4000 scalars; for `problem` a missing address; a non-empty
// address of 255 scalars or more or that fails the e-mail form test; a context reference with a
// source other than `legacyMigration`, or outside 1...128 scalars.
[[nodiscard]] std::expected<SupportRequestDraft, SupportRequestValidationError> validate(
    const SupportRequestDraft& draft);

// The form's first draft for a route: the given kind, an empty message, no address; the source
// whose raw value is `source`, else `settings`; the context reference only for `legacyMigration`
// and only when it has 1...128 scalars as given (untrimmed).
[[nodiscard]] SupportRequestDraft resolveRoute(const std::optional<std::string>& source,
                                               SupportRequestKind kind,
                                               const std::optional<std::string>& contextReference);

}  // namespace quorla::app_logic::SupportRequestValidation
