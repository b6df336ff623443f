// Viewer services over the real attachment cache: the cache store on a fake clock over the real
// files port in a temporary folder, downloads through the real attachment HTTP client to the test
// peer, grants from the scripted server, and a recorded presentation.
#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentHTTPClient.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

// A PDF attachment of `bytes` (5 by default) with the hash given, in the form the task records it.
[[nodiscard]] domain::TaskAttachment pdfAttachment(const std::string& id, double byteSize,
                                                   const std::string& contentHash);
// The task "t1" of `workspaceId` holding `attachments`, shown to "u1".
[[nodiscard]] TaskAttachmentContext attachmentContext(
    std::vector<domain::TaskAttachment> attachments, const std::string& workspaceId = "w1");

// Main thread only. The delivery origin every grant is checked against is the peer's.
class TaskAttachmentViewerHarness {
public:
    explicit TaskAttachmentViewerHarness(std::string deliveryOrigin);
    TaskAttachmentViewerHarness(const TaskAttachmentViewerHarness&) = delete;
    TaskAttachmentViewerHarness& operator=(const TaskAttachmentViewerHarness&) = delete;
    // Ends what still sleeps on the clocks and waits for the file work.
    ~TaskAttachmentViewerHarness();

    // "u1" in "w1".
    [[nodiscard]] static app_logic::AttachmentCacheScope scope();

    // A service of `scope()` whose closures are the application's over the real client and files.
    [[nodiscard]] std::shared_ptr<TaskAttachmentViewerService> makeService();

    // Every file key of the cache, sorted.
    [[nodiscard]] std::vector<std::string> fileKeys();
    // The staging files among them.
    [[nodiscard]] std::vector<std::string> stagingKeys();
    // How the cache answers an invalidation of the attachment now, advancing the fake clock past
    // the wait for pins: pinTimeout while pinned, busy while a staging file is registered.
    [[nodiscard]] app_logic::AttachmentCacheResult<void> invalidate(
        const std::string& attachmentId);

    QTemporaryDir folder;
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files;
    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(1'700'000'000'000);
    std::shared_ptr<app_logic::AttachmentCacheStore> cache;
    runtime::FakeClock transferClock{0};
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    std::string deliveryOrigin;
    // Each presentation (file, name), then the failure `present` throws, if any.
    std::vector<std::pair<std::filesystem::path, std::string>> presented;
    std::exception_ptr presentFailure;
    // Reads a file of the cache; a test may replace it before it makes a service.
    TaskAttachmentViewerService::Read read;
    // The services made so far, each with its own HTTP client.
    std::vector<std::shared_ptr<files::AttachmentHTTPClient>> clients;
};

}  // namespace quorla::app_composition::testing
