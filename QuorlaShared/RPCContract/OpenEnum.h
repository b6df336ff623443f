// Open enumerations of the contract: every 32-bit number is a value, listed or not.
//
// A generated enum value converts to its number with static_cast<int> and back from any number
// the same way: generated enums have int as their fixed underlying type, so an unlisted number
// survives as itself (the contract's UNRECOGNIZED case). These helpers read what the descriptor
// (`Enum_descriptor()` of the generated code) knows about a number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class EnumDescriptor;
}

namespace quorla::rpc_contract {

// True when the enumeration lists `number`; false for numbers in gaps, negative numbers and
// numbers above the last value.
[[nodiscard]] bool isRecognized(const google::protobuf::EnumDescriptor& type, int number);

// The listed numbers in the order the enumeration declares them (number order unless the
// contract declares another order), 0 included: the enumeration's `allCases`.
[[nodiscard]] std::vector<int> declaredNumbers(const google::protobuf::EnumDescriptor& type);

// The upper-snake-case name of a listed number ("MUTATION_REJECTION_REASON_LIST_LOCKED"); none
// for an unlisted one.
[[nodiscard]] std::optional<std::string> valueName(const google::protobuf::EnumDescriptor& type,
                                                   int number);

// The prefix that every value name of the enumeration starts with: its own name in upper snake
// case and "_" ("MUTATION_REJECTION_REASON_").
[[nodiscard]] std::string valuePrefix(const google::protobuf::EnumDescriptor& type);

// The code a rejection reason is recorded as: the value name without the prefix ("LIST_LOCKED").
// The unspecified value 0 and every unlisted number give "UNKNOWN".
[[nodiscard]] std::string rejectionCode(const google::protobuf::EnumDescriptor& type, int number);

}  // namespace quorla::rpc_contract
