/*
 * Runs an upload as one spawned task and keeps a state machine, the owed completion request and
 * the task handles in step with it. start and retryComplete get a command from the machine,
 * publish, and spawn uploadSteps or completionSteps. runInFlight waits for that task and hands its
 * ending to finishInFlight, which clears up or lets recordFailure classify the error. The
 * generation in the command ties these parts together: a result whose generation the machine has
 * left is dropped. Steps publish after changing the machine, because the getters and recordFailure
 * read the published copies.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "AppComposition/Attachments/AttachmentCancellation.h"
#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppLogic/Attachments/AttachmentUploadLogic.h"
#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/RawValue.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPCContract/Reasons/AttachmentUploadRejection.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AttachmentUploadCommand;
using app_logic::AttachmentUploadState;
using Failure = TaskAttachmentUploadFailure;
using APIError = TaskAttachmentUploadAPIError;

constexpr double kUploadTimeoutSeconds = 60;
// The selection rule wants a reference to the picked file; the bytes are in memory.
constexpr std::string_view kInMemoryReference = "memory";

// Rethrowing is how the stored exception's type is examined. The pointer must not be null, which
// finishInFlight ensures by testing it first; an error of another type counts as not yet offered.
bool uploadNoticeHandled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::RPCNoticeHandledError& handled) {
        return handled.rpcNoticeHandled();
    } catch (...) {
        return false;
    }
}

APIError uploadAPIErrorOf(const std::exception_ptr& error) {
    using Status = app_logic::RPCStatusCode;
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::ClientMetadataError&) {
        return APIError::configuration;
    } catch (const rpc::NetworkError&) {
        return APIError::network;
    } catch (const app_logic::RPCFailure& failure) {
        if (std::holds_alternative<app_logic::RPCFailure::Offline>(failure.reason())) {
            return APIError::network;
        }
        // Only these three statuses count as a passing outage. ServiceUnavailable with another
        // status, like the remaining reasons, leaves the block and becomes unexpected.
        if (const auto* unavailable =
                std::get_if<app_logic::RPCFailure::ServiceUnavailable>(&failure.reason())) {
            const auto status = unavailable->statusCode;
            if (status == Status::deadlineExceeded || status == Status::aborted ||
                status == Status::unavailable) {
                return APIError::unavailable;
            }
        }
        return APIError::unexpected;
    } catch (...) {
        return APIError::unexpected;
    }
}

// The flag tells the machine whether the completion request stays owed after the failure. It
// defaults to false, so a return that leaves it out gives the completion up; only the completing
// step sets it.
struct ClassifiedUploadFailure {
    Failure failure;
    bool keepsCompletion = false;
};

// The first matching row of the failure table, for the step (`state`) that failed.
ClassifiedUploadFailure classifyUploadFailure(const std::exception_ptr& error,
                                              AttachmentUploadState state) {
    // The caught errors are copied out of their handlers, so that the error's type and the failed
    // step can be weighed together below. An error of another type leaves all three unset.
    std::optional<TaskAttachmentRPCError> rpcError;
    std::optional<TaskAttachmentUploadHTTPError> httpError;
    bool networkError = false;
    try {
        std::rethrow_exception(error);
    } catch (const TaskAttachmentRPCError& thrown) {
        rpcError = thrown;
    } catch (const TaskAttachmentUploadHTTPError& thrown) {
        httpError = thrown;
    } catch (const rpc::NetworkError&) {
        networkError = true;
    } catch (...) {
    }
    // The two limit refusals come before the switch, so they read the same whichever step met
    // them. Met while completing, they also drop the owed completion, since the flag stays false.
    if (rpcError) {
        if (const auto* storage =
                std::get_if<TaskAttachmentRPCError::WorkspaceStorageLimitExceeded>(
                    &rpcError->value())) {
            return {{Failure::WorkspaceStorageLimitExceeded{.usedBytes = storage->usedBytes,
                                                            .limitBytes = storage->limitBytes}}};
        }
        if (const auto* size =
                std::get_if<TaskAttachmentRPCError::FileSizeLimitExceeded>(&rpcError->value())) {
            return {{Failure::FileSizeLimitExceeded{.declaredBytes = size->declaredBytes,
                                                    .limitBytes = size->limitBytes}}};
        }
    }
    switch (state) {
        case AttachmentUploadState::completing: {
            if (rpcError) {
                if (const auto* rejected =
                        std::get_if<TaskAttachmentRPCError::CompleteRejected>(&rpcError->value())) {
                    return {{Failure::CompleteRejected{.reason = rejected->reason}},
                            rpc_contract::canRetryComplete(rejected->reason)};
                }
            }
            // Errors other than a refusal keep the completion for another attempt, unexpected ones
            // included; a configuration error does not. A lost connection here gives
            // CompleteFailed with network and true.
            const auto apiError = uploadAPIErrorOf(error);
            return {{Failure::CompleteFailed{.apiError = apiError}},
                    apiError != APIError::configuration};
        }
        // An HTTP error passes through with its status, so http(503) stays http(503). A bare
        // NetworkError becomes network, and whatever else was thrown becomes unexpected.
        case AttachmentUploadState::uploading:
            if (httpError) {
                return {{Failure::UploadFailed{.error = *httpError}}};
            }
            return {{Failure::UploadFailed{
                .error = networkError ? TaskAttachmentUploadHTTPError::network()
                                      : TaskAttachmentUploadHTTPError::unexpected()}}};
        case AttachmentUploadState::preparing:
            if (rpcError) {
                if (const auto* rejected =
                        std::get_if<TaskAttachmentRPCError::PrepareRejected>(&rpcError->value())) {
                    return {{Failure::PrepareRejected{.reason = rejected->reason}}};
                }
            }
            return {{Failure::PrepareFailed{.apiError = uploadAPIErrorOf(error)}}};
        default:
            return {{Failure::PrepareFailed{.apiError = APIError::unexpected}}};
    }
}

// Never fails: a cancellation that goes wrong must not hold up the next upload, which waits for it.
QCoro::Task<void> cancelTransferAfter(std::optional<runtime::TaskHandle<void>> previous,
                                      TaskAttachmentCancelUpload cancelUpload,
                                      std::string operationId) {
    // The earlier handle comes from this same function, which swallows a failed cancel call, so
    // the wait stands outside the try block.
    if (previous) {
        auto waiting = previous->value();
        co_await std::move(waiting);
    }
    try {
        auto cancelling = cancelUpload(std::move(operationId));
        co_await std::move(cancelling);
    } catch (...) {
    }
}

}  // namespace

// Holds the inputs of one attempt by value, because the task goes on after start has given up its
// arguments. The bytes are moved into the transfer, while the identifiers, name, type and declared
// size are still needed for the completion.
struct TaskAttachmentUploadService::UploadJob {
    std::string data;
    std::string fileName;
    domain::AttachmentMimeType mimeType;
    std::int64_t declaredByteSize;
    domain::WorkspaceId workspaceId;
    domain::TaskId taskId;
    std::string operationId;
};

TaskAttachmentUploadService::TaskAttachmentUploadService(TaskAttachmentRPC api,
                                                         TaskAttachmentUpload upload,
                                                         TaskAttachmentCancelUpload cancelUpload,
                                                         QObject* parent)
    : QObject(parent),
      api_(std::move(api)),
      upload_(std::move(upload)),
      cancelUpload_(std::move(cancelUpload)) {}

QString TaskAttachmentUploadService::stateRawValue() const {
    return QString::fromUtf8(domain::toRawValue(state_));
}

QString TaskAttachmentUploadService::succeededAttachmentIdText() const {
    return succeededAttachmentId_ ? QString::fromStdString(succeededAttachmentId_->value)
                                  : QString();
}

bool TaskAttachmentUploadService::canSelect() const {
    return !inFlight_ && !machine_.hasPendingCompletion() &&
           app_logic::AttachmentUploadLogic::canStart(machine_.state(), machine_.active());
}

bool TaskAttachmentUploadService::markSelecting() {
    // The handle is tested first, so that the machine does not enter selecting while a task is in
    // flight.
    if (inFlight_ || !machine_.select()) {
        return false;
    }
    // The flag is settled before publish, so a stateChanged handler already reads the value that
    // goes with the new state.
    runtime::assignIfChanged(rpcNoticeHandled_, false,
                             [this] { Q_EMIT rpcNoticeHandledChanged(); });
    publish();
    return true;
}

void TaskAttachmentUploadService::selectionFailed() {
    runtime::assignIfChanged(rpcNoticeHandled_, false,
                             [this] { Q_EMIT rpcNoticeHandledChanged(); });
    machine_.selectionFailed(Failure{Failure::SelectionFailed{}});
    publish();
}

QCoro::Task<bool> TaskAttachmentUploadService::start(std::string data, std::string fileName,
                                                     domain::AttachmentMimeType mimeType,
                                                     std::int64_t declaredByteSize,
                                                     domain::WorkspaceId workspaceId,
                                                     domain::TaskId taskId, std::string operationId,
                                                     runtime::CancellationToken token) {
    // The machine's active flag is tested on its own, which is why canStart is asked with true.
    // Selecting is accepted separately, as markSelecting has normally entered it before the file
    // arrives.
    if (inFlight_ || !machine_.active() ||
        !(state_ == AttachmentUploadState::selecting ||
          app_logic::AttachmentUploadLogic::canStart(state_, true))) {
        co_return false;
    }
    // An owed completion means that an earlier attempt's bytes are already stored, so it has to be
    // settled before new bytes are taken. This comes ahead of the selection check, so the new file
    // is not even validated.
    if (pendingCompletion_) {
        if (pendingCompletion_->workspaceId != workspaceId ||
            pendingCompletion_->taskId != taskId) {
            co_return false;
        }
        auto retrying = retryComplete(std::move(token));
        co_return co_await std::move(retrying);
    }
    const std::string mimeText(domain::toRawValue(mimeType));
    if (!app_logic::AttachmentUploadLogic::validSelection(kInMemoryReference, declaredByteSize,
                                                          fileName, mimeText)) {
        // The refusal is recorded as a failure and counts as an ended attempt, hence true; no
        // generation is taken and no task is spawned.
        machine_.invalidSelection(Failure{Failure::InvalidSelection{}});
        publish();
        co_return true;
    }
    const auto command = machine_.start(workspaceId, taskId, operationId);
    const auto* prepare =
        command ? std::get_if<AttachmentUploadCommand::Prepare>(&command->value) : nullptr;
    if (!prepare) {
        co_return false;
    }
    // Later checks compare this number with the machine's, so it is taken from the command and not
    // read again after a wait.
    const std::uint64_t generation = prepare->generation;
    publish();

    QPointer<TaskAttachmentUploadService> self(this);
    // The last cancellation's handle is captured here, and uploadSteps waits for it before
    // preparing. uploadSteps takes its arguments by value, so its coroutine frame owns them and
    // does not depend on the lambda; mutable lets the captures be moved out.
    auto task = runtime::spawn([self, generation, cancellation = pendingCancellation_,
                                job = UploadJob{.data = std::move(data),
                                                .fileName = std::move(fileName),
                                                .mimeType = mimeType,
                                                .declaredByteSize = declaredByteSize,
                                                .workspaceId = std::move(workspaceId),
                                                .taskId = std::move(taskId),
                                                .operationId = std::move(operationId)}](
                                   runtime::CancellationToken inner) mutable {
        return uploadSteps(self, std::move(job), std::move(cancellation), generation,
                           std::move(inner));
    });
    auto running = runInFlight(self, std::move(task), generation, std::move(token));
    co_return co_await std::move(running);
}

QCoro::Task<bool> TaskAttachmentUploadService::retryComplete(runtime::CancellationToken token) {
    if (inFlight_ || !pendingCompletion_) {
        co_return false;
    }
    // The machine issues the Complete command under a new generation, so a late result of the
    // failed attempt cannot be taken for this one.
    const auto command = machine_.retryComplete();
    const auto* complete =
        command ? std::get_if<AttachmentUploadCommand::Complete>(&command->value) : nullptr;
    if (!complete) {
        co_return false;
    }
    const std::uint64_t generation = complete->generation;
    publish();

    QPointer<TaskAttachmentUploadService> self(this);
    // The task works on a copy because cancel can clear the member while the call runs. The member
    // itself stays set, so a further passing failure leaves it ready for the next retry.
    auto task = runtime::spawn(
        [self, generation, request = *pendingCompletion_](runtime::CancellationToken inner) {
            return completionSteps(self, request, generation, std::move(inner));
        });
    auto running = runInFlight(self, std::move(task), generation, std::move(token));
    co_return co_await std::move(running);
}

// The machine moves on before carryOutCancel stops the task, so that task's late ending is no
// longer current. Without a command there is nothing to stop.
void TaskAttachmentUploadService::cancel() {
    if (const auto command = machine_.cancel()) {
        carryOutCancel(*command);
    }
}

void TaskAttachmentUploadService::setInBackground(bool background) {
    if (const auto command = machine_.setInBackground(background)) {
        carryOutCancel(*command);
    }
}

// The existence test comes first because the last one dereferences the service. The steps call
// this after a wait, before they touch the service again, since it may have been destroyed or
// moved on meanwhile. The exception reaches finishInFlight, which treats it as a cancellation, not
// a failure.
void TaskAttachmentUploadService::requireCurrent(const QPointer<TaskAttachmentUploadService>& self,
                                                 std::uint64_t generation,
                                                 const runtime::CancellationToken& token) {
    if (!self || token.isCancelled() || !self->machine_.isCurrent(generation)) {
        throw runtime::CancellationError();
    }
}

QCoro::Task<void> TaskAttachmentUploadService::uploadSteps(
    QPointer<TaskAttachmentUploadService> self, UploadJob job,
    std::optional<runtime::TaskHandle<void>> cancellation, std::uint64_t generation,
    runtime::CancellationToken token) {
    // The previous transfer's cancellation has to finish before a new preparation is sent. The
    // check after it catches a cancel that came during this wait.
    if (cancellation) {
        auto cancelled = cancellation->value();
        co_await std::move(cancelled);
    }
    requireCurrent(self, generation, token);
    // Copies in the coroutine frame keep the callables alive across the waits, even if the service
    // is destroyed during one of them.
    const auto api = self->api_;
    const auto upload = self->upload_;
    auto preparing =
        api.prepare(job.workspaceId, job.taskId, job.operationId, job.fileName, job.mimeType,
                    job.declaredByteSize, runtime::CallContext{.cancellation = token});
    const auto prepared = co_await std::move(preparing);
    requireCurrent(self, generation, token);
    if (!self->machine_.prepared(generation)) {
        throw runtime::CancellationError();
    }
    // Publishing here matters for errors too: recordFailure classifies by the published state, so
    // from this point a failure is reported as a failed upload and no longer as a failed
    // preparation.
    self->publish();

    // The check has to stand before the bytes are moved into the transfer. With 12 bytes declared
    // and 11 in memory nothing is sent, and the attempt ends as UploadFailed with unexpected.
    if (static_cast<std::int64_t>(job.data.size()) != job.declaredByteSize) {
        throw TaskAttachmentUploadHTTPError::unexpected();
    }
    const std::string mimeText(domain::toRawValue(job.mimeType));
    // The If-None-Match value is taken as the preparation returned it. In HTTP a PUT whose
    // precondition fails is answered with 412, which would end below as http(412).
    files::AttachmentHTTPRequest request{
        .url = prepared.uploadURL,
        .method = "PUT",
        .headers = {{"Content-Type", mimeText}, {"If-None-Match", prepared.uploadIfNoneMatch}},
        .timeoutSeconds = kUploadTimeoutSeconds};
    auto putting = upload(std::move(request), std::move(job.data), job.operationId, token);
    const auto response = co_await std::move(putting);
    // Currency is tested before the status, so an attempt cancelled meanwhile ends as cancelled
    // even if the storage answered 500.
    requireCurrent(self, generation, token);
    // A 204 passes, while a 304 is thrown as http(304).
    if (response.statusCode < 200 || response.statusCode > 299) {
        throw TaskAttachmentUploadHTTPError::http(response.statusCode);
    }

    CompleteTaskAttachmentUploadRequest completion{.attachmentId = prepared.attachmentId,
                                                   .declaredByteSize = job.declaredByteSize,
                                                   .mimeType = job.mimeType,
                                                   .fileName = job.fileName,
                                                   .objectKey = prepared.objectKey,
                                                   .operationId = job.operationId,
                                                   .taskId = job.taskId,
                                                   .workspaceId = job.workspaceId};
    // The request is stored before the completion call, so that it is still there for
    // retryComplete if the call fails. From here on the bytes need not be sent again.
    self->pendingCompletion_ = completion;
    if (!self->machine_.uploaded(generation)) {
        throw runtime::CancellationError();
    }
    self->publish();
    // The completion runs inside the same task and generation, so cancelling the attempt reaches
    // it as well.
    auto completing = completionSteps(self, std::move(completion), generation, token);
    co_await std::move(completing);
}

// Shared by the first attempt and by retryComplete, which differ only in the generation and in
// where the request comes from.
QCoro::Task<void> TaskAttachmentUploadService::completionSteps(
    QPointer<TaskAttachmentUploadService> self, CompleteTaskAttachmentUploadRequest request,
    std::uint64_t generation, runtime::CancellationToken token) {
    requireCurrent(self, generation, token);
    const auto api = self->api_;
    auto completing = api.complete(std::move(request), runtime::CallContext{.cancellation = token});
    auto attachmentId = co_await std::move(completing);
    requireCurrent(self, generation, token);
    // The request is forgotten only after the server has confirmed and the attempt is still
    // current. If the call throws, this line is not reached and recordFailure decides whether it
    // stays owed.
    self->pendingCompletion_.reset();
    self->machine_.completed(generation, std::move(attachmentId));
    self->publish();
}

// Static and holding a guarded pointer, because the service may be destroyed during the wait. It
// is dereferenced without a test only before that wait.
QCoro::Task<bool> TaskAttachmentUploadService::runInFlight(
    QPointer<TaskAttachmentUploadService> self, runtime::TaskHandle<void> task,
    std::uint64_t generation, runtime::CancellationToken token) {
    self->inFlight_ = task;
    // Links the caller's token to the spawned task, which has a token of its own. The link is
    // dropped once the task has ended, so a later cancel of the caller's token has nothing left to
    // act on.
    auto forward = token.onCancel([task] { task.cancel(); });
    std::exception_ptr failure;
    try {
        auto ending = task.value();
        co_await std::move(ending);
    } catch (...) {
        // The error is kept and not passed on: callers get true and read the outcome from the
        // state and failure.
        failure = std::current_exception();
    }
    forward.reset();
    if (self) {
        self->finishInFlight(task, generation, failure);
    }
    co_return true;
}

void TaskAttachmentUploadService::finishInFlight(const runtime::TaskHandle<void>& task,
                                                 std::uint64_t generation,
                                                 const std::exception_ptr& failure) {
    // An ending from an older generation must leave the handle alone, since inFlight_ may by then
    // belong to a newer attempt.
    const bool current = machine_.generation() == generation;
    if (!failure) {
        if (current) {
            inFlight_.reset();
        }
        return;
    }
    if (!current) {
        return;
    }
    // Either sign is enough: the handle was cancelled, or a step threw a cancellation, as
    // requireCurrent does.
    if (task.isCancelled() || isCancellation(failure)) {
        // The caller's cancellation: the transfer ends with its task, so nothing is sent to the
        // transfer layer.
        (void)machine_.cancel();
        // The owed request goes too, so a caller who cancels a retry cannot repeat it. Both fields
        // are cleared before publish, so its handlers find the service free.
        pendingCompletion_.reset();
        inFlight_.reset();
        publish();
        return;
    }
    recordFailure(failure, generation);
    // recordFailure emits signals, and a handler may cancel and start a new attempt. The
    // generation is therefore compared again, so that the new attempt's handle is not cleared.
    if (machine_.generation() == generation) {
        inFlight_.reset();
    }
}

void TaskAttachmentUploadService::recordFailure(const std::exception_ptr& error,
                                                std::uint64_t generation) {
    runtime::assignIfChanged(rpcNoticeHandled_, uploadNoticeHandled(error),
                             [this] { Q_EMIT rpcNoticeHandledChanged(); });
    // Must come before publish: state_ still names the step that failed, and publishing replaces
    // it.
    auto classified = classifyUploadFailure(error, state_);
    machine_.failed(generation, std::move(classified.failure), classified.keepsCompletion);
    // The machine decides what stays owed and the stored request follows. A network error while
    // completing keeps it; a failed preparation leaves none.
    if (!machine_.hasPendingCompletion()) {
        pendingCompletion_.reset();
    }
    publish();
}

void TaskAttachmentUploadService::carryOutCancel(const AttachmentUploadCommand& command) {
    if (inFlight_) {
        inFlight_->cancel();
        // Letting go of the handle at once frees the service for the next start, without waiting
        // for the cancelled task to unwind.
        inFlight_.reset();
    }
    pendingCompletion_.reset();
    publish();
    const auto* cancel = std::get_if<AttachmentUploadCommand::Cancel>(&command.value);
    // Without an operation identifier there is no transfer to name, so stopping the task was
    // enough.
    if (!cancel || !cancel->operationId) {
        return;
    }
    // Each cancellation waits for the one before, so they reach the transfer layer in order.
    pendingCancellation_ =
        runtime::spawn([previous = pendingCancellation_, cancelUpload = cancelUpload_,
                        operationId = *cancel->operationId]() -> QCoro::Task<void> {
            // The captures are copied into the coroutine's own parameters, so it does not depend
            // on the lambda or on the service while it waits.
            return cancelTransferAfter(previous, cancelUpload, operationId);
        });
}

// Each field is assigned and signalled before the next one is touched, so a directly connected
// stateChanged handler still reads the previous failure and attachment identifier.
void TaskAttachmentUploadService::publish() {
    runtime::assignIfChanged(state_, machine_.state(), [this] { Q_EMIT stateChanged(); });
    runtime::assignIfChanged(failure_, machine_.failure(), [this] { Q_EMIT failureChanged(); });
    runtime::assignIfChanged(succeededAttachmentId_, machine_.succeededAttachmentId(),
                             [this] { Q_EMIT succeededAttachmentIdChanged(); });
    runtime::assignIfChanged(hasPendingCompletion_, machine_.hasPendingCompletion(),
                             [this] { Q_EMIT hasPendingCompletionChanged(); });
}

}  // namespace quorla::app_composition
