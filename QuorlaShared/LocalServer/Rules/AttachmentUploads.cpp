/*
 * Takes an attachment from its announcement to its download in three calls. Preparing checks the
 * upload rules, stores an upload record and hands out a signed URL; completing checks the stored
 * object against that record and appends the attachment to its task; issuing a grant gives a
 * member the tokens and URL to fetch it. The record, found by object key, links the three. Each
 * call does its checks in one store callback and leaves at the first refusal, and the upload rules
 * are applied both when preparing and when completing.
 */
#include "LocalServer/Rules/AttachmentUploads.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include <google/protobuf/timestamp.pb.h>

#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/ObjectTransfers.h"
#include "RPCContract/Common/Uuid.h"
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;
using ParsedTask = firestore::ParsedPlacedFirestoreEntity<domain::Task>;

// Written into the upload record and demanded on completion, so an upload of another kind cannot
// become an attachment.
constexpr std::string_view kAttachmentUploadKind = "attachment";
// Stored with the operation and compared when its id comes again; changing the text would make the
// retries of earlier preparations fail.
constexpr std::string_view kPrepareAttachmentOperation = "attachment-upload";

// Formats the parsed UUID in lower case and compares it with the input. An id in capitals parses
// but differs, so it is refused: operations are looked up by text, and one id must have one
// spelling.
bool isUploadOperationId(const std::string& text) {
    const auto uuid = rpc_contract::parseUuid(text);
    return uuid && rpc_contract::uuidString(*uuid, rpc_contract::UuidLetterCase::lower) == text;
}

google::protobuf::Timestamp uploadTimestampOf(std::int64_t microseconds) {
    google::protobuf::Timestamp timestamp;
    // 1'500'000 microseconds become 1 second and 500'000'000 nanos. The time must not lie before
    // 1970, since a negative remainder would give negative nanos, which a Timestamp does not
    // allow.
    timestamp.set_seconds(microseconds / 1'000'000);
    timestamp.set_nanos(static_cast<std::int32_t>(microseconds % 1'000'000) * 1000);
    return timestamp;
}

std::string mimeRawValue(v1::AttachmentMimeType type) {
    const auto known = rpc_contract::attachmentMimeType(type);
    // A type the domain does not know becomes the empty string, which preparing hands to the
    // upload rules and completing compares with the record.
    return known ? std::string(domain::toRawValue(*known)) : std::string();
}

// A refusal of the upload rules: the domain's code and, for the two limits, their figures.
struct UploadRefusal {
    // Also sent to the client as the rejection's message.
    std::string code;
    // Figures that do not belong to the code stay 0 or are not sent: the used bytes go with the
    // storage limit, the declared bytes with the file size limit.
    std::int64_t usedBytes = 0;
    std::int64_t limitBytes = 0;
    std::int64_t declaredBytes = 0;
};

// The upload rules for one more file on `task`.
std::expected<domain::AuthorizedAttachmentUpload, UploadRefusal> authorizeOnTask(
    const RuleCall& call, const StoreReader& reader, const domain::Task& task,
    const std::string& fileName, const std::string& mimeType, std::uint64_t declaredBytes) {
    // Read through the caller's open transaction, so the decision and the write that follows rest
    // on the same state.
    const auto used = usedAttachmentBytes(reader, task.workspaceId);
    // The limits the workspace documents publish.
    const domain::AttachmentUploadPolicy policy =
        domain::AttachmentLogic::resolveAttachmentUploadPolicy(serverWorkspaceLimits(call.settings))
            .value();
    // The rule is told that the caller is a member because both callers have checked that before
    // they come here. The figures pass as doubles, which hold whole numbers exactly up to 2 to the
    // power of 53.
    auto decided = domain::AttachmentLogic::authorizeAttachmentUpload(
        {.currentTaskAttachmentCount = static_cast<double>(task.attachments.size()),
         .declaredByteSize = static_cast<double>(declaredBytes),
         .fileName = domain::CanonicalText{fileName},
         .isCurrentMember = true,
         .mimeType = domain::CanonicalText{mimeType},
         .policy = policy,
         .workspaceAttachmentBytesUsed = static_cast<double>(used)});
    if (!decided) {
        UploadRefusal refusal;
        refusal.code = decided.error().code;
        // A count above the signed range turns negative here, and fillUploadRejection's cast back
        // restores it: the largest 64-bit value becomes -1 and then itself again.
        refusal.declaredBytes = static_cast<std::int64_t>(declaredBytes);
        // The file size limit is a constant of the domain, while the storage limit below comes
        // from this server's settings.
        if (refusal.code == domain::kAttachmentFileSizeLimitExceeded) {
            refusal.limitBytes = TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;
        } else if (refusal.code == domain::kAttachmentWorkspaceStorageLimitExceeded) {
            refusal.usedBytes = used;
            refusal.limitBytes = call.settings.workspaceAttachmentStorageBytes;
        }
        return std::unexpected(std::move(refusal));
    }
    return std::move(*decided);
}

