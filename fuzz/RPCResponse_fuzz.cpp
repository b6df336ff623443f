// Server answers: any bytes, read as the response message of any method of the service, either
// fail to parse or give a message that the equality and hash helpers handle consistently, also
// after being written and read again.
//
// Input: one byte choosing the method (in the service's order), then the message's wire bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "RPCContract/MessageEquality.h"
#include "RPCContract/MethodPaths.h"

namespace {

using google::protobuf::Message;
using quorla::rpc_contract::hashMessage;
using quorla::rpc_contract::messagesEqual;

// Equal messages hash alike, and equality does not depend on the side.
void checkPair(const Message& a, const Message& b) {
    const bool equal = messagesEqual(a, b);
    if (equal != messagesEqual(b, a) || (equal && hashMessage(a) != hashMessage(b))) {
        std::abort();
    }
}

std::unique_ptr<Message> reread(const Message& message) {
    std::unique_ptr<Message> copy(message.New());
    if (!copy->ParseFromString(message.SerializeAsString())) {
        std::abort();
    }
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& service = quorla::rpc_contract::taskAppServiceDescriptor();
    const auto* method = service.method(data[0] % service.method_count());
    const Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(method->output_type());
    std::unique_ptr<Message> message(prototype->New());
    if (!message->ParseFromArray(data + 1, static_cast<int>(size - 1))) {
        return 0;
    }

    std::unique_ptr<Message> copy(message->New());
    copy->CopyFrom(*message);
    checkPair(*message, *copy);
    if (messagesEqual(*message, *message) != messagesEqual(*message, *copy)) {
        std::abort();
    }
    // Writing canonicalises what was read (over-long varints among unknown fields), so a second
    // reading must equal the first.
    const auto once = reread(*message);
    const auto twice = reread(*once);
    checkPair(*message, *once);
    checkPair(*once, *twice);
    if (messagesEqual(*once, *once) && !messagesEqual(*once, *twice)) {
        std::abort();
    }
    return 0;
}
