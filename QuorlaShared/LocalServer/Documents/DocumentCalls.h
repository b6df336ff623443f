// What every call of the document service shares: the store, the identity that checks tokens, the
// names of the database and the open listeners.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/ListenHub.h"
#include "LocalServer/Wire/LoopbackPeerOwner.h"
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
    // What a listener may hold unsent, its opening answer's page included, before it is ended
    // with 8 (resource exhausted).
    std::size_t maxPendingBytes;
    // Who made the peer's end of a connection, for the holder of its listeners.
    PeerOwnerLookup peerOwner;
    // The port the calls come to on 127.0.0.1, once the server listens (0 before).
    std::atomic<std::uint16_t> port = 0;
};

// What a call gets when the store cannot be read: 13 (internal), saying so.
[[nodiscard]] RpcStatus storeUnreadable();

// Who holds a Listen call of `uid`: the user who made its connection, none when it is not found
// (gRPC names another peer than 127.0.0.1, or the kernel names no such socket).
[[nodiscard]] ListenHolder listenHolderOf(const grpc::CallbackServerContext& context,
                                          const DocumentCalls& calls, std::string uid);

// The caller of a call: the account of its "authorization: Bearer <ID token>", else 16
// (unauthenticated). A "google-cloud-resource-prefix" naming another database is 3; a store that
// cannot be read while the account is looked up, storeUnreadable().
[[nodiscard]] std::expected<std::string, RpcStatus> callerOf(
    const grpc::CallbackServerContext& context, const DocumentCalls& calls);

}  // namespace quorla::local_server
