/*
 * Runs the picking, upload, opening and removal of a task's attachments by checking the current
 * context, handing the work to the upload service or the injected callbacks, and turning outcomes
 * into notices, prompts and events. A file goes from upload() to selected(); a photo passes
 * through importPhoto() in between. Both paths store selectedContext_ when the selection is
 * marked, and selected() compares it with the current context. Upload, open and delete have a
 * generation counter each, raised when work is abandoned, so a coroutine that resumes later sees
 * another number and leaves the state alone.
 */
#include "AppComposition/Attachments/TaskAttachmentStore.h"

#include <utility>
#include <variant>

#include <QPointer>
#include <QUuid>

#include "AppComposition/Attachments/AttachmentCancellation.h"
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentOperationEvent.h"
#include "AppComposition/Attachments/TaskAttachmentUploadReaction.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Attachments/TaskAttachmentFileSizeLogic.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "Files/AttachmentFileImportError.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AttachmentSelectionSource;
using app_logic::AttachmentUploadState;
using app_logic::ProductAttachmentAction;
using app_logic::ProductFlowResult;

constexpr std::string_view kSelectionFailedKey = "attachmentSelectionFailedMessage";
constexpr std::string_view kUnsupportedFormatKey = "attachmentUnsupportedFormatMessage";

// Rethrows to read the type, as an exception_ptr cannot be inspected otherwise; `error` must
// therefore hold an exception.
bool isUnsupportedImport(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (files::AttachmentFileImportError failure) {
        return failure == files::AttachmentFileImportError::unsupportedMime;
    } catch (...) {
        return false;
    }
}

// The notice key of an open failure; none for a cancellation or an error whose notice the
// server-call layer already offered.
std::optional<std::string_view> openNoticeKeyOf(const std::exception_ptr& error) {
    if (app_logic::RPCErrorPresentation::isHandled(error)) {
        return std::nullopt;
    }
    // Only a TaskAttachmentOpenFailure chooses its own key and may choose none; anything else gets
    // the general message.
    try {
        std::rethrow_exception(error);
    } catch (TaskAttachmentOpenFailure failure) {
        return noticeKey(failure);
    } catch (...) {
        return "attachmentOpenFailedMessage";
    }
}

QString idText(const std::optional<std::string>& id) {
    return id ? QString::fromStdString(*id) : QString();
}

}  // namespace

// Only `analytics` may be empty. The service and the callbacks are used without a check, and
// calling an empty std::function throws.
TaskAttachmentStore::TaskAttachmentStore(Parts parts, QObject* parent)
    : QObject(parent),
      uploadService_(std::move(parts.uploadService)),
      context_(std::move(parts.context)),
      openFile_(std::move(parts.openFile)),
      cancelViewer_(std::move(parts.cancelViewer)),
      remove_(std::move(parts.remove)),
      notice_(std::move(parts.notice)),
      limitPrompt_(std::move(parts.limitPrompt)),
      analytics_(std::move(parts.analytics)) {}

TaskAttachmentStore::~TaskAttachmentStore() = default;

void TaskAttachmentStore::setSelectionRequested(bool requested) {
    runtime::assignIfChanged(selectionRequested_, requested,
                             [this] { Q_EMIT selectionRequestedChanged(); });
}

QString TaskAttachmentStore::selectionSourceRawValue() const {
    return selectionSource_ == AttachmentSelectionSource::photoLibrary
               ? QStringLiteral("photoLibrary")
               : QStringLiteral("files");
}

QString TaskAttachmentStore::openingIdText() const {
    return idText(openingId_);
}

QString TaskAttachmentStore::deletingIdText() const {
    return idText(deletingId_);
}

QString TaskAttachmentStore::deleteFailedIdText() const {
    return idText(deleteFailedId_);
}

