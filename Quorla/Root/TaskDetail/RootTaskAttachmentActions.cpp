/*
 * Forwards the task detail's attachment actions to the stores behind the attachment services, and
 * turns the state of those stores into what the detail presents. An action looks its store up when
 * it is called and does nothing if the services or the store are absent. The presentation is a
 * snapshot built from scratch on each call, so it has to be requested again after a change. Two
 * further functions choose the text for a failed preview and for an upload that hits a limit.
 */
#include "Quorla/Root/TaskDetail/RootTaskAttachmentActions.h"

#include <memory>
#include <utility>
#include <variant>

#include "AppComposition/Attachments/TaskAttachmentLimitPrompt.h"
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"
#include "AppComposition/Attachments/TaskAttachmentStore.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/Root/TaskDetail/RootTaskAttachmentServices.h"
#include "UI/TaskDetail/TaskDetailCopy.h"

namespace quorla::app {
namespace {

constexpr std::int64_t kViewerImagePixels = 4096;

using app_composition::TaskAttachmentPreviewStore;
using app_composition::TaskAttachmentStore;

}  // namespace

RootTaskAttachmentActions::RootTaskAttachmentActions(RootTaskAttachmentServices* services,
                                                     QObject* parent)
    : TaskAttachmentActions(parent), services_(services) {}

// Finishes when the store's upload does; without services or a store it finishes at once and
// reports nothing.
QCoro::Task<void> RootTaskAttachmentActions::upload(app_logic::AttachmentSelectionSource source) {
    const QPointer<TaskAttachmentStore> store = services_ ? services_->store() : nullptr;
    if (store) {
        auto uploading = store->upload(source);
        co_await std::move(uploading);
    }
}

void RootTaskAttachmentActions::cancelUpload() {
    if (TaskAttachmentStore* store = services_ ? services_->store() : nullptr) {
        store->cancelUpload();
    }
}

QCoro::Task<void> RootTaskAttachmentActions::open(std::string attachmentID,
                                                  ui::UIPresentationAnchor* anchor) {
    if (!services_) {
        co_return;
    }
    // The anchor is captured before the store begins to open the attachment, so it is in place for
    // whatever the opening presents. The raw pointer is not used after the wait, when its object
    // may be gone.
    services_->shareAnchor()->captureFrom(anchor);
    const QPointer<TaskAttachmentStore> store = services_->store();
    if (store) {
        auto opening = store->open(std::move(attachmentID));
        co_await std::move(opening);
    }
}

void RootTaskAttachmentActions::cancelOpen() {
    if (TaskAttachmentStore* store = services_ ? services_->store() : nullptr) {
        store->cancelOpen();
    }
}

QCoro::Task<void> RootTaskAttachmentActions::delete_(std::string attachmentID) {
    const QPointer<TaskAttachmentStore> store = services_ ? services_->store() : nullptr;
    if (store) {
        auto deleting = store->delete_(std::move(attachmentID));
        co_await std::move(deleting);
    }
}

QCoro::Task<void> RootTaskAttachmentActions::retryDelete(std::string attachmentID) {
    const QPointer<TaskAttachmentStore> store = services_ ? services_->store() : nullptr;
    if (store) {
        auto retrying = store->retryDelete(std::move(attachmentID));
        co_await std::move(retrying);
    }
}

void RootTaskAttachmentActions::dismissDeleteFailure() {
    if (TaskAttachmentStore* store = services_ ? services_->store() : nullptr) {
        store->dismissDeleteFailure();
    }
}

// Goes to the preview store rather than the attachment store, so a retry works even when there is
// no attachment store.
void RootTaskAttachmentActions::retryPreview(std::string attachmentID) {
    if (TaskAttachmentPreviewStore* previews = services_ ? services_->previews() : nullptr) {
        previews->retry(attachmentID);
    }
}

// An empty image stands for both a missing preview store and a load that produced nothing. A
// loaded image is moved into a shared constant object, so its holders share one copy of the
// pixels.
QCoro::Task<ui::SharedImage> RootTaskAttachmentActions::viewerImage(std::string attachmentID) {
    const QPointer<TaskAttachmentPreviewStore> previews =
        services_ ? services_->previews() : nullptr;
    if (!previews) {
        co_return ui::SharedImage();
    }
    auto loading = previews->viewerImage(std::move(attachmentID), kViewerImagePixels);
    std::optional<QImage> image = co_await std::move(loading);
    co_return image ? ui::SharedImage(std::make_shared<const QImage>(std::move(*image)))
                    : ui::SharedImage();
}

ui::TaskAttachmentPresentation rootTaskAttachmentPresentation(
    const RootTaskAttachmentServices& services) {
    using app_logic::AttachmentUploadState;
    ui::TaskAttachmentPresentation presentation;
    const TaskAttachmentStore* store = services.store();
    const TaskAttachmentPreviewStore* previews = services.previews();
    // Guards the later read of the lock flag: `uploadDisabled` tests this first, so an absent
    // context is never dereferenced.
    const bool hasContext = services.context().has_value();
    if (store != nullptr) {
        const app_composition::TaskAttachmentUploadService& uploads = store->uploadService();
        const AttachmentUploadState state = uploads.state();
        // A picker on the desktop is a window of its own beside the detail: while the person
        // still chooses, nothing uploads, so the detail says nothing of an upload yet (and offers
        // no second picker).
        presentation.uploading = state == AttachmentUploadState::preparing ||
                                 state == AttachmentUploadState::uploading ||
                                 state == AttachmentUploadState::completing;
        // An upload waiting for its completion can be cancelled even though nothing is running: in
        // a state outside the three above, `uploading` is false and this is still true.
        presentation.canCancelUpload = presentation.uploading || uploads.hasPendingCompletion();
        presentation.openingID = store->openingId();
        presentation.canCancelOpen = store->openingId().has_value();
        presentation.deletingID = store->deletingId();
        presentation.deleteFailedID = store->deleteFailedId();
        // A locked list's attachments are shown and opened, never added or removed.
        presentation.uploadDisabled = !hasContext || state == AttachmentUploadState::selecting ||
                                      services.context()->isListLocked;
        // Needs only a context, so a locked list with one gives `uploadDisabled` true and
        // `viewDisabled` false.
        presentation.viewDisabled = !hasContext;
    } else {
        // Nothing can be uploaded without the attachment store, but a preview store alone is
        // enough to allow viewing.
        presentation.uploadDisabled = true;
        presentation.viewDisabled = previews == nullptr;
    }
    if (previews != nullptr) {
        // Walks the preview store's own order. An identifier that has no phase is left out, so a
        // missing entry in the result means that nothing is known of its preview.
        for (const std::string& id : previews->state().order()) {
            const std::optional<app_logic::TaskAttachmentPreviewPhase> phase = previews->phase(id);
            if (!phase) {
                continue;
            }
            ui::TaskAttachmentPreview preview{.phase = *phase};
            // The thumbnail is optional: a preview that has a phase but no image yet is still
            // listed, so its phase reaches the detail.
            if (const auto thumbnail = previews->thumbnails().find(id);
                thumbnail != previews->thumbnails().end()) {
                preview.thumbnail = services.sharedThumbnail(id, thumbnail->second);
            }
            presentation.previews.emplace(id, std::move(preview));
        }
    }
    return presentation;
}

// Returns no text for an error that counts as already handled, which keeps the user from being
// told twice. Otherwise there is a key to look up, even for a null error.
std::optional<std::string> rootPreviewFailureMessage(const std::exception_ptr& error,
                                                     l10n::AppLocale locale) {
    if (app_logic::RPCErrorPresentation::isHandled(error)) {
        return std::nullopt;
    }
    std::string_view key = "attachmentCorruptMessage";
    try {
        // Rethrowing a null exception_ptr is undefined behaviour, so a null error skips it and
        // keeps the default key. For the rest, rethrowing is what reveals the type: an open
        // failure selects its own key.
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (app_composition::TaskAttachmentOpenFailure failure) {
        key = app_composition::noticeKey(failure);
    } catch (...) {
        // Any other failure reads as a damaged copy.
    }
    return ui::TaskDetailCopy::notice(key, locale);
}

std::optional<std::string> rootLimitPromptMessage(
    const app_composition::TaskAttachmentLimitPrompt& prompt, l10n::AppLocale locale) {
    using Prompt = app_composition::TaskAttachmentLimitPrompt;
    // The prompt holds one of several alternatives, and get_if gives null for the others, which
    // then fall through to the general upload failure.
    if (const auto* tooLarge = std::get_if<Prompt::FileTooLarge>(&prompt.value)) {
        // The text names the limit itself, formatted for the same locale as the sentence around
        // it.
        return l10n::AppShell::TaskDetail::attachmentFileTooLargeMessage(
            locale, app_logic::AttachmentManagementLogic::formatBytes(tooLarge->limit,
                                                                      domain::toRawValue(locale)));
    }
    // The workspace's storage is full: no text says so here, so the user learns that the
    // upload did not go through.
    return ui::TaskDetailCopy::notice("attachmentUploadFailedMessage", locale);
}

}  // namespace quorla::app
