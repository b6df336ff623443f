#include "RPCContract/Uploads/UploadTarget.h"

#include <google/protobuf/timestamp.pb.h>

#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/TimestampConversion.h"

namespace quorla::rpc_contract {
namespace {

bool isUploadUrl(const std::string& text, UploadUrlFragment fragment) {
    const auto parts = parseUrlParts(text);
    return parts && parts->scheme == "https" && parts->host && !parts->host->empty() &&
           !parts->user && !parts->password &&
           (fragment == UploadUrlFragment::allowed || !parts->fragment);
}

}  // namespace

std::optional<UploadTarget> readUploadTarget(std::string_view ifNoneMatch,
                                             const google::protobuf::Timestamp* expiresAt,
                                             const std::string& uploadUrl,
                                             UploadUrlFragment fragment) {
    if (ifNoneMatch != kUploadIfNoneMatch || expiresAt == nullptr ||
        !isUploadUrl(uploadUrl, fragment)) {
        return std::nullopt;
    }
    auto instant = toInstant(*expiresAt);
    if (!instant) {
        return std::nullopt;
    }
    return UploadTarget{.uploadUrl = uploadUrl, .expiresAt = *instant};
}

}  // namespace quorla::rpc_contract
