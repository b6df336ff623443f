/*
 * Serializes a protobuf message to a string through a coded stream set to deterministic output.
 */
#include "LocalServer/Wire/MessageEncoding.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>

namespace quorla::local_server {

std::string encodeDeterministically(const google::protobuf::MessageLite& message) {
    std::string encoded;
    {
        // The inner scope ends the streams before the return, since their destructors settle the
        // string's final length.
        google::protobuf::io::StringOutputStream stream(&encoded);
        google::protobuf::io::CodedOutputStream output(&stream);
        output.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&output);
    }
    return encoded;
}

}  // namespace quorla::local_server
