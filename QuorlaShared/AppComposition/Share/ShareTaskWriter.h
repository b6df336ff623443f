// Turns what was shared into one new task with its files attached, directly over the server's RPC
// service: no local database, no outbox, nothing queued or retried later.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppComposition/Share/ShareTaskWriteOutcome.h"
#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "AppLogic/ShareExtraction/ShareTaskFile.h"
#include "AppLogic/ShareExtraction/WorkspaceEntitlementSnapshot.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {

class ShareExtractionCandidateWriter;
class TaskAttachmentUploadService;

// Main thread only; made by `create` and held by `shared_ptr`, one per share. A running add holds
// it weakly: a writer released meanwhile counts as cancelled.
class ShareTaskWriter final : public std::enable_shared_from_this<ShareTaskWriter> {
public:
    // Sends nothing. The task goes to `workspace`'s workspace with the origin `share`; `language`
    // only chooses the task's reading hint. The attachment calls use the wall clock, and an upload
    // address in plain http is accepted only on `localUploadOrigin` (none: https only).
    // Identifiers are the lower-cased text of `uuids`' identifiers.
    [[nodiscard]] static std::shared_ptr<ShareTaskWriter> create(
        std::shared_ptr<app_logic::TaskAppRPC> rpc,
        app_logic::WorkspaceEntitlementSnapshot workspace, std::string language,
        TaskAttachmentUpload upload, TaskAttachmentCancelUpload cancelUpload,
        std::shared_ptr<app_logic::UUIDGenerator> uuids,
        std::optional<std::string> localUploadOrigin = std::nullopt);

    ~ShareTaskWriter();
    ShareTaskWriter(const ShareTaskWriter&) = delete;
    ShareTaskWriter& operator=(const ShareTaskWriter&) = delete;

    // Prepares every file (prepareShareTaskFiles; its failure is thrown as ShareTaskWriteFailure
    // with nothing sent), has the candidate writer create the task with its due and assignees
    // (what it throws passes unchanged), then uploads the files one after another, each through a
    // new upload service under a new operation identifier, a failed upload not stopping the next.
    // runtime::CancellationError once cancelled or `token` (the running task's cancellation,
    // passed to every call) is cancelled: before anything, after the create and around every
    // upload; then the task and what was applied before stay on the server.
    [[nodiscard]] QCoro::Task<ShareTaskWriteOutcome> add(
        app_logic::AIExtractionDraft draft, domain::ListId listID,
        std::vector<app_logic::ShareTaskFile> files, runtime::CancellationToken token = {});

    // Sets the flag a running add notices at its next check, stops the candidate writer's next
    // step and the running upload, whose transfer is cancelled by its operation identifier. A push
    // in flight finishes.
    void cancel();

private:
    // The candidate writer's report of failed follow-ups for the add that runs.
    struct MetadataFailure {
        bool due = false;
        bool assignees = false;
    };
    struct Steps;

    ShareTaskWriter(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                    app_logic::WorkspaceEntitlementSnapshot workspace, std::string language,
                    TaskAttachmentUpload upload, TaskAttachmentCancelUpload cancelUpload,
                    std::shared_ptr<app_logic::UUIDGenerator> uuids,
                    std::optional<std::string> localUploadOrigin);

    std::shared_ptr<MetadataFailure> metadata_;
    std::shared_ptr<ShareExtractionCandidateWriter> candidateWriter_;
    app_logic::WorkspaceEntitlementSnapshot workspace_;
    TaskAttachmentRPC api_;
    TaskAttachmentUpload upload_;
    TaskAttachmentCancelUpload cancelUpload_;
    std::shared_ptr<app_logic::UUIDGenerator> uuids_;
    // The service of the file being uploaded now.
    std::shared_ptr<TaskAttachmentUploadService> activeUpload_;
    bool cancelled_ = false;
};

}  // namespace quorla::app_composition