QCoro::Task<void> TaskAttachmentStore::upload(AttachmentSelectionSource source) {
    if (background_) {
        co_return;
    }
    const auto context = context_();
    if (!context || context->isListLocked) {
        co_return;
    }
    // An upload whose completion is still owed comes before a new selection, so this branch
    // returns without requesting a picker, whatever the retry brings.
    if (uploadService_->hasPendingCompletion()) {
        const auto captured = selectedContext_;
        if (!isSameContext(captured, context_())) {
            co_return;
        }
        // Read before the await: if cancelUpload() raises it from 3 to 4 meanwhile, the comparison
        // below fails and the outcome goes unreported.
        const std::uint64_t generation = uploadGeneration_;
        QPointer<TaskAttachmentStore> self(this);
        auto retrying = uploadService_->retryComplete();
        (void)co_await std::move(retrying);
        // `self` is tested first because the store may be gone by now; only then may its members
        // be read. An idle service has no outcome to report.
        if (self && self->uploadGeneration_ == generation &&
            isSameContext(captured, self->context_()) &&
            self->uploadService_->state() != AttachmentUploadState::idle) {
            // The kind is not passed on a retry, so a success event carries none; for a failure,
            // reportUploadOutcome() also hands over the remembered selectedMimeType_.
            self->reportUploadOutcome(std::nullopt);
        }
        co_return;
    }
    // With a limit of 5, a task holding four attachments passes and one holding five stops here. A
    // limit at or above the constant is not enforced at this point.
    if (context->attachmentCountLimit < kTaskAttachmentCountLimit &&
        static_cast<std::int64_t>(context->task.attachments.size()) >=
            context->attachmentCountLimit) {
        co_return;
    }
    // A file selection is marked now, together with its context. For a photo the service is only
    // asked, so a dismissed photo picker leaves no marked selection to undo.
    if (source == AttachmentSelectionSource::files) {
        if (!uploadService_->markSelecting()) {
            co_return;
        }
        selectedContext_ = context;
    } else if (!uploadService_->canSelect()) {
        co_return;
    }
    // The source is set before the request, so a host reacting to the request signal already reads
    // the right picker.
    runtime::assignIfChanged(selectionSource_, source, [this] { Q_EMIT selectionSourceChanged(); });
    setSelectionRequested(true);
}

void TaskAttachmentStore::photoPickerDismissed() {
    // The closing photo picker must not withdraw a request that now belongs to the file picker.
    if (selectionSource_ == AttachmentSelectionSource::photoLibrary) {
        setSelectionRequested(false);
    }
}

QCoro::Task<void> TaskAttachmentStore::importPhoto(PhotoLoader loader) {
    setSelectionRequested(false);
    if (background_) {
        co_return;
    }
    // Read anew, since the task or its lock may have changed while the picker was open.
    // markSelecting() comes last in the condition, so a missing context or locked list leaves the
    // service unmarked.
    const auto context = context_();
    if (!context || context->isListLocked || !uploadService_->markSelecting()) {
        co_return;
    }
    selectedContext_ = context;
    QPointer<TaskAttachmentStore> self(this);
    auto loading = loader(context->compressAttachmentImages);
    std::optional<PickedPhoto> photo;
    // The exception is kept rather than handled in the catch block, so that the check of `self`
    // comes before any use of the store on both paths.
    std::exception_ptr failure;
    try {
        photo = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        self->endSelection(
            isUnsupportedImport(failure) ? kUnsupportedFormatKey : kSelectionFailedKey, false);
        co_return;
    }
    // The loader delivers the MIME type as text; one that maps to no kind is treated like an
    // unsupported import.
    const auto kind = attachmentKind(photo->mimeType);
    if (!kind) {
        self->endSelection(kUnsupportedFormatKey, false);
        co_return;
    }
    auto selecting =
        self->selected(std::move(photo->bytes), std::move(photo->fileName), *kind, photo->byteSize);
    co_await std::move(selecting);
}

QCoro::Task<void> TaskAttachmentStore::selected(std::string data, std::string fileName,
                                                domain::AttachmentMimeType kind,
                                                std::int64_t byteSize,
                                                runtime::CancellationToken token) {
    setSelectionRequested(false);
    if (background_) {
        co_return;
    }
    // A copy, because cancelUpload() resets selectedContext_ while the upload below is awaited,
    // and the outcome must still be compared with the task the file was picked for.
    const auto captured = selectedContext_;
    if (!isSameContext(captured, context_()) || token.isCancelled()) {
        co_return;
    }
    const auto context = context_();
    if (!context) {
        co_return;
    }
    // The list can become locked after the picker opened. The service was already marked as
    // selecting, so it is cancelled along with dropping the selection.
    if (context->isListLocked) {
        uploadService_->cancel();
        selectedContext_.reset();
        co_return;
    }
    // Remembered beyond this call, since a later retry in upload() has no kind of its own.
    selectedMimeType_ = kind;
    if (byteSize > 0) {
        const auto decision = app_logic::TaskAttachmentFileSizeLogic::decision(
            byteSize, kind, context->workspaceLimits);
        // AtMaximum is the only decision that stops the file here. It gets a limit prompt instead
        // of a notice and counts as a failed upload, although start() was never called.
        if (const auto* atMaximum =
                std::get_if<app_logic::TaskAttachmentFileSizeDecision::AtMaximum>(
                    &decision.value)) {
            limitPrompt_(TaskAttachmentLimitPrompt{
                TaskAttachmentLimitPrompt::FileTooLarge{.limit = atMaximum->limit}});
            uploadService_->cancel();
            selectedContext_.reset();
            report(ProductAttachmentAction::upload, kind, ProductFlowResult::failed);
            co_return;
        }
    }
    const std::uint64_t generation = uploadGeneration_;
    const auto operationId =
        QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
    QPointer<TaskAttachmentStore> self(this);
    // The target comes from the captured context, not the current one, so the file goes to the
    // task it was picked for.
    auto starting =
        uploadService_->start(std::move(data), std::move(fileName), kind, byteSize,
                              captured->task.workspaceId, captured->task.id, operationId);
    (void)co_await std::move(starting);
    // Same test as after a retry: store alive, no cancel since, same task, and a service that is
    // not idle.
    if (self && self->uploadGeneration_ == generation &&
        isSameContext(captured, self->context_()) &&
        self->uploadService_->state() != AttachmentUploadState::idle) {
        self->reportUploadOutcome(kind);
    }
}

