/*
 * Checks and normalises a support draft before submission, and builds the draft with which the
 * form opens. `validate` works on trimmed copies in a fixed order (message, address, context
 * reference) and stops at the first error, so a draft with several faults reports just one.
 * `resolveRoute` reports no error: it replaces or drops route values it cannot use. Both measure
 * lengths in Unicode scalars through the same helper.
 */
#include "AppLogic/Support/SupportRequestValidation.h"

#include <algorithm>

#include "AppLogic/Support/SupportRequestLimits.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::SupportRequestValidation {
namespace {

using Error = SupportRequestValidationError;

// Both bounds are inclusive: with 1 and 4000, a text of 4000 scalars passes and one of 4001 does
// not.
bool hasScalarCountWithin(std::string_view text, std::size_t least, std::size_t most) {
    const std::size_t count = characterCount(text);
    return count >= least && count <= most;
}

// Not empty, no whitespace, one "@" with something before it, and after it at least two scalars
// with a "." that is neither the first nor the last of them. Nothing else is checked.
bool hasEmailForm(std::string_view address) {
    const std::u32string scalars = domain::toScalars(address);
    if (scalars.empty() || std::ranges::any_of(scalars, domain::isTrimmableWhitespace) ||
        std::ranges::count(scalars, U'@') != 1) {
        return false;
    }
    const std::size_t at = scalars.find(U'@');
    // The "@" exists at this point, so `at + 1` is at most the length and `substr` cannot throw;
    // "a@" gives an empty part.
    const std::u32string_view domainPart = std::u32string_view(scalars).substr(at + 1);
    if (at == 0 || domainPart.size() < 2) {
        return false;
    }
    const std::u32string_view inner = domainPart.substr(1, domainPart.size() - 2);
    return inner.find(U'.') != std::u32string_view::npos;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    return domain::scalarCount(text);
}

std::string trim(std::string_view text) {
    return domain::trimWhitespace(text);
}

std::expected<SupportRequestDraft, SupportRequestValidationError> validate(
    const SupportRequestDraft& draft) {
    // Trimming comes before counting, so a message of spaces alone counts 0 and is refused.
    std::string message = trim(draft.message);
    if (!hasScalarCountWithin(message, SupportRequestLimits::messageMinCharacters,
                              SupportRequestLimits::messageMaxCharacters)) {
        return std::unexpected(
            Error{.field = Error::Field::message, .reason = Error::Reason::invalid});
    }

    std::optional<std::string> replyToEmail;
    if (draft.replyToEmail) {
        if (std::string address = trim(*draft.replyToEmail); !address.empty()) {
            replyToEmail = std::move(address);
        }
    }
    // Tested before the form of the address, so a blank address in a problem report gives
    // `emailRequired`, while in feedback it simply counts as absent.
    if (draft.kind == SupportRequestKind::problem && !replyToEmail) {
        return std::unexpected(
            Error{.field = Error::Field::replyToEmail, .reason = Error::Reason::emailRequired});
    }
    if (replyToEmail &&
        (characterCount(*replyToEmail) > SupportRequestLimits::replyToEmailMaxCharacters ||
         !hasEmailForm(*replyToEmail))) {
        return std::unexpected(
            Error{.field = Error::Field::replyToEmail, .reason = Error::Reason::invalid});
    }

    std::optional<std::string> contextReference;
    if (draft.contextReference) {
        // A blank reference is not turned into an absent one, as a blank address is: it stays
        // present, counts 0 and is refused.
        contextReference = trim(*draft.contextReference);
        if (draft.source != SupportRequestSource::legacyMigration ||
            !hasScalarCountWithin(*contextReference, 1,
                                  SupportRequestLimits::contextReferenceMaxCharacters)) {
            return std::unexpected(
                Error{.field = Error::Field::contextReference, .reason = Error::Reason::invalid});
        }
    }

    return SupportRequestDraft{
        .kind = draft.kind,
        .message = std::move(message),
        .replyToEmail = std::move(replyToEmail),
        .source = draft.source,
        .contextReference = std::move(contextReference),
    };
}

SupportRequestDraft resolveRoute(const std::optional<std::string>& source, SupportRequestKind kind,
                                 const std::optional<std::string>& contextReference) {
    const auto resolvedSource =
        source ? domain::fromRawValue<SupportRequestSource>(*source) : std::nullopt;
    // Comparing an absent source with an enumerator gives false, so an unknown source text loses
    // its reference too. An unsuitable reference is dropped here, where `validate` would return an
    // error.
    const bool keepsReference =
        resolvedSource == SupportRequestSource::legacyMigration && contextReference &&
        hasScalarCountWithin(*contextReference, 1,
                             SupportRequestLimits::contextReferenceMaxCharacters);
    return SupportRequestDraft{
        .kind = kind,
        .message = "",
        .replyToEmail = std::nullopt,
        .source = resolvedSource.value_or(SupportRequestSource::settings),
        .contextReference = keepsReference ? contextReference : std::nullopt,
    };
}

}  // namespace quorla::app_logic::SupportRequestValidation
