// Equality and hashing of contract messages as the contract defines them, for any message type.
#pragma once

#include <cstddef>

namespace google::protobuf {
class Message;
}

namespace quorla::rpc_contract {

// True when both messages have the same type, every field is equal (presence included: an unset
// optional or message field differs from one set to its default), oneofs hold the same member
// with equal values, and the unknown fields have the same bytes. Doubles compare numerically, so
// -0.0 equals 0.0 and NaN equals nothing; enum values compare by number, recognised or not.
[[nodiscard]] bool messagesEqual(const google::protobuf::Message& lhs,
                                 const google::protobuf::Message& rhs);

// A hash consistent with messagesEqual within one process (-0.0 and 0.0 hash alike).
[[nodiscard]] std::size_t hashMessage(const google::protobuf::Message& message);

}  // namespace quorla::rpc_contract