// The reasons of one domain code in the two calls' enums.
struct UploadReasonRow {
    std::string_view code;
    v1::PrepareAttachmentUploadRejectionReason prepare;
    v1::CompleteAttachmentUploadRejectionReason complete;
};

// One row for each code with a reason of its own; a code without a row is answered as
// STATE_READ_FAILED. The extent must grow with the rows, and a row too few would leave an empty
// one that matches an empty code.
constexpr std::array<UploadReasonRow, 7> kUploadReasons = {{
    {domain::kAttachmentMimeTypeUnsupported,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_MIME_TYPE_UNSUPPORTED,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_MIME_TYPE_UNSUPPORTED},
    {domain::kAttachmentFileNameInvalid,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_NAME_INVALID,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_NAME_INVALID},
    {domain::kAttachmentByteSizeInvalid,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_BYTE_SIZE_INVALID,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_BYTE_SIZE_INVALID},
    {domain::kAttachmentTaskCountLimitExceeded,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED},
    {domain::kAttachmentFileSizeLimitExceeded,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED},
    {domain::kAttachmentWorkspaceStorageLimitExceeded,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_WORKSPACE_STORAGE_LIMIT_EXCEEDED,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_WORKSPACE_STORAGE_LIMIT_EXCEEDED},
    {domain::kAttachmentMembershipRequired,
     v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_MEMBERSHIP_NOT_FOUND,
     v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_MEMBERSHIP_NOT_FOUND},
}};

// Fills either call's rejection, which share their shape.
template <class Rejected, class Reason>
void fillUploadRejection(Rejected& rejected, Reason reason, const UploadRefusal& refusal) {
    rejected.set_reason(reason);
    rejected.set_message(refusal.code);
    // Calling mutable_ creates the detail message, so it is called only for the code the detail
    // belongs to; other rejections carry none.
    if (refusal.code == domain::kAttachmentFileSizeLimitExceeded) {
        rejected.mutable_file_size_limit()->set_limit_bytes(
            static_cast<std::uint64_t>(refusal.limitBytes));
        rejected.mutable_file_size_limit()->set_declared_bytes(
            static_cast<std::uint64_t>(refusal.declaredBytes));
    } else if (refusal.code == domain::kAttachmentWorkspaceStorageLimitExceeded) {
        rejected.mutable_workspace_storage_limit()->set_used_bytes(
            static_cast<std::uint64_t>(refusal.usedBytes));
        rejected.mutable_workspace_storage_limit()->set_limit_bytes(
            static_cast<std::uint64_t>(refusal.limitBytes));
    }
}

// For refusals that do not come from the upload rules, with a sentence as the message. It returns
// a whole new response, so assigning it drops whatever the old one held.
v1::PrepareAttachmentUploadResponse prepareRejection(v1::PrepareAttachmentUploadRejectionReason r,
                                                     std::string message) {
    v1::PrepareAttachmentUploadResponse response;
    response.mutable_rejected()->set_reason(r);
    response.mutable_rejected()->set_message(std::move(message));
    return response;
}

v1::PrepareAttachmentUploadResponse prepareRejectionOf(const UploadRefusal& refusal) {
    v1::PrepareAttachmentUploadResponse response;
    // Stands when no row matches the code. The rows have distinct codes, so the loop needs no
    // early exit.
    auto reason = v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_STATE_READ_FAILED;
    for (const auto& row : kUploadReasons) {
        if (row.code == refusal.code) {
            reason = row.prepare;
        }
    }
    fillUploadRejection(*response.mutable_rejected(), reason, refusal);
    return response;
}

