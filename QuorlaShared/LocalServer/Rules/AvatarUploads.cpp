/*
 * Turns a request into a prepared avatar upload, and later turns the stored bytes back into an
 * avatar value. The prepare call writes an upload record under a fresh object key, in the same
 * store write that keeps its answer for resends. uploadedAvatarOf starts from that record: kind,
 * user and a stored object hash must all fit before the bytes are read. jpegSize then has the last
 * word, since bytes without a readable frame header give no avatar.
 */
#include "LocalServer/Rules/AvatarUploads.h"

#include <filesystem>
#include <string>

#include <google/protobuf/timestamp.pb.h>

#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ObjectFiles.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "RPCContract/Common/Uuid.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Written into the upload record and compared again in uploadedAvatarOf, so a changed value would
// disown uploads already recorded.
constexpr std::string_view kAvatarUploadKind = "avatar";
constexpr std::string_view kPrepareAvatarOperation = "avatar-upload";
constexpr std::string_view kAvatarMimeType = "image/jpeg";

// Parsing alone may accept other spellings, so the id is written back in lower case and must equal
// the input. One id thus has one spelling as the key of the kept answer.
bool isAvatarOperationId(const std::string& text) {
    const auto uuid = rpc_contract::parseUuid(text);
    return uuid && rpc_contract::uuidString(*uuid, rpc_contract::UuidLetterCase::lower) == text;
}

v1::PrepareAvatarUploadResponse avatarRejection(v1::PrepareAvatarUploadRejectionReason reason,
                                                std::string message) {
    v1::PrepareAvatarUploadResponse response;
    response.mutable_rejected()->set_reason(reason);
    response.mutable_rejected()->set_message(std::move(message));
    return response;
}

// The caller must have checked that at + 1 is inside bytes. The casts to unsigned char stop a byte
// of 0x80 or more from being sign-extended: 0x01 0xE0 gives 480.
std::uint32_t bigEndian16(std::string_view bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8U) |
           static_cast<unsigned char>(bytes[at + 1]);
}

}  // namespace

std::expected<v1::PrepareAvatarUploadResponse, RpcStatus> prepareAvatarUploadCall(
    const RuleCall& call, const v1::PrepareAvatarUploadRequest& request) {
    // A wrong type ends the call with an RPC status, while a bad operation id is an ordinary
    // response holding a rejection. Both are decided before the store is touched.
    if (request.mime_type() != v1::IMAGE_AVATAR_MIME_TYPE_JPEG) {
        return std::unexpected(invalidRequestStatus("An avatar is uploaded as a JPEG."));
    }
    if (!isAvatarOperationId(request.operation_id())) {
        return avatarRejection(v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_INVALID_OPERATION_ID,
                               "The operation id is no lower-case UUID.");
    }
    v1::PrepareAvatarUploadResponse response;
    call.store.write([&](StoreWriter& writer) {
        if (const auto kept = writer.operation(call.uid, request.operation_id())) {
            // The kind is compared first because bytes of another call's answer could happen to
            // parse as this message. A matching answer is returned with its first key, URL and
            // expiry, and no second upload is recorded.
            if (kept->kind != kPrepareAvatarOperation || !response.ParseFromString(kept->result)) {
                response =
                    avatarRejection(v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_INVALID_OPERATION_ID,
                                    "This operation id was used for another call.");
            }
            return;
        }
        // The user's part keeps one user's avatars together without naming the user.
        const auto key = "avatars/" + encodeBase64Url(sha256(call.uid).substr(0, 16)) + "/" +
                         encodeBase64Url(randomBytes(16));
        // One value goes into the record, the URL and the answer, so the three agree on the moment
        // of expiry.
        const auto expires = writer.stamp() + ObjectTransfers::kUploadLifetimeMicroseconds;
        StoredUpload upload;
        upload.objectKey = key;
        upload.kind = kAvatarUploadKind;
        upload.uid = call.uid;
        upload.operationId = request.operation_id();
        upload.mimeType = kAvatarMimeType;
        // This is the upper limit, not the size of the coming file; uploadedAvatarOf takes the
        // real size from the stored bytes.
        upload.declaredBytes = static_cast<std::int64_t>(ObjectTransfers::kMaxAvatarBytes);
        upload.expiresMicroseconds = expires;
        writer.putUpload(upload);
        auto* prepared = response.mutable_prepared();
        prepared->set_object_key(key);
        prepared->set_upload_url(call.transfers.uploadUrl(key, expires));
        // Microseconds are split into seconds and nanoseconds: 5'250'000 gives 5 seconds and
        // 250'000 * 1000 = 250'000'000 nanos. The remainder stays below a million, so the product
        // fits 32 bits.
        prepared->mutable_expires_at()->set_seconds(expires / 1'000'000);
        prepared->mutable_expires_at()->set_nanos(static_cast<std::int32_t>(expires % 1'000'000) *
                                                  1000);
        prepared->set_upload_if_none_match("*");
        // Recorded last, so that the kept bytes hold the complete answer.
        writer.recordOperation(call.uid, request.operation_id(), kPrepareAvatarOperation,
                               response.SerializeAsString());
    });
    return response;
}

std::optional<domain::ImageAvatarInput> uploadedAvatarOf(const StoreReader& reader,
                                                         const ObjectFiles& objects,
                                                         std::string_view uid,
                                                         std::string_view objectKey) {
    const auto upload = reader.upload(objectKey);
    // An unknown key, another user's key and an upload without stored bytes all give the same
    // empty result, so the caller can't tell them apart.
    if (!upload || upload->kind != kAvatarUploadKind || upload->uid != uid ||
        !upload->objectSha256) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    try {
        bytes = objects.get(*upload->objectSha256, ObjectTransfers::kMaxAvatarBytes);
    } catch (const std::filesystem::filesystem_error&) {
        return std::nullopt;
    }
    // Missing bytes and bytes that are no readable JPEG both end here without a size.
    const auto size = bytes ? jpegSize(*bytes) : std::nullopt;
    if (!size) {
        return std::nullopt;
    }
    return domain::ImageAvatarInput{.byteSize = static_cast<double>(bytes->size()),
                                    .height = static_cast<double>(size->height),
                                    .mimeType = std::string(kAvatarMimeType),
                                    .objectKey = std::string(objectKey),
                                    .version = 1,
                                    .width = static_cast<double>(size->width)};
}

std::optional<JpegSize> jpegSize(std::string_view bytes) {
    if (!app_logic::AttachmentIntegrityLogic::matchesMime(bytes,
                                                          domain::AttachmentMimeType::jpeg)) {
        return std::nullopt;
    }
    // Segments follow the start marker: 0xFF, a marker byte, then (but for the few without one)
    // a big-endian length that counts itself.
    std::size_t at = 2;
    // Four bytes are needed for the marker and its length. With a first segment of length 16 at
    // offset 2, the next one is looked for at 2 + 2 + 16 = 20.
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker; moving by one lets the last of them
        // pair with the marker byte.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These markers carry no length, so reading one would take the following bytes for a size.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const auto length = bigEndian16(bytes, at + 2);
        // 0xC4, 0xC8 and 0xCC lie within the range of frame markers but do not start a frame.
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            // Length, precision, height and width take 2 + 1 + 2 + 2 = 7 bytes. The last byte read
            // is at + 8, hence the bound of at + 9.
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return JpegSize{.width = bigEndian16(bytes, at + 7),
                            .height = bigEndian16(bytes, at + 5)};
        }
        // After 0xDA comes compressed image data, which can't be walked as segments. A length
        // below 2 could not even count its own two bytes.
        if (marker == 0xDA || length < 2) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace quorla::local_server