void TaskAttachmentStore::selectionFailed(const std::exception_ptr& error) {
    endSelection(isUnsupportedImport(error) ? kUnsupportedFormatKey : kSelectionFailedKey, false);
}

// The key passed here goes unused when `cancelled` is true.
void TaskAttachmentStore::selectionFailed(bool cancelled) {
    endSelection(kSelectionFailedKey, cancelled);
}

// Common end of a selection that gave no file. The service hears either cancel() or
// selectionFailed(), never both, and only the latter comes with a notice.
void TaskAttachmentStore::endSelection(std::string_view noticeKey, bool cancelled) {
    setSelectionRequested(false);
    selectedContext_.reset();
    if (cancelled) {
        uploadService_->cancel();
        return;
    }
    uploadService_->selectionFailed();
    notice_(std::string(noticeKey), true);
}

void TaskAttachmentStore::cancelUpload() {
    // Raised before the service is cancelled, so an upload coroutine that resumes because of the
    // cancel already finds a different number.
    ++uploadGeneration_;
    setSelectionRequested(false);
    selectedContext_.reset();
    selectedMimeType_.reset();
    uploadService_->cancel();
}

// Callers rule out the idle state first, as every state other than succeeded is handled as a
// failure here.
void TaskAttachmentStore::reportUploadOutcome(std::optional<domain::AttachmentMimeType> kind) {
    if (uploadService_->state() == AttachmentUploadState::succeeded) {
        report(ProductAttachmentAction::upload, kind, ProductFlowResult::succeeded);
        return;
    }
    const auto reaction =
        uploadFailureReaction(uploadService_->failure(), uploadService_->rpcNoticeHandled(), kind,
                              selectedMimeType_, context_());
    // Prompt and notice are independent: a reaction may bring either, both or neither, and the
    // failed event is reported in each case.
    if (reaction.prompt) {
        limitPrompt_(*reaction.prompt);
    }
    if (reaction.noticeKey) {
        notice_(std::string(*reaction.noticeKey), true);
    }
    report(ProductAttachmentAction::upload, reaction.eventKind, ProductFlowResult::failed);
}