v1::CompleteAttachmentUploadResponse completeRejection(
    v1::CompleteAttachmentUploadRejectionReason reason, std::string message) {
    v1::CompleteAttachmentUploadResponse response;
    response.mutable_rejected()->set_reason(reason);
    response.mutable_rejected()->set_message(std::move(message));
    return response;
}

v1::CompleteAttachmentUploadResponse completeRejectionOf(const UploadRefusal& refusal) {
    v1::CompleteAttachmentUploadResponse response;
    auto reason = v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_STATE_READ_FAILED;
    for (const auto& row : kUploadReasons) {
        if (row.code == refusal.code) {
            reason = row.complete;
        }
    }
    fillUploadRejection(*response.mutable_rejected(), reason, refusal);
    return response;
}

// The live task the request names, of a workspace the caller belongs to.
const ParsedTask* liveTaskOf(const StoredEntity<domain::Task>& stored) {
    // Null for every other state the entity may be in. The pointer leads into `stored`, so callers
    // keep that in a named variable for as long as they use the task.
    return std::get_if<ParsedTask>(&stored);
}

// Why the stored object cannot be recorded as the upload declared it; none when it can.
std::optional<v1::CompleteAttachmentUploadRejectionReason> objectFault(const RuleCall& call,
                                                                       const StoredUpload& upload) {
    // The record has no hash until an object has arrived for it, so nothing was uploaded yet.
    if (!upload.objectSha256) {
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_NOT_FOUND;
    }
    std::optional<std::string> bytes;
    try {
        // The size cap bounds what is read into memory for one completion.
        bytes = call.transfers.objects().get(
            *upload.objectSha256, static_cast<std::size_t>(TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES));
    } catch (const std::filesystem::filesystem_error&) {
        // A disk error is told apart from a missing object, which get() reports as no value.
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_INSPECTION_FAILED;
    }
    if (!bytes) {
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_NOT_FOUND;
    }
    const auto mimeType = domain::fromRawValue<domain::AttachmentMimeType>(upload.mimeType);
    // From here the cheap checks come first: the length, then the content against the declared
    // type, and the hash over all bytes last. A file declared with 1000 bytes and stored with 999
    // ends here.
    if (static_cast<std::int64_t>(bytes->size()) != upload.declaredBytes) {
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_SIZE_MISMATCH;
    }
    if (!mimeType || !app_logic::AttachmentIntegrityLogic::matchesMime(*bytes, *mimeType)) {
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_MIME_INVALID;
    }
    // Hashes the bytes just read again, so an object whose content changed on disk after its
    // upload is not recorded under the old hash.
    if (sha256Hex(*bytes) != *upload.objectSha256) {
        return v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_CONTENT_HASH_INVALID;
    }
    return std::nullopt;
}

}  // namespace

