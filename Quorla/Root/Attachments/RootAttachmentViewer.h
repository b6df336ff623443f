// The viewers of the task detail over the attachment runtime: each downloads through a transfer
// client of its own into the runtime's file store and shows files at its host's share anchor.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::files {
class AttachmentHTTPClient;
}

namespace quorla::ui {
class UIPresentationAnchor;
}

namespace quorla::app {

class RootAttachmentRuntime;

struct RootAttachmentViewerInputs {
    app_logic::AttachmentCacheScope scope;
    app_composition::TaskAttachmentRPC api;
    std::optional<std::string> expectedDeliveryOrigin;
    // The viewer's own transfer client, used by nothing of another context.
    std::shared_ptr<files::AttachmentHTTPClient> http;
    // Where an opened file is shown; none fails the showing with `openFailed`.
    QPointer<ui::UIPresentationAnchor> anchor;
};

// The viewer's parts over the runtime's cache and files: downloads and the scope's cancellation
// and idle wait through `inputs.http`, reads, removals (their errors ignored) and SHA-256 over the
// files, the showing through the desktop's chooser at the anchor's place, and whole milliseconds.
[[nodiscard]] app_composition::TaskAttachmentViewerService::Parts rootAttachmentViewerParts(
    const RootAttachmentRuntime& runtime, RootAttachmentViewerInputs inputs);

// A viewer of those parts, registered in the runtime's viewers until released. Main thread.
[[nodiscard]] std::shared_ptr<app_composition::TaskAttachmentViewerService>
makeRootAttachmentViewer(RootAttachmentRuntime& runtime, RootAttachmentViewerInputs inputs);

}  // namespace quorla::app
