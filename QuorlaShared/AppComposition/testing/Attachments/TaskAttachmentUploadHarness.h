// An upload service over the real attachment calls, whose server is the scripted fake and whose
// transfer functions the test answers, for tests of the service and of the stores over it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Files/AttachmentHTTPExchange.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// The storage's answer to a PUT with `statusCode`.
[[nodiscard]] inline files::AttachmentHTTPResponse putAnswer(int statusCode) {
    return {.statusCode = statusCode, .headers = {}};
}

// The journal names each server call ("PrepareAttachmentUpload", "CompleteAttachmentUpload") and
// transfer ("upload", "cancelUpload") in the order they were made. Main thread only.
class TaskAttachmentUploadHarness {
public:
    using UploadCall =
        app_logic::testing::FakeAsyncCall<files::AttachmentHTTPResponse,
                                          files::AttachmentHTTPRequest, std::string, std::string>;
    using CancelUploadCall = app_logic::testing::FakeAsyncCall<void, std::optional<std::string>>;

    TaskAttachmentUploadHarness() {
        rpc->onCall = [journal = journal](const app_logic::testing::FakeTaskAppRPC::Call& call) {
            journal->push_back(call.method);
        };
    }
    TaskAttachmentUploadHarness(const TaskAttachmentUploadHarness&) = delete;
    TaskAttachmentUploadHarness& operator=(const TaskAttachmentUploadHarness&) = delete;
    // Ends every transfer still waiting, so no task is left holding the fakes.
    ~TaskAttachmentUploadHarness() {
        const auto gone = std::make_exception_ptr(runtime::BrokenPromiseError());
        uploads.failWaiting(gone);
        cancelUploads.failWaiting(gone);
        runtime::runUntilIdle();
    }

    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    std::shared_ptr<app_logic::testing::CallJournal> journal =
        std::make_shared<app_logic::testing::CallJournal>();
    UploadCall uploads{"upload", journal};
    CancelUploadCall cancelUploads{"cancelUpload", journal};
    // A new service over the fakes; the harness must outlive it.
    [[nodiscard]] std::unique_ptr<TaskAttachmentUploadService> makeService() {
        return std::make_unique<TaskAttachmentUploadService>(
            TaskAttachmentRPC(rpc, [] { return std::int64_t{1'700'000'000'000}; }),
            [this](files::AttachmentHTTPRequest request, std::string body, std::string operationId,
                   runtime::CancellationToken) {
                return uploads.call(std::move(request), std::move(body), std::move(operationId));
            },
            [this](std::optional<std::string> operationId) {
                return cancelUploads.call(std::move(operationId));
            });
    }
};

}  // namespace quorla::app_composition::testing