// Reserves an object key for one file and returns the URL to upload it to. The task itself stays
// unchanged until the completion.
v1::PrepareAttachmentUploadResponse prepareAttachmentUploadCall(
    const RuleCall& call, const v1::PrepareAttachmentUploadRequest& request) {
    if (!isUploadOperationId(request.operation_id())) {
        return prepareRejection(v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_INVALID_OPERATION_ID,
                                "The operation id is no lower-case UUID.");
    }
    const domain::WorkspaceId workspaceId{request.workspace_id().value()};
    v1::PrepareAttachmentUploadResponse response;
    call.store.write([&](StoreWriter& writer) {
        // A retry under the same id gets the first answer back, with the same attachment id, URL
        // and expiry, instead of a second upload. Only successes are recorded, so an id that was
        // refused may be sent again and is then decided afresh.
        if (const auto kept = writer.operation(call.uid, request.operation_id())) {
            // A failed parse may leave `response` half filled; the rejection replaces it as a
            // whole.
            if (kept->kind != kPrepareAttachmentOperation ||
                !response.ParseFromString(kept->result)) {
                response = prepareRejection(
                    v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_INVALID_OPERATION_ID,
                    "This operation id was used for another call.");
            }
            return;
        }
        // Checked before the task is read, so an outsider does not learn whether the task exists.
        if (!writer.isMember(workspaceId.value, call.uid)) {
            response = prepareRejection(
                v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_MEMBERSHIP_NOT_FOUND,
                "You are not a member of this workspace.");
            return;
        }
        const auto stored =
            readTask(writer, workspaceId, domain::TaskId{request.task_id().value()});
        const auto* task = liveTaskOf(stored);
        if (task == nullptr) {
            response = prepareRejection(
                v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_NOT_FOUND, "No such task.");
            return;
        }
        const auto mimeType = mimeRawValue(request.declared_mime_type());
        const auto decided = authorizeOnTask(call, writer, task->entity, request.file_name(),
                                             mimeType, request.declared_byte_size());
        if (!decided) {
            response = prepareRejectionOf(decided.error());
            return;
        }
        // 16 random bytes give an id of 128 bits; the object key comes from the same identity,
        // which lets the completion derive it again.
        const auto identity =
            domain::AttachmentLogic::createTaskAttachmentIdentity(encodeBase64Url(randomBytes(16)));
        // The id is made here and not by the caller, so a failure is thrown instead of being
        // answered as a refusal.
        if (!identity) {
            throw std::runtime_error("a new attachment id does not have its form");
        }
        // One value goes into the record, the signed URL and the answer, so the three cannot
        // disagree about the end.
        const auto expires = writer.stamp() + ObjectTransfers::kUploadLifetimeMicroseconds;
        StoredUpload upload;
        upload.objectKey = identity->objectKey.value;
        upload.kind = kAttachmentUploadKind;
        upload.uid = call.uid;
        // Ties the record to this operation; the completion must name the same id.
        upload.operationId = request.operation_id();
        upload.workspaceId = workspaceId.value;
        upload.taskId = task->entity.id.value;
        upload.fileName = request.file_name();
        upload.mimeType = mimeType;
        upload.declaredBytes = static_cast<std::int64_t>(request.declared_byte_size());
        upload.expiresMicroseconds = expires;
        writer.putUpload(upload);
        auto* prepared = response.mutable_prepared();
        prepared->set_attachment_id(identity->id.value);
        prepared->set_object_key(identity->objectKey.value);
        prepared->set_upload_url(call.transfers.uploadUrl(identity->objectKey.value, expires));
        *prepared->mutable_expires_at() = uploadTimestampOf(expires);
        // In HTTP, If-None-Match with "*" lets a write succeed only while nothing exists at the
        // address, so an upload cannot replace an object already there.
        prepared->set_upload_if_none_match("*");
        // Must follow the last change to `response`, since these bytes are what a retry gets. It
        // shares the write callback with putUpload, so record and answer belong together.
        writer.recordOperation(call.uid, request.operation_id(), kPrepareAttachmentOperation,
                               response.SerializeAsString());
    });
    return response;
}

