/*
 * Filters the packed details of a failed call down to one message type, checking the type name
 * before decoding the bytes.
 */
#include "AppLogic/RPCPolicy/TaskAppErrorDetails.h"

#include <string_view>

#include <google/protobuf/any.pb.h>

#include "RPCContract/ErrorDetails.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic::TaskAppErrorDetails {
namespace {

// The library's own unpacking insists on a "/" in the type URL; a bare name counts here too.
bool namesTaskAppErrorDetail(std::string_view typeURL) {
    // Both "example/taskapp.v1.TaskAppErrorDetail" and the bare name pass; with several slashes
    // only the part after the last one counts.
    const auto slash = typeURL.rfind('/');
    const auto name = slash == std::string_view::npos ? typeURL : typeURL.substr(slash + 1);
    return name == rpc_contract::kTaskAppErrorDetailTypeName;
}

}  // namespace

std::vector<taskapp::v1::TaskAppErrorDetail> unpack(
    const std::vector<google::protobuf::Any>& details) {
    std::vector<taskapp::v1::TaskAppErrorDetail> unpacked;
    for (const auto& detail : details) {
        // The name must be checked first, since bytes of another message type can happen to parse
        // without an error.
        if (!namesTaskAppErrorDetail(detail.type_url())) {
            continue;
        }
        taskapp::v1::TaskAppErrorDetail decoded;
        if (decoded.ParseFromString(detail.value())) {
            unpacked.push_back(std::move(decoded));
        }
    }
    return unpacked;
}

}  // namespace quorla::app_logic::TaskAppErrorDetails
