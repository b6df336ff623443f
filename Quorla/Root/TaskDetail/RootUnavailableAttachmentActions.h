// The task detail's attachment operations while the application has no attachment services: each
// does nothing, and the viewer gets no image.
#pragma once

#include <string>

#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"

namespace quorla::app {

class RootUnavailableAttachmentActions final : public ui::TaskAttachmentActions {
    Q_OBJECT

public:
    using TaskAttachmentActions::TaskAttachmentActions;

    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource source) override;
    void cancelUpload() override {}
    QCoro::Task<void> open(std::string attachmentID, ui::UIPresentationAnchor* anchor) override;
    void cancelOpen() override {}
    QCoro::Task<void> delete_(std::string attachmentID) override;
    QCoro::Task<void> retryDelete(std::string attachmentID) override;
    void dismissDeleteFailure() override {}
};

// What the screen shows of attachments without services: uploading and viewing disabled,
// nothing running, no previews.
[[nodiscard]] ui::TaskAttachmentPresentation unavailableAttachmentPresentation();

}  // namespace quorla::app