// Appends the uploaded object to its task. The checks run from the record's identity over its
// metadata, the membership and the task to the object's bytes, so files are read only for a
// request that has passed all the others.
v1::CompleteAttachmentUploadResponse completeAttachmentUploadCall(
    const RuleCall& call, const v1::CompleteAttachmentUploadRequest& request) {
    if (!isUploadOperationId(request.operation_id())) {
        return completeRejection(
            v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_INVALID_OPERATION_ID,
            "The operation id is no lower-case UUID.");
    }
    const domain::WorkspaceId workspaceId{request.workspace_id().value()};
    // Derives the object key from the attachment id; below it must equal the key the request
    // names, so the two cannot be mixed from different uploads.
    const auto identity =
        domain::AttachmentLogic::createTaskAttachmentIdentity(request.attachment_id());
    v1::CompleteAttachmentUploadResponse response;
    // Success is filled in beforehand, and each refusal below replaces the whole response. A path
    // that returns without assigning one therefore reports completion.
    response.mutable_completed()->set_attachment_id(request.attachment_id());
    call.store.write([&](StoreWriter& writer) {
        const auto upload = writer.upload(request.object_key());
        // The order keeps the dereferences valid: `identity` and `upload` are tested before they
        // are used. All mismatches share one reason, so the answer does not tell whether another
        // user's upload exists.
        if (!identity || identity->objectKey.value != request.object_key() || !upload ||
            upload->kind != kAttachmentUploadKind || upload->uid != call.uid ||
            upload->operationId != request.operation_id() ||
            upload->workspaceId != workspaceId.value ||
            upload->taskId != request.task_id().value()) {
            response = completeRejection(
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_IDENTITY_INVALID,
                "This upload was not prepared for this task by you.");
            return;
        }
        // The declaration is compared with the record, not with the object; objectFault then
        // compares the object with the record.
        if (upload->fileName != request.file_name() ||
            upload->mimeType != mimeRawValue(request.declared_mime_type()) ||
            upload->declaredBytes != static_cast<std::int64_t>(request.declared_byte_size())) {
            response = completeRejection(
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_METADATA_MISMATCH,
                "The completion names another file than its preparation.");
            return;
        }
        // The membership may have ended since the preparation, so it is checked again.
        if (!writer.isMember(workspaceId.value, call.uid)) {
            response = completeRejection(
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_MEMBERSHIP_NOT_FOUND,
                "You are not a member of this workspace.");
            return;
        }
        const auto stored = readTask(writer, workspaceId, domain::TaskId{upload->taskId});
        const auto* task = liveTaskOf(stored);
        if (task == nullptr) {
            response = completeRejection(
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_NOT_FOUND, "No such task.");
            return;
        }
        // A repeated completion returns the success set above without appending the attachment
        // twice. It stands after the membership and task checks, so a repeat is still refused once
        // either is gone.
        if (upload->completed) {
            return;
        }
        if (const auto fault = objectFault(call, *upload)) {
            response = completeRejection(*fault, "The stored object is not the declared file.");
            return;
        }
        // Decided again because the task may have changed: two uploads prepared while it held 4
        // attachments both passed with a count of 4, but after the first completes, the second is
        // judged with 5.
        const auto decided = authorizeOnTask(call, writer, task->entity, upload->fileName,
                                             upload->mimeType, request.declared_byte_size());
        if (!decided) {
            response = completeRejectionOf(decided.error());
            return;
        }
        const auto stamp = writer.stamp();
        // The hash is present, as objectFault returned no fault. The attachment stores it with the
        // prefix "sha256:" before the hex digits.
        auto attachment = domain::AttachmentLogic::createTaskAttachment(
            {.byteSize = static_cast<double>(upload->objectBytes),
             .contentHash = domain::CanonicalText{"sha256:" + *upload->objectSha256},
             .createdAt = instantOfStamp(stamp),
             .fileName = domain::CanonicalText{upload->fileName},
             .id = domain::CanonicalText{identity->id.value},
             .mimeType = domain::CanonicalText{upload->mimeType},
             .objectKey = domain::CanonicalText{identity->objectKey.value}});
        if (!attachment) {
            // Only the code is known here, so the figures keep their zeros.
            UploadRefusal refusal;
            refusal.code = attachment.error().code;
            response = completeRejectionOf(refusal);
            return;
        }
        // The stored task is const, so the attachment goes onto a copy.
        auto changed = task->entity;
        changed.attachments.push_back(std::move(*attachment));
        // The task keeps its creation time and placement revision, and its write carries the same
        // stamp as the attachment's creation.
        if (!writeTask(writer, changed, task->createdAt, timestampOfMicroseconds(stamp),
                       task->placementRevision)) {
            // The upload has not been marked yet, so the same completion can be sent again.
            response = completeRejection(
                v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TRANSACTION_FAILED,
                "The task could not be written.");
            return;
        }
        // Marked only after the task was written; from now on a repeat ends at the `completed`
        // check, and the download grant accepts the attachment.
        writer.markUploadCompleted(upload->objectKey);
        // Reads the size from the list because `attachment` was moved into it. The change is this
        // one file's bytes, not the new total.
        publishWorkspaceByteChange(writer, workspaceId,
                                   static_cast<std::int64_t>(changed.attachments.back().byteSize),
                                   call.settings);
    });
    return response;
}

