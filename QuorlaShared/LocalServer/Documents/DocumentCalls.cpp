/*
 * Establishes who is behind a document call: callerOf derives the account from the call's
 * metadata, and listenHolderOf adds the system user who owns the other end of the connection. A
 * call has to pass callerOf first, as its account is what listenHolderOf takes as `uid`. Failures
 * of the store are kept apart from failures of the caller.
 */
#include "LocalServer/Documents/DocumentCalls.h"

#include <exception>

#include <grpcpp/server_context.h>

#include "Domain/Text/AsciiCase.h"
#include "LocalServer/Documents/CallPeer.h"
#include "LocalServer/Identity/IdentityService.h"

namespace quorla::local_server {
namespace {

std::optional<std::string> metadataValue(const grpc::CallbackServerContext& context,
                                         std::string_view key) {
    // gRPC metadata keys are lowercase, so `key` must be too. The value is copied, because the
    // metadata only refers to memory of the call; of a repeated key, one entry is used.
    const auto& metadata = context.client_metadata();
    const auto found = metadata.find(grpc::string_ref(key.data(), key.size()));
    if (found == metadata.end()) {
        return std::nullopt;
    }
    return std::string(found->second.data(), found->second.size());
}

}  // namespace

RpcStatus storeUnreadable() {
    return {.code = rpc_code::kInternal, .message = "The store could not be read.", .details = {}};
}

std::expected<std::string, RpcStatus> callerOf(const grpc::CallbackServerContext& context,
                                               const DocumentCalls& calls) {
    const auto prefix = metadataValue(context, "google-cloud-resource-prefix");
    // A call without the prefix is let through; only a differing one is refused.
    if (prefix && *prefix != calls.names.database()) {
        return std::unexpected(RpcStatus{.code = rpc_code::kInvalidArgument,
                                         .message = "The call names another database.",
                                         .details = {}});
    }
    const auto authorization = metadataValue(context, "authorization");
    std::optional<std::string> uid;
    // 7 is the length of "bearer ", so at least one character of token has to follow. The scheme
    // may be in any case: "BEARER abc" hands on "abc".
    if (authorization && authorization->size() > 7 &&
        domain::asciiLowercased(std::string_view(*authorization).substr(0, 7)) == "bearer ") {
        try {
            // An exception must not end as a missing account: the client would be told that its
            // token is bad when the store is what failed.
            uid = calls.identity.authenticatedUser(std::string_view(*authorization).substr(7));
        } catch (const std::exception&) {
            return std::unexpected(storeUnreadable());
        }
    }
    // A missing header, another scheme and a token without an account all arrive here and get the
    // same answer.
    if (!uid) {
        return std::unexpected(RpcStatus{.code = rpc_code::kUnauthenticated,
                                         .message = "The call carries no valid ID token.",
                                         .details = {}});
    }
    return std::move(*uid);
}

ListenHolder listenHolderOf(const grpc::CallbackServerContext& context, const DocumentCalls& calls,
                            std::string uid) {
    ListenHolder holder{.account = std::move(uid), .peerUid = std::nullopt};
    const auto peer = callPeerEndpoint(context.peer());
    const auto port = calls.port.load();
    // Before the server listens the port is 0 and there is no connection to look up, so the holder
    // keeps its account without a system user.
    if (peer && port != 0) {
        // The server's end of the connection comes first, then the caller's.
        holder.peerUid = calls.peerOwner(ipv4Endpoint({127, 0, 0, 1}, port), *peer);
    }
    return holder;
}

}  // namespace quorla::local_server
