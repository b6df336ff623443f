/*
 * Decodes the protobuf details of a failed call into a list, and answers questions from such a
 * list by returning the first match. The order that extractTaskAppErrorDetails builds therefore
 * decides which message or update requirement wins.
 */
#include "RPCContract/ErrorDetails.h"

#include "taskapp/v1/common.pb.h"

namespace quorla::rpc_contract {
namespace {

std::optional<taskapp::v1::TaskAppErrorDetail> decodeDetail(const std::string& payload) {
    taskapp::v1::TaskAppErrorDetail detail;
    if (!detail.ParseFromString(payload)) {
        return std::nullopt;
    }
    return detail;
}

bool isTypeURLOfDetail(std::string_view typeName) {
    const auto slash = typeName.rfind('/');
    // Testing for npos matters: npos + 1 wraps to 0, so a bare type name would match here too and
    // its detail would be added by both passes.
    return slash != std::string_view::npos &&
           typeName.substr(slash + 1) == kTaskAppErrorDetailTypeName;
}

}  // namespace

std::vector<taskapp::v1::TaskAppErrorDetail> extractTaskAppErrorDetails(
    const std::vector<ErrorDetailPayload>& details) {
    std::vector<taskapp::v1::TaskAppErrorDetail> result;
    for (const auto& detail : details) {
        // No check for an empty payload here: protobuf parses zero bytes as a message with nothing
        // set, so such a detail still takes a place in the list.
        if (detail.typeName == kTaskAppErrorDetailTypeName) {
            if (auto decoded = decodeDetail(detail.payload)) {
                result.push_back(std::move(*decoded));
            }
        }
    }
    for (const auto& detail : details) {
        if (!detail.payload.empty() && isTypeURLOfDetail(detail.typeName)) {
            if (auto decoded = decodeDetail(detail.payload)) {
                result.push_back(std::move(*decoded));
            }
        }
    }
    return result;
}

std::optional<std::string> firstServerMessage(
    const std::vector<taskapp::v1::TaskAppErrorDetail>& details) {
    for (const auto& detail : details) {
        if (!detail.message().empty()) {
            return detail.message();
        }
    }
    return std::nullopt;
}

std::optional<ClientUpdateRequirement> clientUpdateRequirement(
    std::string_view connectCode, const std::vector<taskapp::v1::TaskAppErrorDetail>& details) {
    if (connectCode != "failed_precondition") {
        return std::nullopt;
    }
    for (const auto& detail : details) {
        // A detail with the right reason but an empty version or link is passed over and the
        // search goes on.
        if (detail.reason() == taskapp::v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED &&
            !detail.minimum_supported_app_version().empty() && !detail.store_url().empty()) {
            return ClientUpdateRequirement{detail.minimum_supported_app_version(),
                                           detail.store_url()};
        }
    }
    return std::nullopt;
}

}  // namespace quorla::rpc_contract