// Finds the attachment inside a read and makes the tokens after it. Nothing is stored for a grant:
// its end and its subject are in the signed tokens alone.
v1::IssueWorkspaceAttachmentGrantResponse issueWorkspaceAttachmentGrantCall(
    const RuleCall& call, const v1::IssueWorkspaceAttachmentGrantRequest& request) {
    v1::IssueWorkspaceAttachmentGrantResponse response;
    // Writes into the one `response`, unlike the rejection helpers above, so it must run before
    // `issued` is filled.
    const auto reject = [&response](v1::IssueWorkspaceAttachmentGrantRejectionReason reason,
                                    std::string message) {
        response.mutable_rejected()->set_reason(reason);
        response.mutable_rejected()->set_message(std::move(message));
    };
    const domain::WorkspaceId workspaceId{request.workspace_id().value()};
    // Carries a copy out of the callback, where the task it comes from is destroyed. Still empty
    // afterwards means that the rejection is already set.
    std::optional<domain::TaskAttachment> held;
    call.store.read([&](const StoreReader& reader) {
        if (!reader.isMember(workspaceId.value, call.uid)) {
            reject(v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_MEMBERSHIP_NOT_FOUND,
                   "You are not a member of this workspace.");
            return;
        }
        const auto stored =
            readTask(reader, workspaceId, domain::TaskId{request.task_id().value()});
        const auto* task = liveTaskOf(stored);
        if (task == nullptr) {
            reject(v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_TASK_NOT_FOUND,
                   "No such task.");
            return;
        }
        const auto found = std::ranges::find(task->entity.attachments, request.attachment_id(),
                                             [](const auto& a) { return a.id.value; });
        if (found == task->entity.attachments.end()) {
            reject(v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_ATTACHMENT_NOT_FOUND,
                   "The task holds no such attachment.");
            return;
        }
        // Being listed in the task is not enough: the upload must be recorded here as completed,
        // for this same workspace and task.
        const auto upload = reader.upload(found->objectKey.value);
        if (!upload || !upload->completed || upload->workspaceId != workspaceId.value ||
            upload->taskId != task->entity.id.value) {
            reject(v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_ATTACHMENT_STATE_INVALID,
                   "The attachment was not uploaded to this server.");
            return;
        }
        held = *found;
    });
    if (!held) {
        return response;
    }
    const auto mimeType = domain::fromRawValue<domain::AttachmentMimeType>(held->mimeType.value);
    const auto url = call.transfers.downloadUrl(workspaceId.value, held->id.value);
    // Covers a stored type the domain no longer reads and an attachment for which no download URL
    // can be formed.
    if (!mimeType || !url) {
        reject(v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_ATTACHMENT_STATE_INVALID,
               "The attachment cannot be delivered.");
        return response;
    }
    // Both tokens and the answer share this one end, so neither token outlives the other.
    const auto expires =
        call.transfers.nowMicroseconds() + ObjectTransfers::kGrantLifetimeMicroseconds;
    const auto& signer = call.transfers.signer();
    auto* issued = response.mutable_issued();
    issued->set_attachment_id(held->id.value);
    issued->set_byte_size(static_cast<std::uint64_t>(held->byteSize));
    issued->set_content_hash(held->contentHash.value);
    issued->set_mime_type(rpc_contract::rpcValue(*mimeType));
    // Names the caller, so the token says for whom it was issued as well as for which attachment.
    issued->set_grant_token(signer.grantToken({.uid = call.uid,
                                               .workspaceId = workspaceId.value,
                                               .taskId = request.task_id().value(),
                                               .attachmentId = held->id.value,
                                               .expiresMicroseconds = expires}));
    // The resource is the URL without its origin and the slash after it: with an origin of 21
    // characters, substr(22) leaves "workspaces/w/attachments/a".
    issued->set_resource_token(
        signer.resourceToken(url->substr(call.transfers.origin().size() + 1), expires));
    issued->set_download_url(*url);
    *issued->mutable_expires_at() = uploadTimestampOf(expires);
    issued->set_authorization_scheme(v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER);
    return response;
}

}  // namespace quorla::local_server
