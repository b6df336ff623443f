#include "LocalServer/Wire/TaskAppErrors.h"

#include <optional>

#include "RPCContract/ErrorDetails.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::local_server {
namespace {

using taskapp::v1::TaskAppErrorReason;

RpcStatus withDetail(int code, std::string message, const taskapp::v1::TaskAppErrorDetail& detail) {
    return {.code = code,
            .message = std::move(message),
            .details = {{.typeName = std::string(rpc_contract::kTaskAppErrorDetailTypeName),
                         .payload = detail.SerializeAsString()}}};
}

// `userText` is what the client may show as the server's message; refusals the client handles by
// itself (a token to refresh, metadata it built) carry none.
taskapp::v1::TaskAppErrorDetail detailOf(TaskAppErrorReason reason, std::string userText) {
    taskapp::v1::TaskAppErrorDetail detail;
    detail.set_reason(reason);
    detail.set_message(std::move(userText));
    return detail;
}

}  // namespace

RpcStatus invalidIdTokenStatus() {
    constexpr char kText[] = "The ID token is missing, invalid or expired.";
    return withDetail(rpc_code::kUnauthenticated, kText,
                      detailOf(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_ID_TOKEN, {}));
}

RpcStatus invalidClientMetadataStatus(std::string_view headerName) {
    const std::string text =
        "The client metadata header " + std::string(headerName) + " is missing or invalid.";
    auto detail = detailOf(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_CLIENT_METADATA, {});
    detail.set_metadata_name(std::string(headerName));
    return withDetail(rpc_code::kInvalidArgument, text, detail);
}

RpcStatus clientUpdateRequiredStatus(std::string_view minimumVersion, std::string_view storeURL) {
    const std::string text = "This version of the app is no longer supported. Please update to " +
                             std::string(minimumVersion) + " or later.";
    auto detail = detailOf(taskapp::v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED, text);
    detail.set_minimum_supported_app_version(std::string(minimumVersion));
    detail.set_store_url(std::string(storeURL));
    return withDetail(rpc_code::kFailedPrecondition, text, detail);
}

RpcStatus invalidRequestStatus(std::string_view message) {
    return withDetail(rpc_code::kInvalidArgument, std::string(message),
                      detailOf(taskapp::v1::TASK_APP_ERROR_REASON_INVALID_REQUEST, {}));
}

RpcStatus membershipNotFoundStatus() {
    constexpr char kText[] = "You are not a member of this workspace.";
    return withDetail(rpc_code::kPermissionDenied, kText,
                      detailOf(taskapp::v1::TASK_APP_ERROR_REASON_MEMBERSHIP_NOT_FOUND, {}));
}

RpcStatus unimplementedStatus(std::string_view method) {
    return {.code = rpc_code::kUnimplemented,
            .message = "This server does not serve " + std::string(method) + ".",
            .details = {}};
}

RpcStatus internalStatus() {
    return {.code = rpc_code::kInternal,
            .message = "The server could not complete the call; nothing was changed.",
            .details = {}};
}

}  // namespace quorla::local_server
