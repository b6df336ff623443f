// The avatar upload preparation: its request, how its answer is read, and whether a prepared
// upload may still be sent.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Time/Instant.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Common/UuidV4.h"
#include "RPCContract/Uploads/UploadTarget.h"

namespace taskapp::v1 {
class PrepareAvatarUploadRequest;
class PrepareAvatarUploadResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The server's go-ahead: the image goes to `target` and is then the avatar under `objectKey`.
struct PreparedAvatarUpload {
    std::string objectKey;
    UploadTarget target;

    bool operator==(const PreparedAvatarUpload&) const = default;
};

// A prepared upload, or the reason of a refusal as sent (an unlisted number included).
using PrepareAvatarUploadOutcome =
    std::variant<PreparedAvatarUpload, taskapp::v1::PrepareAvatarUploadRejectionReason>;

// A new upload of a JPEG under a fresh lower-case UUID drawn from `random`.
[[nodiscard]] taskapp::v1::PrepareAvatarUploadRequest makePrepareAvatarUploadRequest(
    const UuidRandomness& random);

// "INVALID_RESPONSE" for no result, a refusal with reason 0, or a prepared upload with an empty
// object key or a target readUploadTarget refuses (fragments allowed; plain http only on
// `plainHttpOrigin`); else the outcome.
[[nodiscard]] std::expected<PrepareAvatarUploadOutcome, domain::DomainError>
readPrepareAvatarUploadResponse(const taskapp::v1::PrepareAvatarUploadResponse& response,
                                const std::optional<std::string>& plainHttpOrigin = std::nullopt);

// True unless the upload expires strictly after `now` (a valid instant), so an upload that
// expires at this very nanosecond is expired and nothing is sent.
[[nodiscard]] bool isAvatarUploadExpired(const PreparedAvatarUpload& upload,
                                         const domain::Instant& now);

}  // namespace quorla::rpc_contract