QCoro::Task<void> TaskAttachmentStore::open(std::string attachmentId) {
    if (background_ || openingId_) {
        co_return;
    }
    const auto context = context_();
    if (!context) {
        co_return;
    }
    const auto* found = findAttachment(*context, attachmentId);
    if (!found) {
        co_return;
    }
    const auto attachment = *found;
    // Ends whatever an earlier open left running in the viewer. The generation is read afterwards,
    // so a change made during this call does not count against the new open.
    cancelViewer_();
    const std::uint64_t generation = viewGeneration_;
    setOpeningId(attachmentId);
    // A local copy keeps the callable alive in this coroutine's frame if the store is destroyed
    // during the await; a coroutine lambda reads its captures from that object.
    const auto openFile = openFile_;
    QPointer<TaskAttachmentStore> self(this);
    // The token is a default one; abandoning an open goes through cancelViewer_ instead.
    auto opening = openFile(*context, attachment, {});
    std::exception_ptr failure;
    try {
        co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    // openingId_ is left alone here: whoever raised the generation has cleared it, and it may
    // already name a newer open.
    if (!self || self->viewGeneration_ != generation) {
        co_return;
    }
    const auto kind = attachmentKind(attachment.mimeType.value);
    // When another task is shown by now, notice and event are dropped, but the opening id is still
    // cleared below. A cancellation likewise reports nothing.
    if (isSameContext(context, self->context_())) {
        if (!failure) {
            self->report(ProductAttachmentAction::view, kind, ProductFlowResult::succeeded);
        } else if (!isCancellation(failure)) {
            // An error without a key shows no notice here yet still counts as a failed view.
            if (const auto key = openNoticeKeyOf(failure)) {
                self->notice_(std::string(*key), true);
            }
            self->report(ProductAttachmentAction::view, kind, ProductFlowResult::failed);
        }
    }
    self->setOpeningId(std::nullopt);
}

void TaskAttachmentStore::cancelOpen() {
    // Raised ahead of cancelViewer_(), so an open that resumes because of it is already outdated.
    ++viewGeneration_;
    setOpeningId(std::nullopt);
    cancelViewer_();
}

QCoro::Task<void> TaskAttachmentStore::delete_(std::string attachmentId) {
    if (background_ || deletingId_) {
        co_return;
    }
    const auto context = context_();
    if (!context || context->isListLocked) {
        co_return;
    }
    const auto* found = findAttachment(*context, attachmentId);
    if (!found) {
        co_return;
    }
    const auto attachment = *found;
    const std::uint64_t generation = deleteGeneration_;
    setDeletingId(attachmentId);
    // Forgets the previous failure of any attachment, so only the latest removal can be offered
    // for a retry.
    setDeleteFailedId(std::nullopt);
    const auto remove = remove_;
    QPointer<TaskAttachmentStore> self(this);
    auto removing = remove(attachment.id);
    // Stays false when the await throws, which makes an exception and a refused removal take the
    // same failure path.
    bool removed = false;
    try {
        removed = co_await std::move(removing);
    } catch (...) {
        // A removal that could not even be tried did not remove anything.
    }
    // Only the result is dropped; the removal itself may have gone through. The ids were reset by
    // abandonRunningWork() and may belong to a newer removal.
    if (!self || self->deleteGeneration_ != generation) {
        co_return;
    }
    if (isSameContext(context, self->context_())) {
        if (removed) {
            self->setDeleteFailedId(std::nullopt);
        } else {
            self->setDeleteFailedId(attachmentId);
            self->notice_("attachmentDeleteFailedMessage", true);
        }
        self->report(ProductAttachmentAction::delete_, attachmentKind(attachment.mimeType.value),
                     removed ? ProductFlowResult::succeeded : ProductFlowResult::failed);
    }
    self->setDeletingId(std::nullopt);
}

QCoro::Task<void> TaskAttachmentStore::retryDelete(std::string attachmentId) {
    // An empty optional differs from every string, so nothing is retried without a remembered
    // failure. delete_() repeats its own checks and clears the failure only after passing them, so
    // a locked list keeps it for a later try.
    if (deleteFailedId_ != attachmentId) {
        co_return;
    }
    auto deleting = delete_(std::move(attachmentId));
    co_await std::move(deleting);
}

void TaskAttachmentStore::dismissDeleteFailure() {
    setDeleteFailedId(std::nullopt);
}

void TaskAttachmentStore::setBackground(bool background) {
    // Set before the work is abandoned, so an operation started from one of the signals emitted
    // there is refused. Coming back to the foreground restarts nothing in this store.
    background_ = background;
    uploadService_->setInBackground(background);
    if (background) {
        abandonRunningWork();
    }
}

void TaskAttachmentStore::cancelPresentation() {
    abandonRunningWork();
}

// Raises all three generations, the upload's inside cancelUpload(). Upload and viewer are told to
// stop, while a removal has no cancel callback and merely loses its result.
void TaskAttachmentStore::abandonRunningWork() {
    ++deleteGeneration_;
    cancelUpload();
    ++viewGeneration_;
    setOpeningId(std::nullopt);
    cancelViewer_();
    setDeletingId(std::nullopt);
    setDeleteFailedId(std::nullopt);
}

void TaskAttachmentStore::report(ProductAttachmentAction action,
                                 std::optional<domain::AttachmentMimeType> kind,
                                 ProductFlowResult result) {
    if (analytics_) {
        analytics_->report(attachmentOperationEvent(action, kind, result));
    }
}

void TaskAttachmentStore::setOpeningId(std::optional<std::string> id) {
    runtime::assignIfChanged(openingId_, std::move(id), [this] { Q_EMIT openingIdChanged(); });
}

void TaskAttachmentStore::setDeletingId(std::optional<std::string> id) {
    runtime::assignIfChanged(deletingId_, std::move(id), [this] { Q_EMIT deletingIdChanged(); });
}

void TaskAttachmentStore::setDeleteFailedId(std::optional<std::string> id) {
    runtime::assignIfChanged(deleteFailedId_, std::move(id),
                             [this] { Q_EMIT deleteFailedIdChanged(); });
}

}  // namespace quorla::app_composition
