// The task service on the HTTP port: "/taskapp.v1.TaskAppService/<Method>" as gRPC-Web, and
// CreateTasksFromAI as Connect unary, each call checked before its rule runs.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>

#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {

class IdentityService;
class ObjectTransfers;
class ServerStore;
struct LocalServerSettings;

// A call is a POST (else 405) of "application/grpc-web+proto" (Connect's "application/proto" for
// CreateTasksFromAI; else 415) whose body is one frame. Then, in this order: a method the service
// does not declare, or one not served yet, is 12 (unimplemented); the client metadata headers as
// the client checks them (3, INVALID_CLIENT_METADATA naming the header); a client below the
// settings' minimum version is 9 (failed precondition, CLIENT_UPDATE_REQUIRED) for every method
// but LaunchApp, which answers the update; the "authorization: Bearer <ID token>" of an account
// of this server for every method but LaunchApp (16, INVALID_ID_TOKEN); then the rule. A store
// failure ends the call as 13 (internal) with nothing changed. Main thread only.
class TaskAppEndpoint {
public:
    TaskAppEndpoint(ServerStore& store, const IdentityService& identity,
                    const ObjectTransfers& transfers, const LocalServerSettings& settings);

    [[nodiscard]] static bool serves(std::string_view path);

    // The body limit of a call decided from its head, before its body is read: the push bound
    // and its frame (524,293 bytes), 16 MiB for the AI methods, whose requests carry images, none
    // for another method than POST. Above it, a push ends with 3 as the push rule says, another
    // call with 8 (resource exhausted), in the call's wire form.
    [[nodiscard]] static std::expected<std::size_t, HttpResponse> checkHead(
        const HttpRequest& head, std::size_t contentLength);

    [[nodiscard]] HttpResponse answer(const HttpRequest& request);

private:
    ServerStore& store_;
    const IdentityService& identity_;
    const ObjectTransfers& transfers_;
    const LocalServerSettings& settings_;
};

}  // namespace quorla::local_server
