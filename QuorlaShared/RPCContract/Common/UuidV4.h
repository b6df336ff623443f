// Random (version 4) UUIDs for the identifiers the client makes: operation and request ids.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "RPCContract/Common/Uuid.h"

namespace quorla::rpc_contract {

// Sixteen random bytes, the raw material of one UUID.
using UuidRandomBytes = std::array<std::uint8_t, 16>;

// The injected source of random bytes; tests pass fixed bytes.
using UuidRandomness = std::function<UuidRandomBytes()>;

// Sixteen bytes from the operating system's random device, drawn afresh on every call.
[[nodiscard]] UuidRandomBytes systemUuidRandomBytes();

// The 36-character form "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx" of one draw of `random`, with the
// version nibble set to 4 and the variant bits to 10 (V is 8, 9, A or B); the other 122 bits are
// the drawn ones.
[[nodiscard]] std::string makeUuidV4(const UuidRandomness& random, UuidLetterCase letterCase);

}  // namespace quorla::rpc_contract
