// The error codes of the rules on identifiers. Codes are stable texts shared with
// the server: each is written here once and used through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kEmptyEntityId[] = "EMPTY_ENTITY_ID";

}  // namespace quorla::domain
