// The task detail screen's attachment operations and what it shows of attachments, over the
// host's attachment services as they are when the screen asks.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include <QPointer>

#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"

namespace quorla::app_composition {
struct TaskAttachmentLimitPrompt;
}

namespace quorla::app {

class RootTaskAttachmentServices;

// Each operation forwards to the attachment store, the preview store or the share anchor the
// services hold at the call, and does nothing (or answers none) without it.
class RootTaskAttachmentActions final : public ui::TaskAttachmentActions {
    Q_OBJECT

public:
    explicit RootTaskAttachmentActions(RootTaskAttachmentServices* services,
                                       QObject* parent = nullptr);

    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource source) override;
    void cancelUpload() override;
    // Records `anchor`'s place in the share anchor first, with or without a store.
    QCoro::Task<void> open(std::string attachmentID, ui::UIPresentationAnchor* anchor) override;
    void cancelOpen() override;
    QCoro::Task<void> delete_(std::string attachmentID) override;
    QCoro::Task<void> retryDelete(std::string attachmentID) override;
    void dismissDeleteFailure() override;
    void retryPreview(std::string attachmentID) override;
    // At 4096 pixels at most.
    QCoro::Task<ui::SharedImage> viewerImage(std::string attachmentID) override;

private:
    QPointer<RootTaskAttachmentServices> services_;
};

// The uploads, opening and removals of the services' store, whether a context allows uploading
// and viewing, and each previewed attachment's phase and thumbnail.
[[nodiscard]] ui::TaskAttachmentPresentation rootTaskAttachmentPresentation(
    const RootTaskAttachmentServices& services);

// The notice of a failed preview, none when the server-call layer showed one already.
[[nodiscard]] std::optional<std::string> rootPreviewFailureMessage(const std::exception_ptr& error,
                                                                   l10n::AppLocale locale);
// The notice of a limit the store hit; none for a case without one.
[[nodiscard]] std::optional<std::string> rootLimitPromptMessage(
    const app_composition::TaskAttachmentLimitPrompt& prompt, l10n::AppLocale locale);

}  // namespace quorla::app
