#include "LocalServer/Wire/TaskAppEndpoint.h"

#include <QLoggingCategory>

#include "Domain/Text/AsciiCase.h"
#include "LocalServer/Identity/IdentityService.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/ClientVersionGate.h"
#include "LocalServer/Rules/PushLimits.h"
#include "LocalServer/Rules/TaskAppRules.h"
#include "LocalServer/Wire/ClientMetadataReading.h"
#include "LocalServer/Wire/ConnectUnaryWire.h"
#include "LocalServer/Wire/GrpcWebWire.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "Persistence/Access/SqlDatabaseError.h"
#include "RPCContract/MethodPaths.h"
#include "SyncContract/SyncLimits.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(taskAppLog, "quorla.local-server.task-app")

constexpr std::string_view kServicePrefix = "/taskapp.v1.TaskAppService/";
// The background uploader speaks Connect unary to this one method.
constexpr std::string_view kConnectMethod = "CreateTasksFromAI";
// A gRPC-Web request is one frame: a flag byte, its length in four, the message.
constexpr std::size_t kFrameBytes = 5;
constexpr auto kMaxCallBodyBytes =
    static_cast<std::size_t>(sync::SyncLimits::MAX_PUSH_REQUEST_BYTES) + kFrameBytes;
// The client's images of one extraction add up to 20 MiB; this server answers them unavailable
// whatever they hold, so it reads no more than it ever did.
constexpr std::size_t kMaxAIBodyBytes = 16 * 1024 * 1024;

std::string_view mediaType(const HttpRequest& request) {
    const auto* type = request.header("content-type");
    if (type == nullptr) {
        return {};
    }
    std::string_view text = *type;
    text = text.substr(0, text.find(';'));
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> bearerToken(const HttpRequest& request) {
    const auto* authorization = request.header("authorization");
    if (authorization == nullptr || authorization->size() < 7 ||
        domain::asciiLowercased(std::string_view(*authorization).substr(0, 7)) != "bearer ") {
        return std::nullopt;
    }
    return authorization->substr(7);
}

}  // namespace

TaskAppEndpoint::TaskAppEndpoint(ServerStore& store, const IdentityService& identity,
                                 const ObjectTransfers& transfers,
                                 const LocalServerSettings& settings)
    : store_(store), identity_(identity), transfers_(transfers), settings_(settings) {}

bool TaskAppEndpoint::serves(std::string_view path) {
    return path.starts_with(kServicePrefix);
}

std::expected<std::size_t, HttpResponse> TaskAppEndpoint::checkHead(const HttpRequest& head,
                                                                    std::size_t contentLength) {
    if (head.method != "POST") {
        return 0;
    }
    const auto method = std::string_view(head.path).substr(kServicePrefix.size());
    const bool ai = method == kConnectMethod || method == "ExtractTaskCandidates";
    const auto limit = ai ? kMaxAIBodyBytes : kMaxCallBodyBytes;
    if (contentLength <= limit) {
        return limit;
    }
    const auto status = method == "PushTaskMutations" || method == "PushListMutations"
                            ? pushTooLargeStatus()
                            : RpcStatus{.code = rpc_code::kResourceExhausted,
                                        .message = "The request is larger than this server takes.",
                                        .details = {}};
    return std::unexpected(method == kConnectMethod ? connectFailure(status)
                                                    : grpcWebFailure(status));
}

HttpResponse TaskAppEndpoint::answer(const HttpRequest& request) {
    const auto method = std::string_view(request.path).substr(kServicePrefix.size());
    const bool connect = method == kConnectMethod;
    if (request.method != "POST") {
        auto response = HttpResponse::text(405, "calls are POSTs");
        response.headers.emplace_back("allow", "POST");
        return response;
    }
    std::string message;
    if (connect) {
        if (domain::asciiLowercased(mediaType(request)) != kConnectProtoContentType) {
            return HttpResponse::text(415, "CreateTasksFromAI takes application/proto");
        }
        message = request.body;
    } else {
        if (!isGrpcWebContentType(mediaType(request))) {
            return HttpResponse::text(415, "calls take application/grpc-web+proto");
        }
        auto read = readGrpcWebRequestMessage(request.body);
        if (!read) {
            return grpcWebFailure(read.error());
        }
        message = std::move(*read);
    }
    const auto fail = [connect](const RpcStatus& status) {
        return connect ? connectFailure(status) : grpcWebFailure(status);
    };

    const auto rule = rpc_contract::methodPath(method) ? taskAppRule(method) : std::nullopt;
    if (!rule) {
        return fail(unimplementedStatus(method));
    }
    auto metadata = readClientMetadata(request.headers);
    if (!metadata) {
        return fail(invalidClientMetadataStatus(metadata.error()));
    }
    if (rule->needsAccount && isBelowMinimumVersion(*metadata, settings_)) {
        return fail(clientUpdateRequiredStatus(settings_.clientUpdatePolicy->minimumAppVersion,
                                               settings_.clientUpdatePolicy->storeURL));
    }
    std::string uid;
    if (rule->needsAccount) {
        const auto token = bearerToken(request);
        auto user = token ? identity_.authenticatedUser(*token) : std::nullopt;
        if (!user) {
            return fail(invalidIdTokenStatus());
        }
        uid = std::move(*user);
    }
    const RuleCall call{.uid = std::move(uid),
                        .metadata = std::move(*metadata),
                        .store = store_,
                        .settings = settings_,
                        .transfers = transfers_};
    RuleResult result;
    try {
        result = rule->run(call, message);
    } catch (const persistence::SqlDatabaseError& error) {
        qCWarning(taskAppLog, "%.*s failed in the store: %s", static_cast<int>(method.size()),
                  method.data(), error.what());
        result = std::unexpected(internalStatus());
    } catch (const std::exception& error) {
        qCWarning(taskAppLog, "%.*s failed: %s", static_cast<int>(method.size()), method.data(),
                  error.what());
        result = std::unexpected(internalStatus());
    }
    if (!result) {
        return fail(result.error());
    }
    return connect ? connectAnswer(*result) : grpcWebAnswer(*result);
}

}  // namespace quorla::local_server
