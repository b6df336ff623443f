// The error codes of the rules on lists and order keys. Codes are stable texts shared with
// the server: each is written here once and used through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kInvalidOrderKeyBoundaries[] = "INVALID_ORDER_KEY_BOUNDARIES";
inline constexpr char kInvalidOrderKeyCharacter[] = "INVALID_ORDER_KEY_CHARACTER";
inline constexpr char kInvalidOrderKeySuffix[] = "INVALID_ORDER_KEY_SUFFIX";
inline constexpr char kListNameRequired[] = "LIST_NAME_REQUIRED";
inline constexpr char kListNameTooLong[] = "LIST_NAME_TOO_LONG";
inline constexpr char kOrderKeySpaceExhausted[] = "ORDER_KEY_SPACE_EXHAUSTED";

}  // namespace quorla::domain
