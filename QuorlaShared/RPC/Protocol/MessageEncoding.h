// Encoding request messages the same way every time.
#pragma once

#include <string>

namespace google::protobuf {
class MessageLite;
}

namespace quorla::rpc {

// The binary form of `message` with map entries in key order, so equal messages give equal bytes.
[[nodiscard]] std::string encodeDeterministically(const google::protobuf::MessageLite& message);

}  // namespace quorla::rpc
