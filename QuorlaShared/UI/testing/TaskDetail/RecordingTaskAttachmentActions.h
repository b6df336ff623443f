// Attachment operations that record each call, for the task detail's tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QRectF>

#include "Runtime/Promise.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"

namespace quorla::ui::testing {

// Each call appends "<operation>[ <argument>]" to `calls` when it starts ("upload files", "open
// a1", "dismissDeleteFailure", "viewerImage a1", ...); `open` also keeps the anchor's window
// rectangle as it was handed over. The asynchronous ones then wait for `release` while `holds` is
// set, so a test sees several running at once; `finished` counts those that ended. Main thread
// only.
class RecordingTaskAttachmentActions : public TaskAttachmentActions {
    Q_OBJECT

public:
    using TaskAttachmentActions::TaskAttachmentActions;

    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource source) override;
    void cancelUpload() override { calls.emplace_back("cancelUpload"); }
    QCoro::Task<void> open(std::string attachmentID, UIPresentationAnchor* anchor) override;
    void cancelOpen() override { calls.emplace_back("cancelOpen"); }
    QCoro::Task<void> delete_(std::string attachmentID) override;
    QCoro::Task<void> retryDelete(std::string attachmentID) override;
    void dismissDeleteFailure() override { calls.emplace_back("dismissDeleteFailure"); }
    void retryPreview(std::string attachmentID) override;
    // The entry of `viewerImages`, or none.
    QCoro::Task<SharedImage> viewerImage(std::string attachmentID) override;

    std::vector<std::string> calls;
    // The window rectangle of each anchor `open` was given, none for a null anchor.
    std::vector<std::optional<QRectF>> openedFrom;
    std::map<std::string, SharedImage> viewerImages;
    bool holds = false;
    runtime::Promise<> release;
    int finished = 0;

private:
    QCoro::Task<void> run(std::string call);
};

}  // namespace quorla::ui::testing
