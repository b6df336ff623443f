// The one encoding of the messages the server sends and keeps.
#pragma once

#include <string>

namespace google::protobuf {
class MessageLite;
}

namespace quorla::local_server {

// The message's bytes with maps in key order, so equal messages give equal bytes: a kept answer
// sent again is the same answer byte for byte.
[[nodiscard]] std::string encodeDeterministically(const google::protobuf::MessageLite& message);

}  // namespace quorla::local_server
