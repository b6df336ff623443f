/*
 * Builds the request that prepares a JPEG avatar upload, reads its answer and tells whether a
 * prepared upload has run out. The reader stores the expiry in the upload's target, and
 * isAvatarUploadExpired compares it with a clock value the caller supplies.
 */
#include "RPCContract/Uploads/AvatarUpload.h"

#include <tuple>
#include <utility>

#include "RPCContract/RPCContractErrorCodes.h"
#include "RPCContract/Reasons/RejectionReason.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::PrepareAvatarUploadRequest makePrepareAvatarUploadRequest(
    const UuidRandomness& random) {
    taskapp::v1::PrepareAvatarUploadRequest request;
    request.set_operation_id(makeUuidV4(random, UuidLetterCase::lower));
    request.set_mime_type(taskapp::v1::IMAGE_AVATAR_MIME_TYPE_JPEG);
    return request;
}

std::expected<PrepareAvatarUploadOutcome, domain::DomainError> readPrepareAvatarUploadResponse(
    const taskapp::v1::PrepareAvatarUploadResponse& response,
    const std::optional<std::string>& plainHttpOrigin) {
    const auto invalid = std::unexpected(domain::DomainError{kInvalidResponse});
    switch (response.result_case()) {
        case taskapp::v1::PrepareAvatarUploadResponse::kPrepared: {
            const auto& prepared = response.prepared();
            // The key is only required to be present; unlike an attachment's, it is not compared
            // with a derived one.
            if (prepared.object_key().empty()) {
                return invalid;
            }
            // A missing expiry is passed as null because the protobuf getter would return a
            // default timestamp for it.
            auto target = readUploadTarget(
                prepared.upload_if_none_match(),
                prepared.has_expires_at() ? &prepared.expires_at() : nullptr, prepared.upload_url(),
                UploadUrlFragment::allowed, plainHttpOrigin);
            if (!target) {
                return invalid;
            }
            return PreparedAvatarUpload{.objectKey = prepared.object_key(),
                                        .target = std::move(*target)};
        }
        case taskapp::v1::PrepareAvatarUploadResponse::kRejected:
            // Reason 0 becomes an error here, while other numbers are handed on, listed or not.
            return requireSpecifiedReason(response.rejected().reason());
        case taskapp::v1::PrepareAvatarUploadResponse::RESULT_NOT_SET:
            break;
    }
    return invalid;
}

// Seconds are compared first and nanoseconds only when they tie. With an expiry of 100 s and 500
// ns, a clock at 100 s and 499 ns is still in time, and one at 100 s and 500 ns is too late.
bool isAvatarUploadExpired(const PreparedAvatarUpload& upload, const domain::Instant& now) {
    const auto& expiresAt = upload.target.expiresAt;
    // Both fractions lie in 0...999999999, so the pairs order exactly as seconds + nanos / 10^9.
    return std::tie(expiresAt.seconds, expiresAt.nanoseconds) <=
           std::tie(now.seconds, now.nanoseconds);
}

}  // namespace quorla::rpc_contract
