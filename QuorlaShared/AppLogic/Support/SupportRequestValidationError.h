// Why a support draft cannot be submitted: the field at fault and the reason.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Validation gives (message, invalid), (replyToEmail, emailRequired), (replyToEmail, invalid) or
// (contextReference, invalid).
struct SupportRequestValidationError {
    // Kind and source have no entry: a reference that does not suit the source is reported on
    // `contextReference`, and an address missing for the kind on `replyToEmail`.
    enum class Field { contextReference, message, replyToEmail };
    enum class Reason { invalid, emailRequired };

    // A default-constructed error equals the one given for a bad message, so it cannot stand for
    // "no error"; success is expressed by the `std::expected` that `validate` returns.
    Field field = Field::message;
    Reason reason = Reason::invalid;

    bool operator==(const SupportRequestValidationError&) const = default;
};

}  // namespace quorla::app_logic

// The specialisation must be declared in a namespace enclosing the template's own, so `app_logic`
// is closed first.
template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestValidationError::Field> {
    using enum quorla::app_logic::SupportRequestValidationError::Field;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestValidationError::Field>>({
            {contextReference, "CONTEXT_REFERENCE"},
            {message, "MESSAGE"},
            {replyToEmail, "REPLY_TO_EMAIL"},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestValidationError::Reason> {
    using enum quorla::app_logic::SupportRequestValidationError::Reason;
    // Each row names its enumerator, so the texts do not depend on the declaration order.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestValidationError::Reason>>({
            {invalid, "INVALID"},
            {emailRequired, "EMAIL_REQUIRED"},
        });
    static constexpr bool codedInJson = true;
};
