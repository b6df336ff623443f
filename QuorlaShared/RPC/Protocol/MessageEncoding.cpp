/*
 * Serializes a protobuf message through a coded stream, whose settings carry the determinism
 * switch.
 */
#include "RPC/Protocol/MessageEncoding.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>

namespace quorla::rpc {

std::string encodeDeterministically(const google::protobuf::MessageLite& message) {
    std::string bytes;
    {
        // Both streams must end before `bytes` is returned: until then it may hold unwritten
        // buffer space at its end.
        google::protobuf::io::StringOutputStream output(&bytes);
        google::protobuf::io::CodedOutputStream coded(&output);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

}  // namespace quorla::rpc
