// The attachment section of one task's detail: whether a file may be added, the picker request,
// the upload of the picked file, opening and removing attachments, with their notices, limit
// prompts and product events.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentLimitPrompt.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppLogic/Analytics/ProductEvent.h"
#include "AppLogic/Attachments/AttachmentUploadMachine.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Files/AttachmentImportedFile.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class ProductAnalyticsReporting;
}

namespace quorla::app_composition {

// A picked photo as its loader reads it: bytes, name, MIME text and size.
using PickedPhoto = files::AttachmentImportedFile;

// Main thread only; it holds no file, network or database code of its own and starts nothing at
// construction. Results that arrive after the user moved on (cancelled, the background, another
// task shown) are dropped: each await records a generation first and checks it, and that the task
// is still the same context (isSameContext), afterwards. Coroutines hold the store by QPointer.
// Its end releases what it holds and cancels nothing.
class TaskAttachmentStore final : public QObject {
    Q_OBJECT
    // A picker is requested; the host shows the one `selectionSource` names while true and may set
    // it back to false.
    Q_PROPERTY(bool selectionRequested READ selectionRequested WRITE setSelectionRequested NOTIFY
                   selectionRequestedChanged)
    // "photoLibrary" or "files", the case names.
    Q_PROPERTY(QString selectionSource READ selectionSourceRawValue NOTIFY selectionSourceChanged)
    // The attachment being opened, being removed, whose last removal failed; "" for none.
    Q_PROPERTY(QString openingId READ openingIdText NOTIFY openingIdChanged)
    Q_PROPERTY(QString deletingId READ deletingIdText NOTIFY deletingIdChanged)
    Q_PROPERTY(QString deleteFailedId READ deleteFailedIdText NOTIFY deleteFailedIdChanged)

public:
    using PhotoLoader = std::function<QCoro::Task<PickedPhoto>(bool compress)>;

    struct Parts {
        // Runs this store's uploads; the store owns it.
        std::unique_ptr<TaskAttachmentUploadService> uploadService;
        // The current context; none while the task or its workspace is not available.
        std::function<std::optional<TaskAttachmentContext>()> context;
        // Fetches and shows one attachment.
        std::function<QCoro::Task<void>(TaskAttachmentContext, domain::TaskAttachment,
                                        runtime::CancellationToken)>
            openFile;
        // Abandons whatever openFile does.
        std::function<void()> cancelViewer;
        // Removes the attachment from the task; true when it was removed.
        std::function<QCoro::Task<bool>(domain::AttachmentId)> remove;
        // Shows the task-detail notice of the key; the flag asks for the error tone.
        std::function<void(std::string key, bool error)> notice;
        std::function<void(const TaskAttachmentLimitPrompt&)> limitPrompt;
        // Receives the product events; none sends nothing.
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics;
    };

    explicit TaskAttachmentStore(Parts parts, QObject* parent = nullptr);
    ~TaskAttachmentStore() override;

    [[nodiscard]] TaskAttachmentUploadService& uploadService() const { return *uploadService_; }
    [[nodiscard]] std::optional<TaskAttachmentContext> context() const { return context_(); }

    [[nodiscard]] bool selectionRequested() const { return selectionRequested_; }
    void setSelectionRequested(bool requested);
    [[nodiscard]] app_logic::AttachmentSelectionSource selectionSource() const {
        return selectionSource_;
    }
    [[nodiscard]] QString selectionSourceRawValue() const;
    [[nodiscard]] const std::optional<std::string>& openingId() const { return openingId_; }
    [[nodiscard]] const std::optional<std::string>& deletingId() const { return deletingId_; }
    [[nodiscard]] const std::optional<std::string>& deleteFailedId() const {
        return deleteFailedId_;
    }
    [[nodiscard]] QString openingIdText() const;
    [[nodiscard]] QString deletingIdText() const;
    [[nodiscard]] QString deleteFailedIdText() const;

