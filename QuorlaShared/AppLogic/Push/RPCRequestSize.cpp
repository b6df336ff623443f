/*
 * Measures push requests against the encoder's limit: both overloads take the length from
 * rpc_contract::encodedByteLength and let encodableByteCount decide whether it counts.
 */
#include "AppLogic/Push/RPCRequestSize.h"

#include "RPCContract/Mutations/ListMutationEnvelope.h"
#include "RPCContract/Mutations/TaskMutationEnvelope.h"

namespace quorla::app_logic::RPCRequestSize {

std::optional<std::int64_t> encodableByteCount(std::int64_t byteCount) {
    // The limit itself still passes: 2147483647 comes back unchanged, 2147483648 and -1 give none.
    if (byteCount < 0 || byteCount > kMaximumEncodableBytes) {
        return std::nullopt;
    }
    return byteCount;
}

std::optional<std::int64_t> serializedByteCount(
    const taskapp::v1::PushTaskMutationsRequest& request) {
    return encodableByteCount(rpc_contract::encodedByteLength(request));
}

std::optional<std::int64_t> serializedByteCount(
    const taskapp::v1::PushListMutationsRequest& request) {
    return encodableByteCount(rpc_contract::encodedByteLength(request));
}

}  // namespace quorla::app_logic::RPCRequestSize
