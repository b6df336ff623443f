// PrepareAvatarUpload and the avatars it leads to: an image avatar of a profile must be a JPEG the
// same user uploaded here.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Workspace/MembershipAvatar.h"
#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

class ObjectFiles;
class StoreReader;

// A key "avatars/<22>/<22>" (the user's part, then a random one), an upload URL on the server's
// own origin valid 15 minutes for one JPEG of at most 1 MiB, If-None-Match "*". A lower-case UUID
// operation id is required (INVALID_OPERATION_ID); a resend under it gets the kept answer. A type
// other than JPEG ends the call with 3.
[[nodiscard]] std::expected<taskapp::v1::PrepareAvatarUploadResponse, RpcStatus>
prepareAvatarUploadCall(const RuleCall& call,
                        const taskapp::v1::PrepareAvatarUploadRequest& request);

// The avatar of `objectKey` when it is an avatar upload of `uid` whose JPEG was stored: its size,
// its width and height as its frame header gives them, version 1. None otherwise.
[[nodiscard]] std::optional<domain::ImageAvatarInput> uploadedAvatarOf(const StoreReader& reader,
                                                                       const ObjectFiles& objects,
                                                                       std::string_view uid,
                                                                       std::string_view objectKey);

// Width and height of a baseline or progressive JPEG from its first frame header.
struct JpegSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const JpegSize&) const = default;
};
[[nodiscard]] std::optional<JpegSize> jpegSize(std::string_view bytes);

}  // namespace quorla::local_server
