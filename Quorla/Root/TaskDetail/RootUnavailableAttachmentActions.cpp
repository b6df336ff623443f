/*
 * Completes each attachment operation at once without effect, and supplies the matching
 * presentation with uploading and viewing disabled.
 */
#include "Quorla/Root/TaskDetail/RootUnavailableAttachmentActions.h"

namespace quorla::app {

QCoro::Task<void> RootUnavailableAttachmentActions::upload(
    app_logic::AttachmentSelectionSource /*source*/) {
    // The co_return makes this body a coroutine, so callers still get a task they can await to its
    // end.
    co_return;
}

QCoro::Task<void> RootUnavailableAttachmentActions::open(std::string /*attachmentID*/,
                                                         ui::UIPresentationAnchor* /*anchor*/) {
    co_return;
}

QCoro::Task<void> RootUnavailableAttachmentActions::delete_(std::string /*attachmentID*/) {
    co_return;
}

QCoro::Task<void> RootUnavailableAttachmentActions::retryDelete(std::string /*attachmentID*/) {
    co_return;
}

ui::TaskAttachmentPresentation unavailableAttachmentPresentation() {
    // Fields not set here keep their defaults.
    ui::TaskAttachmentPresentation presentation;
    presentation.uploadDisabled = true;
    presentation.viewDisabled = true;
    return presentation;
}

}  // namespace quorla::app
