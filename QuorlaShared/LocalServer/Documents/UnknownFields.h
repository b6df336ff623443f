// Whether a received message holds fields our subset of the published definitions does not know.
#pragma once

namespace google::protobuf {
class Message;
}

namespace quorla::local_server {

// True when `message` or any message inside it carries unknown fields: a request that asks for
// something this server does not read (a projection, an end cursor, an offset) must not be
// answered as if it had not asked.
[[nodiscard]] bool hasUnknownFields(const google::protobuf::Message& message);

}  // namespace quorla::local_server
