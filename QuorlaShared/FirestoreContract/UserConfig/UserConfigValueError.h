// What the strict user configuration conversions fail with: their own message, or the error of a
// rule they passed through unchanged.
#pragma once

#include <expected>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firestore {

// The JSON library's failure to decode a display config from the JSON text of a document value,
// as it was thrown: the library's error id and its what() text.
struct UserConfigJsonDecodingError {
    int id = 0;
    std::string message;

    bool operator==(const UserConfigJsonDecodingError&) const = default;
};

// A FirestoreJSONError carries the conversion's own message ("Invalid UserConfig." and the like)
// or the JSON writer's; the other cases are the user identifier's rule, the confirmation
// timestamp's rule and the display decoding.
using UserConfigValueError = std::variant<FirestoreJSONError, domain::DomainError,
                                          FirestoreTimestampError, UserConfigJsonDecodingError>;

// A conversion's own failure, with its message.
inline std::unexpected<UserConfigValueError> userConfigValueRejected(std::string message) {
    return std::unexpected(UserConfigValueError{FirestoreJSONError{std::move(message)}});
}

}  // namespace quorla::firestore