    // Asks for the picker of `source`, unless in the background, without a context, on a locked
    // list, or on a task that holds as many attachments as a count limit below 10 allows. With a
    // completion owed for the task of the current selection it retries that instead; for another
    // task it does nothing. The file picker marks the selection at once, the photo picker only
    // once a photo was picked.
    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource source);
    // The photo picker closed: its request ends.
    void photoPickerDismissed();
    // A photo was picked: loads it with the context's compress setting and hands it on as
    // selected() does; a type without kind, or a loader that fails, ends the selection with a
    // notice.
    QCoro::Task<void> importPhoto(PhotoLoader loader);
    // The picked file: checked against the workspace's file size limit for its kind (a size of 0
    // or less skips the check; a limit without end allows the file and leaves it to the server),
    // then uploaded under a new lower-case UUID to the task of the selection, and its outcome
    // reported. Nothing when the selection is gone, for another task, or `token` is cancelled.
    QCoro::Task<void> selected(std::string data, std::string fileName,
                               domain::AttachmentMimeType kind, std::int64_t byteSize,
                               runtime::CancellationToken token = {});
    // Reading the picked file failed: "attachmentUnsupportedFormatMessage" for
    // files::AttachmentFileImportError::unsupportedMime, else "attachmentSelectionFailedMessage".
    void selectionFailed(const std::exception_ptr& error);
    // The file picker ended without a usable file; a cancelled picker shows nothing.
    void selectionFailed(bool cancelled);
    // Drops the selection and cancels the upload; its late outcome reports nothing.
    void cancelUpload();

    // Opens one attachment of the task, unless in the background or while another opens.
    QCoro::Task<void> open(std::string attachmentId);
    void cancelOpen();
    // Removes one attachment of the task, unless the list is locked, in the background or while
    // another removal runs; a failed removal is remembered for retryDelete.
    QCoro::Task<void> delete_(std::string attachmentId);
    QCoro::Task<void> retryDelete(std::string attachmentId);
    void dismissDeleteFailure();

    // Going to the background cancels the upload, the open and the removal's result.
    void setBackground(bool background);
    // The task detail goes away or shows another task: everything running is abandoned.
    void cancelPresentation();

Q_SIGNALS:
    void selectionRequestedChanged();
    void selectionSourceChanged();
    void openingIdChanged();
    void deletingIdChanged();
    void deleteFailedIdChanged();

private:
    void endSelection(std::string_view noticeKey, bool cancelled);
    void reportUploadOutcome(std::optional<domain::AttachmentMimeType> kind);
    void report(app_logic::ProductAttachmentAction action,
                std::optional<domain::AttachmentMimeType> kind,
                app_logic::ProductFlowResult result);
    void abandonRunningWork();
    void setOpeningId(std::optional<std::string> id);
    void setDeletingId(std::optional<std::string> id);
    void setDeleteFailedId(std::optional<std::string> id);

    std::unique_ptr<TaskAttachmentUploadService> uploadService_;
    std::function<std::optional<TaskAttachmentContext>()> context_;
    std::function<QCoro::Task<void>(TaskAttachmentContext, domain::TaskAttachment,
                                    runtime::CancellationToken)>
        openFile_;
    std::function<void()> cancelViewer_;
    std::function<QCoro::Task<bool>(domain::AttachmentId)> remove_;
    std::function<void(std::string, bool)> notice_;
    std::function<void(const TaskAttachmentLimitPrompt&)> limitPrompt_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;

    bool selectionRequested_ = false;
    app_logic::AttachmentSelectionSource selectionSource_ =
        app_logic::AttachmentSelectionSource::files;
    std::optional<std::string> openingId_;
    std::optional<std::string> deletingId_;
    std::optional<std::string> deleteFailedId_;
    std::optional<TaskAttachmentContext> selectedContext_;
    std::optional<domain::AttachmentMimeType> selectedMimeType_;
    std::uint64_t uploadGeneration_ = 0;
    std::uint64_t viewGeneration_ = 0;
    std::uint64_t deleteGeneration_ = 0;
    bool background_ = false;
};

}  // namespace quorla::app_composition
