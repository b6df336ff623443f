/*
 * Drives an attachment upload through its three steps, a prepare call, a PUT of the bytes and a
 * complete call, against fakes that answer as a test tells them to. Answers can be queued before
 * an upload starts, or a PUT can be left waiting so that a test acts in the middle of it. The RPC
 * and transfer fakes write to one journal, which lets a test check the order of steps across both.
 * A start gives false when it is refused and true when the attempt was taken up, even if that
 * attempt then fails. The outcome itself is read from the service's state, failure, owed
 * completion and notice flag.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppComposition/testing/Attachments/TaskAttachmentUploadHarness.h"
#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "RPC/Protocol/NetworkError.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace task_attachment_upload_service_test {

namespace v1 = taskapp::v1;
using app_logic::AttachmentUploadState;
using Failure = TaskAttachmentUploadFailure;
using APIError = TaskAttachmentUploadAPIError;
using testing::kAttachmentId;
using testing::kAttachmentObjectKey;

// Only the status code varies between callers; with no underlying error or details, the
// classification under test has nothing else to go by.
std::exception_ptr serviceUnavailable(app_logic::RPCStatusCode code) {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::ServiceUnavailable{
        .underlying = nullptr, .statusCode = code, .details = nullptr}));
}

std::exception_ptr offline() {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
}

// Holds one service and its fakes for a test, with shortcuts for starting uploads and for bringing
// a completion to failure. The same service serves a whole test, so a loop over cases also shows
// that one outcome does not block the next attempt.
class TaskAttachmentUploadServiceTest : public ::testing::Test {
protected:
    // Records the state's text at each signal, so a test can check the passing states and not only
    // the last one. The constructor body runs after the members are built, so states exists before
    // the first signal can arrive.
    TaskAttachmentUploadServiceTest() {
        QObject::connect(&service, &TaskAttachmentUploadService::stateChanged,
                         [this] { states.push_back(service.stateRawValue().toStdString()); });
    }

    // "hello" as "a.pdf" of 5 bytes to "t1" of "w1" under "op-1", unless told otherwise.
    struct Upload {
        std::string data = "hello";
        std::string fileName = "a.pdf";
        // Kept apart from data, so that a test can declare a size that differs from the real one.
        // Changing data alone leaves this at 5.
        std::int64_t declaredByteSize = 5;
        std::string taskId = "t1";
        std::string operationId = "op-1";
        runtime::CancellationToken token{};
    };

    // Passes the service's own task through without awaiting it. A QCoro task runs at once up to
    // its first suspension, so after this returns the attempt is already under way, or already
    // refused with the task ready.
    QCoro::Task<bool> start(Upload upload) {
        return service.start(std::move(upload.data), std::move(upload.fileName),
                             domain::AttachmentMimeType::pdf, upload.declaredByteSize,
                             domain::WorkspaceId{"w1"}, domain::TaskId{upload.taskId},
                             std::move(upload.operationId), std::move(upload.token));
    }
    QCoro::Task<bool> start() { return start(Upload{}); }

    // Runs an upload whose PUT answers 201 and whose completion fails with `completion`: an error
    // of the call or an answer of the server.
    using CompletionFailure =
        std::variant<std::exception_ptr, v1::CompleteAttachmentUploadResponse>;
    // Queues the answers before the start, because the upload then runs to its end without
    // stopping for the test. A fatal assertion leaves only this helper and not the test that
    // called it, so callers check the resulting state themselves.
    void failCompletion(const CompletionFailure& completion) {
        rpc().answer(testing::preparedAnswer());
        // An error makes the call itself fail, while a response arrives normally and has to be
        // judged by its content.
        if (const auto* error = std::get_if<std::exception_ptr>(&completion)) {
            rpc().fail("CompleteAttachmentUpload", *error);
        } else {
            rpc().answer(std::get<v1::CompleteAttachmentUploadResponse>(completion));
        }
        harness.uploads.answer(testing::putAnswer(201));
        ASSERT_TRUE(runtime::runToCompletion(start()));
    }

    // Counts completions only, so index 1 is the second CompleteAttachmentUpload whatever other
    // calls lie between. The cast relies on the method name to give the message type. An index
    // past the last completion throws std::out_of_range instead of reading beyond the vector.
    [[nodiscard]] const v1::CompleteAttachmentUploadRequest& completeRequest(std::size_t index) {
        std::vector<const v1::CompleteAttachmentUploadRequest*> sent;
        for (const auto& call : rpc().calls()) {
            if (call.method == "CompleteAttachmentUpload") {
                sent.push_back(
                    static_cast<const v1::CompleteAttachmentUploadRequest*>(call.request.get()));
            }
        }
        // The vector is local, but the message belongs to the recorded call, so the reference
        // outlives this function.
        return *sent.at(index);
    }

    app_logic::testing::FakeTaskAppRPC& rpc() { return *harness.rpc; }

    // Declared before the service made from it, and therefore destroyed after it. The reference
    // below must likewise follow the pointer that it is bound to.
    testing::TaskAttachmentUploadHarness harness;
    std::unique_ptr<TaskAttachmentUploadService> owned = harness.makeService();
    TaskAttachmentUploadService& service = *owned;
    std::vector<std::string> states;
};

TEST_F(TaskAttachmentUploadServiceTest, PutsTheBytesToThePreparedURLAndCompletes) {
    rpc().answer(testing::preparedAnswer());
    rpc().answer(testing::completedAnswer());
    auto uploading = start();
    // The PUT stays unanswered here, which holds the service in its uploading state long enough to
    // look at it and at the request.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 1; }));

    EXPECT_EQ(service.state(), AttachmentUploadState::uploading);
    const auto& [request, body, operationId] = harness.uploads.calls().at(0);
    // The start passed neither the URL nor the method, so these come from the preparation and the
    // service. The If-None-Match header with a star asks for a write only where no object exists
    // yet.
    EXPECT_EQ(request, (files::AttachmentHTTPRequest{
                           .url = "https://uploads.example.com/o?sig=1",
                           .method = "PUT",
                           .headers = {{"Content-Type", "application/pdf"}, {"If-None-Match", "*"}},
                           .timeoutSeconds = 60}));
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(operationId, "op-1");
    harness.uploads.answer(testing::putAnswer(200));

    EXPECT_TRUE(runtime::runToCompletion(std::move(uploading)));
    // Four signals in this order: no state is skipped and none is reported twice.
    EXPECT_EQ(states,
              (std::vector<std::string>{"PREPARING", "UPLOADING", "COMPLETING", "SUCCEEDED"}));
    EXPECT_EQ(service.succeededAttachmentId(), domain::AttachmentId{kAttachmentId});
    EXPECT_EQ(service.succeededAttachmentIdText(), QString(kAttachmentId));
    EXPECT_EQ(service.failure(), std::nullopt);
    EXPECT_FALSE(service.hasPendingCompletion());
    const auto& completion = completeRequest(0);
    EXPECT_EQ(completion.attachment_id(), kAttachmentId);
    EXPECT_EQ(completion.object_key(), kAttachmentObjectKey);
    EXPECT_EQ(completion.operation_id(), "op-1");
    EXPECT_EQ(completion.file_name(), "a.pdf");
    EXPECT_EQ(completion.declared_byte_size(), 5U);
    // The completion must come after the PUT, as it reports an object that has to be stored by
    // then.
    EXPECT_EQ(*harness.journal,
              (app_logic::testing::CallJournal{"PrepareAttachmentUpload", "upload",
                                               "CompleteAttachmentUpload"}));
}

TEST_F(TaskAttachmentUploadServiceTest, OnlyTwoHundredsAnswersGoOnToTheCompletion) {
    // 201 and 299 lie inside the accepted range and 199 and 300 just outside it. 304 and 412 are
    // answers that a conditional request can bring, and they count as failures like 500 does.
    for (const int status : {201, 299, 199, 300, 304, 412, 500}) {
        SCOPED_TRACE(status);
        const bool stored = status >= 200 && status <= 299;
        rpc().answer(testing::preparedAnswer());
        // Queued only for a status that gets as far as the completion, so no answer is left over
        // when the next status begins.
        if (stored) {
            rpc().answer(testing::completedAnswer());
        }
        harness.uploads.answer(testing::putAnswer(status));

        // True here means that the attempt was taken up. It holds for 500 as well as for 201.
        EXPECT_TRUE(runtime::runToCompletion(start()));

        if (stored) {
            EXPECT_EQ(service.state(), AttachmentUploadState::succeeded);
        } else {
            EXPECT_EQ(service.failure(),
                      Failure{Failure::UploadFailed{TaskAttachmentUploadHTTPError::http(status)}});
            // Nothing was stored, so there is no completion to owe, and a later start makes a
            // whole new upload.
            EXPECT_FALSE(service.hasPendingCompletion());
            EXPECT_FALSE(service.rpcNoticeHandled());
        }
    }
}

TEST_F(TaskAttachmentUploadServiceTest, ASizeThatIsNotTheBytesFailsWithoutAPut) {
    rpc().answer(testing::preparedAnswer());

    // The bytes are the 5 of "hello" against a declared 6. The mismatch is found only after the
    // preparation, since the journal holds that call, but before a PUT is made.
    EXPECT_TRUE(runtime::runToCompletion(start({.declaredByteSize = 6})));

    EXPECT_EQ(service.failure(),
              Failure{Failure::UploadFailed{TaskAttachmentUploadHTTPError::unexpected()}});
    EXPECT_EQ(*harness.journal, (app_logic::testing::CallJournal{"PrepareAttachmentUpload"}));
}

TEST_F(TaskAttachmentUploadServiceTest, SelectionsTheRuleRefusesFailAtOnceWithoutACall) {
    struct Case {
        const char* name;
        Upload upload;
    };
    // Each row spoils one property of the default upload. The names show that white space is
    // refused at either end, a line break included.
    const Case cases[] = {
        {"size 0", {.declaredByteSize = 0}},
        {"empty name", {.fileName = ""}},
        {"name starting with a space", {.fileName = " a.pdf"}},
        {"name ending with a line break", {.fileName = "a.pdf\n"}},
    };
    for (const auto& [name, upload] : cases) {
        SCOPED_TRACE(name);
        // Passing the row by value copies it, so the moves inside start leave the table intact.
        auto starting = start(upload);

        // Ready without the event loop having run: the refusal is made before the first
        // suspension. The result is still true, because the attempt ends as a recorded failure and
        // not as a refused start.
        ASSERT_TRUE(starting.isReady());
        EXPECT_TRUE(runtime::runToCompletion(std::move(starting)));
        EXPECT_EQ(service.failure(), Failure{Failure::InvalidSelection{}});
    }
    EXPECT_TRUE(harness.journal->empty());
}

TEST_F(TaskAttachmentUploadServiceTest, ACompletionRefusedForAPassingReasonIsRetriedAlike) {
    rpc().answer(testing::preparedAnswer());
    // Reason 20 comes back as TRANSACTION_FAILED in the failure below. It leaves the completion
    // owed, unlike reason 15 in the next test.
    rpc().answer(testing::completeRejectedAnswer({.reason = 20}));
    harness.uploads.answer(testing::putAnswer(201));
    ASSERT_TRUE(runtime::runToCompletion(start()));

    EXPECT_EQ(service.state(), AttachmentUploadState::failed);
    EXPECT_EQ(service.failure(),
              Failure{Failure::CompleteRejected{
                  v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TRANSACTION_FAILED}});
    EXPECT_TRUE(service.hasPendingCompletion());
    EXPECT_TRUE(service.rpcNoticeHandled());
    // While a completion is owed, a new selection is refused even though the state is failed.
    // Otherwise the stored object would lose its chance to be completed.
    EXPECT_FALSE(service.canSelect());
    EXPECT_FALSE(service.markSelecting());

    rpc().answer(testing::completedAnswer());
    EXPECT_TRUE(runtime::runToCompletion(service.retryComplete()));

    EXPECT_EQ(service.state(), AttachmentUploadState::succeeded);
    EXPECT_EQ(service.succeededAttachmentId(), domain::AttachmentId{kAttachmentId});
    EXPECT_FALSE(service.hasPendingCompletion());
    // The retry must repeat the first request byte for byte, with the same operation id, object
    // key and size. The single PUT shows that the bytes are not sent again.
    EXPECT_EQ(completeRequest(1).SerializeAsString(), completeRequest(0).SerializeAsString());
    EXPECT_EQ(harness.uploads.count(), 1U);
    // Success settled the debt, so there is nothing left to retry and the call gives false.
    EXPECT_FALSE(runtime::runToCompletion(service.retryComplete()));
}

TEST_F(TaskAttachmentUploadServiceTest, FailedCompletionsStayOwedUnlessTheyCannotPass) {
    struct Case {
        const char* name;
        CompletionFailure completion;
        Failure failure;
        // Whether retryComplete still has something to send after the failure.
        bool owed;
        bool noticeHandled;
    };
    // The completion is given up in two rows: the object is not there, or the client metadata
    // could not be supplied. In the others it stays owed. The last row is an answer that arrives
    // well but names a different attachment, so it counts as unexpected and, with no failed call
    // behind it, no notice has been handled.
    const Case cases[] = {
        {"object not found",
         testing::completeRejectedAnswer({.reason = 15}),
         {Failure::CompleteRejected{
             v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_NOT_FOUND}},
         false,
         true},
        {"offline", offline(), {Failure::CompleteFailed{APIError::network}}, true, true},
        {"unavailable",
         serviceUnavailable(app_logic::RPCStatusCode::unavailable),
         {Failure::CompleteFailed{APIError::unavailable}},
         true,
         true},
        {"deadline",
         serviceUnavailable(app_logic::RPCStatusCode::deadlineExceeded),
         {Failure::CompleteFailed{APIError::unavailable}},
         true,
         true},
        {"internal error",
         serviceUnavailable(app_logic::RPCStatusCode::internalError),
         {Failure::CompleteFailed{APIError::unexpected}},
         true,
         true},
        {"client metadata",
         std::make_exception_ptr(
             app_logic::ClientMetadataError(app_logic::ClientMetadataField::deviceModel)),
         {Failure::CompleteFailed{APIError::configuration}},
         false,
         false},
        {"another identifier",
         testing::completedAnswer("zyxwvutsrqponmlkjihgfA"),
         {Failure::CompleteFailed{APIError::unexpected}},
         true,
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A completion still owed from the row before would turn the next start into a retry of
        // it, with no new preparation or PUT. Cancelling forgets it first.
        service.cancel();

        failCompletion(row.completion);

        EXPECT_EQ(service.failure(), row.failure);
        EXPECT_EQ(service.hasPendingCompletion(), row.owed);
        EXPECT_EQ(service.rpcNoticeHandled(), row.noticeHandled);
    }
}

TEST_F(TaskAttachmentUploadServiceTest,
       StartingAgainWhileACompletionIsOwedRetriesItForItsTaskOnly) {
    failCompletion(offline());
    ASSERT_TRUE(service.hasPendingCompletion());

    // The owed completion belongs to t1, so a start for t2 is refused at once, without a
    // suspension.
    auto other = start({.data = "other", .taskId = "t2", .operationId = "op-2"});
    ASSERT_TRUE(other.isReady());
    EXPECT_FALSE(runtime::runToCompletion(std::move(other)));

    rpc().answer(testing::completedAnswer());
    // Same task, so this start becomes a retry. Its new bytes and op-2 are not used: the upload
    // count stays at 1 and the second completion still carries op-1.
    EXPECT_TRUE(runtime::runToCompletion(start({.data = "new bytes", .operationId = "op-2"})));

    EXPECT_EQ(service.state(), AttachmentUploadState::succeeded);
    EXPECT_EQ(harness.uploads.count(), 1U);
    EXPECT_EQ(completeRequest(1).operation_id(), "op-1");
}

TEST_F(TaskAttachmentUploadServiceTest, CancelStopsTheTransferAndDropsItsLateAnswer) {
    rpc().answer(testing::preparedAnswer());
    auto uploading = start();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 1; }));

    service.cancel();
    // The second call must change nothing; the journal below holds a single cancelUpload.
    service.cancel();

    // The service is idle at once, before the transfer layer has heard of the cancellation, let
    // alone answered it.
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    EXPECT_EQ(service.failure(), std::nullopt);
    ASSERT_TRUE(runtime::runUntil([&] { return harness.cancelUploads.waiting() == 1; }));
    harness.cancelUploads.answer();
    // The PUT succeeds after the cancellation. Its 201 must neither change the state nor lead to a
    // completion, and none is in the journal.
    harness.uploads.answer(testing::putAnswer(201));
    EXPECT_TRUE(runtime::runToCompletion(std::move(uploading)));
    // Gives leftover work a chance to run, so that the checks for what did not happen mean
    // something.
    runtime::runUntilIdle();
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    EXPECT_EQ(harness.cancelUploads.calls(),
              (std::vector<std::tuple<std::optional<std::string>>>{{"op-1"}}));
    EXPECT_EQ(*harness.journal, (app_logic::testing::CallJournal{"PrepareAttachmentUpload",
                                                                 "upload", "cancelUpload"}));
}

TEST_F(TaskAttachmentUploadServiceTest,
       CancellationsReachTheTransferInOrderBeforeTheNextPreparation) {
    rpc().answer(testing::preparedAnswer());
    rpc().answer(testing::preparedAnswer());
    auto first = start();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 1; }));
    service.cancel();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.cancelUploads.waiting() == 1; }));

    // The first cancellation is still unanswered, so this attempt is accepted but waits. One RPC
    // call after the loop has gone idle proves that its preparation has not been sent.
    auto second = start({.operationId = "op-2"});
    runtime::runUntilIdle();
    EXPECT_EQ(rpc().calls().size(), 1U);
    harness.cancelUploads.answer();
    // Two are waiting because the first PUT was cancelled but has not been answered yet.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 2; }));
    service.cancel();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.cancelUploads.waiting() == 1; }));
    harness.cancelUploads.answer();
    // One answer for each of the two waiting PUTs; without both, one of the tasks awaited below
    // could not end.
    harness.uploads.answer(testing::putAnswer(201));
    harness.uploads.answer(testing::putAnswer(201));

    EXPECT_TRUE(runtime::runToCompletion(std::move(first)));
    EXPECT_TRUE(runtime::runToCompletion(std::move(second)));
    EXPECT_EQ(harness.cancelUploads.calls(),
              (std::vector<std::tuple<std::optional<std::string>>>{{"op-1"}, {"op-2"}}));
    EXPECT_EQ(*harness.journal, (app_logic::testing::CallJournal{
                                    "PrepareAttachmentUpload", "upload", "cancelUpload",
                                    "PrepareAttachmentUpload", "upload", "cancelUpload"}));
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
}

TEST_F(TaskAttachmentUploadServiceTest,
       TheCallersCancellationEndsTheAttemptWithoutTheTransferLayer) {
    runtime::CancellationSource caller;
    rpc().answer(testing::preparedAnswer());
    auto uploading = start({.token = caller.token()});
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 1; }));

    // Ends the attempt through the token passed to start. Unlike the service's own cancel, this
    // sends no cancelUpload, as the count of 0 below shows.
    caller.cancel();
    harness.uploads.answer(testing::putAnswer(201));

    EXPECT_TRUE(runtime::runToCompletion(std::move(uploading)));
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    EXPECT_EQ(service.failure(), std::nullopt);
    EXPECT_EQ(harness.cancelUploads.count(), 0U);
    EXPECT_TRUE(service.canSelect());
}

TEST_F(TaskAttachmentUploadServiceTest, TheBackgroundCancelsAndRefusesUntilTheForeground) {
    rpc().answer(testing::preparedAnswer());
    auto uploading = start();
    ASSERT_TRUE(runtime::runUntil([&] { return harness.uploads.waiting() == 1; }));
    // Refused because an upload is running, with the service still in the foreground. The running
    // one goes on undisturbed.
    auto refused = start({.operationId = "op-2"});
    ASSERT_TRUE(refused.isReady());
    EXPECT_FALSE(runtime::runToCompletion(std::move(refused)));

    service.setInBackground(true);
    // Repeating the value must not cancel a second time; the count at the end is 1.
    service.setInBackground(true);

    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    ASSERT_TRUE(runtime::runUntil([&] { return harness.cancelUploads.waiting() == 1; }));
    harness.cancelUploads.answer();
    // The state is idle, so these refusals come from the background alone.
    EXPECT_FALSE(service.canSelect());
    EXPECT_FALSE(service.markSelecting());
    EXPECT_FALSE(runtime::runToCompletion(start({.operationId = "op-2"})));

    service.setInBackground(false);
    // The answer of the cancelled PUT arrives only after the return to the foreground, and it
    // still must not revive the old attempt.
    harness.uploads.answer(testing::putAnswer(201));
    EXPECT_TRUE(runtime::runToCompletion(std::move(uploading)));
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    EXPECT_TRUE(service.canSelect());
    EXPECT_EQ(harness.cancelUploads.count(), 1U);
}

TEST_F(TaskAttachmentUploadServiceTest, FailuresOfEachStepAreClassifiedWithTheirNoticeFlag) {
    struct Case {
        const char* name;
        // Used only when prepareFailure is null; a row gives either an answer or an error for the
        // preparation, then perhaps an error for the PUT.
        v1::PrepareAttachmentUploadResponse prepared;
        std::exception_ptr prepareFailure;
        std::exception_ptr putFailure;
        Failure failure;
        bool noticeHandled;
    };
    // The limit refusals turn into failures that carry their numbers: reason 5 with 5 declared
    // bytes over a limit of 4, and reason 14 with 5 used over 3. Other reasons stay plain
    // refusals. The notice flag is true where the server refused or the call failed, and false for
    // an answer that is invalid or an error of the PUT.
    const Case cases[] = {
        {"file size limit",
         testing::prepareRejectedAnswer(
             {.reason = 5,
              .fileSize = testing::FileSizeDetails{.limitBytes = 4, .declaredBytes = 5}}),
         nullptr,
         nullptr,
         {Failure::FileSizeLimitExceeded{.declaredBytes = 5, .limitBytes = 4}},
         true},
        {"storage limit",
         testing::prepareRejectedAnswer(
             {.reason = 14, .storage = testing::StorageDetails{.usedBytes = 5, .limitBytes = 3}}),
         nullptr,
         nullptr,
         {Failure::WorkspaceStorageLimitExceeded{.usedBytes = 5, .limitBytes = 3}},
         true},
        {"list locked",
         testing::prepareRejectedAnswer({.reason = 17}),
         nullptr,
         nullptr,
         {Failure::PrepareRejected{v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED}},
         true},
        {"prepare answer invalid",
         testing::preparedAnswer({.uploadIfNoneMatch = ""}),
         nullptr,
         nullptr,
         {Failure::PrepareFailed{APIError::unexpected}},
         false},
        {"prepare offline",
         {},
         offline(),
         nullptr,
         {Failure::PrepareFailed{APIError::network}},
         true},
        {"connection lost",
         testing::preparedAnswer(),
         nullptr,
         std::make_exception_ptr(rpc::NetworkError(rpc::NetworkError::Code::networkConnectionLost)),
         {Failure::UploadFailed{TaskAttachmentUploadHTTPError::network()}},
         false},
        {"transfer network",
         testing::preparedAnswer(),
         nullptr,
         std::make_exception_ptr(TaskAttachmentUploadHTTPError::network()),
         {Failure::UploadFailed{TaskAttachmentUploadHTTPError::network()}},
         false},
        {"anything else",
         testing::preparedAnswer(),
         nullptr,
         std::make_exception_ptr(std::runtime_error("disk")),
         {Failure::UploadFailed{TaskAttachmentUploadHTTPError::unexpected()}},
         false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.prepareFailure) {
            rpc().fail("PrepareAttachmentUpload", row.prepareFailure);
        } else {
            rpc().answer(row.prepared);
        }
        // Rows that fail in the preparation leave this null, so no transfer result stays queued
        // for the row after them.
        if (row.putFailure) {
            harness.uploads.fail(row.putFailure);
        }

        EXPECT_TRUE(runtime::runToCompletion(start()));

        EXPECT_EQ(service.state(), AttachmentUploadState::failed);
        EXPECT_EQ(service.failure(), row.failure);
        EXPECT_EQ(service.rpcNoticeHandled(), row.noticeHandled);
        EXPECT_FALSE(service.hasPendingCompletion());
    }
}

TEST_F(TaskAttachmentUploadServiceTest, APickerFailureCountsOnlyWhileSelecting) {
    rpc().fail("PrepareAttachmentUpload", offline());
    ASSERT_TRUE(runtime::runToCompletion(start()));
    ASSERT_TRUE(service.rpcNoticeHandled());

    // Not selecting, so the failure of the preparation stays in place. The call does clear the
    // notice flag, though.
    service.selectionFailed();

    EXPECT_FALSE(service.rpcNoticeHandled());
    EXPECT_EQ(service.failure(), Failure{Failure::PrepareFailed{APIError::network}});
    // Entering the selection clears the earlier failure, and from here on a picker failure is
    // recorded.
    ASSERT_TRUE(service.markSelecting());
    EXPECT_EQ(service.state(), AttachmentUploadState::selecting);
    EXPECT_EQ(service.failure(), std::nullopt);
    service.selectionFailed();
    EXPECT_EQ(service.failure(), Failure{Failure::SelectionFailed{}});
}

TEST_F(TaskAttachmentUploadServiceTest,
       CancellingAnOwedCompletionForgetsItWithoutTheTransferLayer) {
    failCompletion(offline());
    ASSERT_TRUE(service.hasPendingCompletion());
    // The count is taken after the failure, so the last line compares only what the two
    // cancellations add: one change to idle for the first and none for the second.
    const auto changes = states.size();

    service.cancel();

    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    EXPECT_FALSE(service.hasPendingCompletion());
    EXPECT_EQ(service.failure(), std::nullopt);
    EXPECT_FALSE(runtime::runToCompletion(service.retryComplete()));
    runtime::runUntilIdle();
    // The PUT had already been answered, so there was no transfer left to stop.
    EXPECT_EQ(harness.cancelUploads.count(), 0U);
    service.cancel();
    EXPECT_EQ(states.size(), changes + 1);
}

}  // namespace task_attachment_upload_service_test
}  // namespace quorla::app_composition
