/*
 * Runs one share as a single coroutine: the files are prepared, the candidate writer creates the
 * task, and the uploads follow one at a time against its identifier. The coroutine holds the
 * writer weakly and locks it only between waits, so cancel(), a cancelled token and the release of
 * the writer all surface at the next requireRunning. Failed follow-ups reach the result through
 * the shared MetadataFailure, which the candidate writer's callback fills.
 */
#include "AppComposition/Share/ShareTaskWriter.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppComposition/Share/ShareExtractionCandidateWriter.h"
#include "AppComposition/Share/ShareTaskFilePreparation.h"
#include "Domain/Text/AsciiCase.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_composition {

// Nested so that its static functions reach the writer's private members while being given a weak
// pointer instead of `this`.
struct ShareTaskWriter::Steps {
    // The writer, unless it is cancelled, released, or `token` is cancelled: then
    // runtime::CancellationError.
    static std::shared_ptr<ShareTaskWriter> requireRunning(
        const std::weak_ptr<ShareTaskWriter>& weak, const runtime::CancellationToken& token) {
        auto self = weak.lock();
        if (!self || self->cancelled_ || token.isCancelled()) {
            if (self) {
                self->activeUpload_.reset();
            }
            throw runtime::CancellationError();
        }
        return self;
    }

    static QCoro::Task<ShareTaskWriteOutcome> add(std::weak_ptr<ShareTaskWriter> weak,
                                                  app_logic::AIExtractionDraft draft,
                                                  domain::ListId listID,
                                                  std::vector<app_logic::ShareTaskFile> files,
                                                  runtime::CancellationToken token) {
        std::vector<PreparedShareTaskFile> prepared;
        std::shared_ptr<MetadataFailure> metadata;
        // Declared outside the block so that the started task survives it, while the strong `self`
        // inside ends before the wait. Held across the wait, `self` would keep a released writer
        // alive and the release would go unnoticed.
        QCoro::Task<domain::TaskId> creating;
        {
            const auto self = requireRunning(weak, token);
            auto preparation = prepareShareTaskFiles(files, self->workspace_);
            if (!preparation) {
                throw std::move(preparation.error());
            }
            prepared = std::move(*preparation);
            // Cleared before the candidate writer starts, since its callback writes to this same
            // object. The coroutine's own pointer lets the flags be read at the end without the
            // writer.
            metadata = self->metadata_;
            *metadata = {};
            creating = self->candidateWriter_->add(std::move(draft), std::move(listID), token);
        }
        const domain::TaskId taskID = co_await std::move(creating);
        requireRunning(weak, token);

        ShareTaskWriteOutcome outcome{.taskID = taskID,
                                      .dueFailed = false,
                                      .assigneesFailed = false,
                                      .attachmentFailures = {}};
        for (std::size_t index = 0; index < prepared.size(); ++index) {
            PreparedShareTaskFile& file = prepared[index];
            std::shared_ptr<TaskAttachmentUploadService> service;
            QCoro::Task<bool> uploading;
            {
                const auto self = requireRunning(weak, token);
                service = std::make_shared<TaskAttachmentUploadService>(self->api_, self->upload_,
                                                                        self->cancelUpload_);
                // Registered before start, so that a cancel() arriving from then on reaches this
                // service.
                self->activeUpload_ = service;
                // Read before the call: the order in which arguments are evaluated is unspecified,
                // and a size taken after the move could be 0.
                const auto byteSize = static_cast<std::int64_t>(file.bytes.size());
                uploading =
                    service->start(std::move(file.bytes), file.fileName, file.mimeType, byteSize,
                                   self->workspace_.workspace.id, taskID,
                                   domain::asciiLowercased(self->uuids_->generate()), token);
            }
            (void)co_await std::move(uploading);
            // Checked before failure() is looked at, so an upload ended by cancellation throws
            // instead of being listed as a failed file.
            const auto self = requireRunning(weak, token);
            if (service->failure()) {
                outcome.attachmentFailures.push_back(*service->failure());
            }
            // After an ended upload this only returns the service to idle and drops a completion
            // kept for a retry: the share tool never retries one.
            service->cancel();
            self->activeUpload_.reset();
        }
        outcome.dueFailed = metadata->due;
        outcome.assigneesFailed = metadata->assignees;
        co_return outcome;
    }
};

std::shared_ptr<ShareTaskWriter> ShareTaskWriter::create(
    std::shared_ptr<app_logic::TaskAppRPC> rpc, app_logic::WorkspaceEntitlementSnapshot workspace,
    std::string language, TaskAttachmentUpload upload, TaskAttachmentCancelUpload cancelUpload,
    std::shared_ptr<app_logic::UUIDGenerator> uuids, std::optional<std::string> localUploadOrigin) {
    return std::shared_ptr<ShareTaskWriter>(new ShareTaskWriter(
        std::move(rpc), std::move(workspace), std::move(language), std::move(upload),
        std::move(cancelUpload), std::move(uuids), std::move(localUploadOrigin)));
}

// Members are initialised in the order the header declares them, and the arguments rely on it:
// metadata_ exists before the callback captures it, the workspace identifier is read before
// `workspace` is moved, and `rpc` and `uuids` are copied for the candidate writer before their
// last use moves them. The callback captures the shared metadata_, not `this`, so it does not
// depend on the writer's lifetime.
ShareTaskWriter::ShareTaskWriter(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                 app_logic::WorkspaceEntitlementSnapshot workspace,
                                 std::string language, TaskAttachmentUpload upload,
                                 TaskAttachmentCancelUpload cancelUpload,
                                 std::shared_ptr<app_logic::UUIDGenerator> uuids,
                                 std::optional<std::string> localUploadOrigin)
    : metadata_(std::make_shared<MetadataFailure>()),
      candidateWriter_(ShareExtractionCandidateWriter::create(
          rpc, workspace.workspace.id, std::move(language), sync::TaskCreationOrigin::share,
          [metadata = metadata_](bool due, bool assignees) {
              metadata->due = due;
              metadata->assignees = assignees;
          },
          uuids)),
      workspace_(std::move(workspace)),
      api_(std::move(rpc), TaskAttachmentRPC::wallClockMilliseconds, std::move(localUploadOrigin)),
      upload_(std::move(upload)),
      cancelUpload_(std::move(cancelUpload)),
      uuids_(std::move(uuids)) {}

ShareTaskWriter::~ShareTaskWriter() = default;

QCoro::Task<ShareTaskWriteOutcome> ShareTaskWriter::add(app_logic::AIExtractionDraft draft,
                                                        domain::ListId listID,
                                                        std::vector<app_logic::ShareTaskFile> files,
                                                        runtime::CancellationToken token) {
    // weak_from_this is empty for a writer that no shared_ptr owns, and the first check would then
    // throw CancellationError.
    return Steps::add(weak_from_this(), std::move(draft), std::move(listID), std::move(files),
                      std::move(token));
}

// The flag is set first, so whatever the calls below wake finds it. Nothing clears it: a later add
// on this writer throws at its first check.
void ShareTaskWriter::cancel() {
    cancelled_ = true;
    candidateWriter_->cancel();
    if (activeUpload_) {
        activeUpload_->cancel();
    }
}

}  // namespace quorla::app_composition
