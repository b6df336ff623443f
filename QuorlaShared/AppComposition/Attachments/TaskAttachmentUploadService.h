// One attachment upload at a time to one task: the preparation, the PUT of the bytes and the
// completion, with a completion that failed for a passing reason kept for another attempt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppComposition/Attachments/CompleteTaskAttachmentUploadRequest.h"
#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentUploadFailure.h"
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppLogic/Attachments/AttachmentUploadMachine.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Main thread only. Drives AppLogic's upload machine and publishes, after every step, its state,
// failure, succeeded identifier and pending completion, in that order, each only when it changed.
// Every asynchronous result carries the generation of the step that asked for it and is dropped
// once the machine has moved on (cancel, background, a newer attempt). Destroying the service
// cancels nothing; its tasks end at their next check.
class TaskAttachmentUploadService final : public QObject {
    Q_OBJECT
    // The machine's state as its raw value ("IDLE", "PREPARING", ...).
    Q_PROPERTY(QString state READ stateRawValue NOTIFY stateChanged)
    // Whether the notice of the error behind the last failure was already offered by the server
    // call layer.
    Q_PROPERTY(bool rpcNoticeHandled READ rpcNoticeHandled NOTIFY rpcNoticeHandledChanged)
    // The bytes are stored but the server has not confirmed the attachment yet.
    Q_PROPERTY(
        bool hasPendingCompletion READ hasPendingCompletion NOTIFY hasPendingCompletionChanged)
    // "" unless the state is succeeded.
    Q_PROPERTY(QString succeededAttachmentId READ succeededAttachmentIdText NOTIFY
                   succeededAttachmentIdChanged)

public:
    TaskAttachmentUploadService(TaskAttachmentRPC api, TaskAttachmentUpload upload,
                                TaskAttachmentCancelUpload cancelUpload, QObject* parent = nullptr);

    [[nodiscard]] app_logic::AttachmentUploadState state() const { return state_; }
    [[nodiscard]] QString stateRawValue() const;
    // Set while the state is failed.
    [[nodiscard]] const std::optional<TaskAttachmentUploadFailure>& failure() const {
        return failure_;
    }
    [[nodiscard]] bool rpcNoticeHandled() const { return rpcNoticeHandled_; }
    [[nodiscard]] const std::optional<domain::AttachmentId>& succeededAttachmentId() const {
        return succeededAttachmentId_;
    }
    [[nodiscard]] QString succeededAttachmentIdText() const;
    [[nodiscard]] bool hasPendingCompletion() const { return hasPendingCompletion_; }
    // Whether a picker may be offered now: nothing in flight, no completion owed, in the
    // foreground, and idle, failed or succeeded. Computed on each read, not observed.
    [[nodiscard]] bool canSelect() const;

    // Enters selecting before a picker is shown; false, changing nothing, when canSelect would not
    // allow it.
    bool markSelecting();
    // The picker failed: the failure becomes selectionFailed when selecting.
    void selectionFailed();

    // Uploads `data` under the caller's new operation identifier and answers once the attempt has
    // ended, whatever its outcome (true), at once for a selection the rule refuses (true, failure
    // invalidSelection, no call), and false when it refused to start: something in flight, in the
    // background, or a state other than idle, selecting, failed and succeeded. With a completion
    // owed for the same workspace and task it retries that completion and ignores the bytes; for
    // another task it answers false. Cancelling `token` cancels the attempt.
    QCoro::Task<bool> start(std::string data, std::string fileName,
                            domain::AttachmentMimeType mimeType, std::int64_t declaredByteSize,
                            domain::WorkspaceId workspaceId, domain::TaskId taskId,
                            std::string operationId, runtime::CancellationToken token = {});
    // Sends the owed completion again under a new generation; true once that attempt has ended,
    // false when nothing is owed or something is in flight.
    QCoro::Task<bool> retryComplete(runtime::CancellationToken token = {});
    // Cancels what runs and forgets an owed completion; in idle nothing. A transfer is cancelled by
    // its operation identifier, after every earlier cancellation, and the next attempt prepares
    // only once the last cancellation has finished.
    void cancel();
    // Going to the background cancels as cancel() does; coming back only makes starting possible
    // again. Only a real change of the flag acts.
    void setInBackground(bool background);

Q_SIGNALS:
    void stateChanged();
    void failureChanged();
    void rpcNoticeHandledChanged();
    void succeededAttachmentIdChanged();
    void hasPendingCompletionChanged();

private:
    using Machine = app_logic::AttachmentUploadMachine<TaskAttachmentUploadFailure>;
    struct UploadJob;

    static QCoro::Task<void> uploadSteps(QPointer<TaskAttachmentUploadService> self, UploadJob job,
                                         std::optional<runtime::TaskHandle<void>> cancellation,
                                         std::uint64_t generation,
                                         runtime::CancellationToken token);
    static QCoro::Task<void> completionSteps(QPointer<TaskAttachmentUploadService> self,
                                             CompleteTaskAttachmentUploadRequest request,
                                             std::uint64_t generation,
                                             runtime::CancellationToken token);
    static QCoro::Task<bool> runInFlight(QPointer<TaskAttachmentUploadService> self,
                                         runtime::TaskHandle<void> task, std::uint64_t generation,
                                         runtime::CancellationToken token);
    // Throws runtime::CancellationError unless the service still exists, `token` is not cancelled
    // and the machine is active at `generation`.
    static void requireCurrent(const QPointer<TaskAttachmentUploadService>& self,
                               std::uint64_t generation, const runtime::CancellationToken& token);

    void finishInFlight(const runtime::TaskHandle<void>& task, std::uint64_t generation,
                        const std::exception_ptr& failure);
    void recordFailure(const std::exception_ptr& error, std::uint64_t generation);
    void carryOutCancel(const app_logic::AttachmentUploadCommand& command);
    void publish();

    TaskAttachmentRPC api_;
    TaskAttachmentUpload upload_;
    TaskAttachmentCancelUpload cancelUpload_;
    Machine machine_;
    std::optional<CompleteTaskAttachmentUploadRequest> pendingCompletion_;
    std::optional<runtime::TaskHandle<void>> inFlight_;
    std::optional<runtime::TaskHandle<void>> pendingCancellation_;

    app_logic::AttachmentUploadState state_ = app_logic::AttachmentUploadState::idle;
    std::optional<TaskAttachmentUploadFailure> failure_;
    bool rpcNoticeHandled_ = false;
    std::optional<domain::AttachmentId> succeededAttachmentId_;
    bool hasPendingCompletion_ = false;
};

}  // namespace quorla::app_composition
