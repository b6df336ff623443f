// The encoded size of a push request, as the push limits count it.
#pragma once

#include <cstdint>
#include <optional>

namespace taskapp::v1 {
class PushListMutationsRequest;
class PushTaskMutationsRequest;
}  // namespace taskapp::v1

namespace quorla::app_logic::RPCRequestSize {

// The largest message the Protocol Buffers encoder writes.
inline constexpr std::int64_t kMaximumEncodableBytes = 2147483647;

// `byteCount` when a message of that many bytes can be encoded, none when it cannot.
[[nodiscard]] std::optional<std::int64_t> encodableByteCount(std::int64_t byteCount);

// The number of bytes of the request's whole encoding, without the call's framing; none when the
// encoder cannot write it.
[[nodiscard]] std::optional<std::int64_t> serializedByteCount(
    const taskapp::v1::PushTaskMutationsRequest& request);
[[nodiscard]] std::optional<std::int64_t> serializedByteCount(
    const taskapp::v1::PushListMutationsRequest& request);

}  // namespace quorla::app_logic::RPCRequestSize
