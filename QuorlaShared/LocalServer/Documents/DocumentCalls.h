// What every call of the document service shares: the store, the identity that checks tokens, the
// names of the database and the open listeners.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/ListenHub.h"
#include "LocalServer/Wire/RpcStatus.h"

namespace grpc {
class CallbackServerContext;
}

namespace quorla::local_server {

class IdentityService;
class ServerClock;
class ServerStore;

struct DocumentCalls {
    ServerStore& store;
    const IdentityService& identity;
    const ServerClock& clock;
    DatabaseNames names;
    ListenHub hub;
    // What a listener may hold unsent beyond its opening answer before it is ended with 8
    // (resource exhausted).
    std::size_t maxPendingBytes;
};

// What a call gets when the store cannot be read: 13 (internal), saying so.
[[nodiscard]] RpcStatus storeUnreadable();

// The caller of a call: the account of its "authorization: Bearer <ID token>", else 16
// (unauthenticated). A "google-cloud-resource-prefix" naming another database is 3; a store that
// cannot be read while the account is looked up, storeUnreadable().
[[nodiscard]] std::expected<std::string, RpcStatus> callerOf(
    const grpc::CallbackServerContext& context, const DocumentCalls& calls);

}  // namespace quorla::local_server
