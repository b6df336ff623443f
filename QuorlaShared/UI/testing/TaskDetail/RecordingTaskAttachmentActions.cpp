/*
 * Fakes attachment operations by logging each call first and then, where the operation is
 * asynchronous, optionally parking it on one shared promise. Most asynchronous operations go
 * through run(), which does the logging, waiting and counting.
 */
#include "UI/testing/TaskDetail/RecordingTaskAttachmentActions.h"

#include <utility>

namespace quorla::ui::testing {

// Takes the string by value so the coroutine frame owns it.
QCoro::Task<void> RecordingTaskAttachmentActions::run(std::string call) {
    calls.push_back(std::move(call));
    if (holds) {
        co_await release.wait();
    }
    ++finished;
}

QCoro::Task<void> RecordingTaskAttachmentActions::upload(
    app_logic::AttachmentSelectionSource source) {
    co_await run(source == app_logic::AttachmentSelectionSource::files ? "upload files"
                                                                       : "upload photoLibrary");
}

QCoro::Task<void> RecordingTaskAttachmentActions::open(std::string attachmentID,
                                                       UIPresentationAnchor* anchor) {
    // The rectangle is read before any wait, so the anchor need not outlive a held call.
    openedFrom.push_back(anchor != nullptr ? std::optional(anchor->windowRect()) : std::nullopt);
    co_await run("open " + attachmentID);
}

QCoro::Task<void> RecordingTaskAttachmentActions::delete_(std::string attachmentID) {
    co_await run("delete " + attachmentID);
}

QCoro::Task<void> RecordingTaskAttachmentActions::retryDelete(std::string attachmentID) {
    co_await run("retryDelete " + attachmentID);
}

void RecordingTaskAttachmentActions::retryPreview(std::string attachmentID) {
    // Synchronous, so it neither waits for release nor counts as finished.
    calls.push_back("retryPreview " + attachmentID);
}

QCoro::Task<SharedImage> RecordingTaskAttachmentActions::viewerImage(std::string attachmentID) {
    calls.push_back("viewerImage " + attachmentID);
    if (holds) {
        co_await release.wait();
    }
    // Looked up after the wait, so an image the test adds while the call is held is the one
    // returned.
    const auto found = viewerImages.find(attachmentID);
    co_return found == viewerImages.end() ? SharedImage() : found->second;
}

}  // namespace quorla::ui::testing
