/*
 * Drives a ShareTaskWriter against two local servers: a scripted RPC peer that receives the task
 * push and the prepare and complete calls, and a stub storage that receives the file bytes. The
 * prepare answers carry URLs on that storage, which ties the two together. A test scripts the
 * servers, builds a writer, runs an add, then compares what the add returned or threw with what
 * both servers recorded. Taking the peer's calls empties its record, while the storage's requests
 * pile up for the whole test, so loops over several cases have to allow for both.
 */
#include "AppComposition/Share/ShareTaskWriter.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Share/ShareExtractionWriteFailure.h"
#include "AppComposition/Share/ShareTaskWriteFailure.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/testing/TestImages.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/CancellationError.h"
#include "ShareWriterPeerTest.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace share_task_writer_test {

namespace v1 = taskapp::v1;
using app_logic::ShareTaskFile;
using domain::WorkspaceLimitValue;
using Failure = ShareTaskWriteFailure;
using testing::sharePushAnswer;
using testing::SharePushResult;

using ShareLimits = std::map<std::string, WorkspaceLimitValue, std::less<>>;

// The limits every test starts from, each large enough to pass.
ShareLimits shareLimits() {
    // The image limit is five times the PDF limit, so a 1001-byte file fails as a PDF and passes
    // as a PNG, which shows whose limit was applied. Tests override single entries by these keys,
    // and erasing a key counts as having no finite limit.
    return {{"taskAttachmentCountPerTask", WorkspaceLimitValue::finite(10)},
            {"attachmentImageFileSizeLimitBytes", WorkspaceLimitValue::finite(5000)},
            {"attachmentPdfFileSizeLimitBytes", WorkspaceLimitValue::finite(1000)},
            {"workspaceAttachmentStorageLimitBytes", WorkspaceLimitValue::finite(1'000'000)}};
}

// A PDF of `byteSize` bytes.
ShareTaskFile sharedPDF(std::size_t byteSize, std::string name = "a.pdf") {
    // The header is cut to the requested size before padding, so sizes below five work too: 0
    // gives no bytes, 4 gives "%PDF", and 10 gives the five header bytes followed by five 'x'.
    std::string data = std::string("%PDF-").substr(0, byteSize);
    data.resize(byteSize, 'x');
    return {.data = std::move(data), .fileName = std::move(name), .mimeType = "application/pdf"};
}

// A real PNG, padded at its end (past the image's end marker) to `byteSize` bytes.
ShareTaskFile sharedPNG(std::size_t byteSize, std::string name = "photo.png") {
    // The image has to be decodable, because one test has the writer re-encode it. The size check
    // comes before the resize, since a smaller byteSize would cut the PNG short while still giving
    // a file of the requested length.
    std::string data = files::testing::encodedImage(files::testing::cornerImage(64, 48), "png");
    EXPECT_LE(data.size(), byteSize);
    data.resize(byteSize, '\0');
    return {.data = std::move(data), .fileName = std::move(name), .mimeType = "image/png"};
}

class ShareTaskWriterTest : public testing::ShareWriterPeerTest {
protected:
    void SetUp() override {
        // A failed ASSERT in the base leaves just the base's own SetUp, so the failure has to be
        // asked for here before peer_ and transport_ are used.
        ShareWriterPeerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // This is the answer for paths without one of their own, so a test that scripts
        // "/uploads/2" leaves the other uploads succeeding.
        storage_.respondWith({.status = 200});
        scriptServer();
    }

    void TearDown() override {
        // Sleepers on the transfer clock are cancelled first because the base then runs the event
        // loop until it is idle, which lets them finish while the fixture's members still exist.
        transferClock_.cancelSleepers();
        ShareWriterPeerTest::TearDown();
    }

    // The pushes answered by `pushes`, the n-th prepare naming "/uploads/<n>" on the storage, every
    // completion accepted.
    void scriptServer(rpc::PeerBehaviour pushes = rpc::PeerBehaviour::acknowledgeAll()) {
        // Three answers are enough because no add here gets past a third prepare. Each call of
        // scriptServer installs a new sequence that begins at "/uploads/1" again, which is why
        // loops that upload files call it once per row.
        std::vector<rpc::PeerBehaviour> prepared;
        for (int index = 1; index <= 3; ++index) {
            prepared.push_back(rpc::PeerBehaviour::answer(testing::preparedAnswer(
                {.uploadURL = storage_.origin() + "/uploads/" + std::to_string(index)})));
        }
        peer_->script(
            {{"PushTaskMutations", std::move(pushes)},
             {"PrepareAttachmentUpload", rpc::PeerBehaviour::sequence(prepared)},
             {"CompleteAttachmentUpload", rpc::PeerBehaviour::answer(testing::completedAnswer())}});
    }

    // A writer for workspace "w1" whose transfers go through the real attachment HTTP client.
    // Identifiers as a generator might give them; the writer lower-cases each.
    std::shared_ptr<ShareTaskWriter> makeWriter(
        ShareLimits limits = shareLimits(), std::int64_t bytesUsed = 0, bool compressImages = false,
        std::deque<std::string> identifiers = {"TASK-A", "OP-CREATE", "OP-FILE-1", "OP-FILE-2",
                                               "OP-FILE-3", "TASK-B", "OP-B"}) {
        // The add draws its identifiers in order: the task, the create operation, then one for
        // each file. With the default list a first add therefore creates "task-a" by "op-create"
        // and uploads its first file under "op-file-1". A scheduled due draws one more between the
        // create and the files, so a test with a due must pass its own list.
        domain::Workspace workspace;
        workspace.id = domain::WorkspaceId{"w1"};
        workspace.compressAttachmentImages = compressImages;
        auto transfer = attachmentHTTPUploadTransfer(client_);
        return ShareTaskWriter::create(
            transport_,
            {.workspace = std::move(workspace),
             .attachmentBytesUsed = bytesUsed,
             .limits = {std::move(limits)}},
            "en", transfer.upload,
            [this, cancelUpload = transfer.cancelUpload](std::optional<std::string> operationID) {
                // The identifier is recorded before the call is passed on, so a test can see which
                // upload was cancelled while the HTTP client still carries out the cancellation.
                cancelledUploads_.push_back(operationID);
                return cancelUpload(std::move(operationID));
            },
            std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(std::move(identifiers)),
            storage_.origin());
    }

    // Hands back the running add without waiting for it, so a test can cancel while an upload
    // hangs. due_ is read during this call, so a test that wants a due must set it beforehand.
    [[nodiscard]] QCoro::Task<ShareTaskWriteOutcome> startAdd(
        ShareTaskWriter& writer, std::vector<ShareTaskFile> files,
        runtime::CancellationToken token = {}) {
        app_logic::AIExtractionDraft draft;
        draft.title = "Shared";
        draft.due = due_;
        return writer.add(std::move(draft), domain::ListId{"l1"}, std::move(files),
                          std::move(token));
    }

    // Drives the event loop until the add ends. An exception from the add comes out of this call,
    // which the EXPECT_THROW checks rely on.
    ShareTaskWriteOutcome add(ShareTaskWriter& writer, std::vector<ShareTaskFile> files) {
        return runtime::runToCompletion(startAdd(writer, std::move(files)));
    }

    // What the add throws as a ShareTaskWriteFailure; none when it throws something else or
    // nothing.
    std::optional<Failure> writeFailureOf(ShareTaskWriter& writer,
                                          std::vector<ShareTaskFile> files) {
        // Other exceptions are swallowed, so an empty result does not prove that the add
        // succeeded. Tests that expect success also count the completed uploads.
        try {
            (void)add(writer, std::move(files));
        } catch (const Failure& failure) {
            return failure;
        } catch (...) {
        }
        return std::nullopt;
    }

    // The operation identifiers of the completions the server received since the last take.
    std::vector<std::string> completedOperations(const std::vector<rpc::PeerCall>& calls) {
        // Works on a list already taken from the peer, because taking it empties the record. One
        // takeCalls can thus serve both this method and preparedOperations.
        std::vector<std::string> operations;
        for (const auto& call : calls) {
            if (call.path == std::string(testing::kShareServicePath) + "CompleteAttachmentUpload") {
                v1::CompleteAttachmentUploadRequest request;
                // ASSERT cannot be used in a function that returns a value, so an unreadable
                // request is reported by EXPECT and the loop goes on.
                EXPECT_TRUE(request.ParseFromString(call.request));
                operations.push_back(request.operation_id());
            }
        }
        return operations;
    }

    std::vector<std::string> preparedOperations(const std::vector<rpc::PeerCall>& calls) {
        // An operation listed here but not by completedOperations is an upload that was begun and
        // not confirmed. When the second of three PUTs fails, this gives op-file-1, op-file-2 and
        // op-file-3, and the other op-file-1 and op-file-3.
        std::vector<std::string> operations;
        for (const auto& call : calls) {
            if (call.path == std::string(testing::kShareServicePath) + "PrepareAttachmentUpload") {
                v1::PrepareAttachmentUploadRequest request;
                EXPECT_TRUE(request.ParseFromString(call.request));
                operations.push_back(request.operation_id());
            }
        }
        return operations;
    }

    rpc::StubHttpServer storage_;
    // Has to be declared before client_, whose initializer uses it; the reverse order of
    // destruction then also lets the clock outlive this reference to the client.
    runtime::FakeClock transferClock_{0};
    std::shared_ptr<files::AttachmentHTTPClient> client_ =
        files::AttachmentHTTPClient::create(transferClock_);
    // Filled by the cancel callback that makeWriter passes on. It gathers entries from all writers
    // of a test, so a loop must clear it before each row.
    std::vector<std::optional<std::string>> cancelledUploads_;
    // Without a due the add sends a single push. A scheduled due makes it send a second one after
    // the create.
    domain::Due due_ = domain::NoDue{};
};

TEST_F(ShareTaskWriterTest, CreatesTheTaskThenUploadsEachFileUnderItsOwnOperation) {
    auto writer = makeWriter();

    const auto outcome = add(*writer, {sharedPDF(10, "one.pdf"), sharedPNG(1001)});

    EXPECT_EQ(outcome, (ShareTaskWriteOutcome{.taskID = domain::TaskId{"task-a"},
                                              .dueFailed = false,
                                              .assigneesFailed = false,
                                              .attachmentFailures = {}}));
    EXPECT_FALSE(outcome.hasPartialFailure());
    const auto calls = peer_->takeCalls();
    // One push, then a prepare and a complete for each of the two files. The PUTs go to the
    // storage and are not counted here, so calls[1] is the first file's prepare.
    ASSERT_EQ(calls.size(), 5U);
    EXPECT_EQ(calls[0].path, std::string(testing::kShareServicePath) + "PushTaskMutations");
    EXPECT_EQ(preparedOperations(calls), (std::vector<std::string>{"op-file-1", "op-file-2"}));
    EXPECT_EQ(completedOperations(calls), (std::vector<std::string>{"op-file-1", "op-file-2"}));
    v1::PrepareAttachmentUploadRequest first;
    ASSERT_TRUE(first.ParseFromString(calls[1].request));
    EXPECT_EQ(first.workspace_id().value(), "w1");
    EXPECT_EQ(first.task_id().value(), "task-a");
    EXPECT_EQ(first.file_name(), "one.pdf");
    EXPECT_EQ(first.declared_byte_size(), 10U);
    const auto& puts = storage_.requests();
    ASSERT_EQ(puts.size(), 2U);
    EXPECT_EQ(puts[0].method, "PUT");
    EXPECT_EQ(puts[0].path, "/uploads/1");
    EXPECT_EQ(puts[0].headers.at("content-type"), "application/pdf");
    // The contents depend on the size alone, so a PDF built under another name has the same bytes.
    // With compression off, the files must arrive unchanged.
    EXPECT_EQ(puts[0].body, sharedPDF(10).data);
    EXPECT_EQ(puts[1].path, "/uploads/2");
    EXPECT_EQ(puts[1].headers.at("content-type"), "image/png");
    EXPECT_EQ(puts[1].body, sharedPNG(1001).data);
}

TEST_F(ShareTaskWriterTest, WithoutFilesNoLimitIsConsulted) {
    // Both limits would refuse even one file: the count is negative, and 200 bytes are in use
    // where 100 are allowed. The add succeeds because there is no file to measure.
    auto limits = shareLimits();
    limits["taskAttachmentCountPerTask"] = WorkspaceLimitValue::finite(-1);
    limits["workspaceAttachmentStorageLimitBytes"] = WorkspaceLimitValue::finite(100);
    auto writer = makeWriter(limits, 200);

    EXPECT_EQ(add(*writer, {}).taskID, domain::TaskId{"task-a"});

    EXPECT_EQ(calledMethods(), std::vector<std::string>{"PushTaskMutations"});
}

TEST_F(ShareTaskWriterTest, MoreFilesThanTheApplicableCountFailBeforeAnyCall) {
    // Above ten files the failure names 10 whatever the workspace allows, even for 11 files where
    // the workspace allows 3. Up to ten files, the workspace's own limit decides: 4 files against
    // 3 report 3. A negative limit is reported as 0, and a number of files equal to the limit
    // passes.
    const struct {
        std::size_t files;
        WorkspaceLimitValue limit;
        std::optional<std::int64_t> failingLimit;
    } cases[] = {
        {11, WorkspaceLimitValue::finite(20), 10},
        {11, WorkspaceLimitValue::unlimited(), 10},
        {11, WorkspaceLimitValue::finite(3), 10},
        {4, WorkspaceLimitValue::finite(3), 3},
        {1, WorkspaceLimitValue::finite(-1), 0},
        {3, WorkspaceLimitValue::finite(3), std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.files) + " files, limit " +
                     (row.limit.finiteValue ? std::to_string(*row.limit.finiteValue) : "none"));
        scriptServer();
        auto limits = shareLimits();
        limits["taskAttachmentCountPerTask"] = row.limit;
        auto writer = makeWriter(limits);
        // The row repeats one and the same file, so files with equal names and contents are
        // accepted and each uploaded under its own operation.
        const std::vector<ShareTaskFile> files(row.files, sharedPDF(10));

        if (row.failingLimit) {
            EXPECT_EQ(writeFailureOf(*writer, files),
                      Failure(Failure::AttachmentCountLimitExceeded{.limit = *row.failingLimit}));
            EXPECT_TRUE(calledMethods().empty());
        } else {
            EXPECT_TRUE(add(*writer, files).attachmentFailures.empty());
            // Just the row with three files expects success, hence the fixed number.
            EXPECT_EQ(completedOperations(peer_->takeCalls()).size(), 3U);
        }
    }
}

TEST_F(ShareTaskWriterTest, AFileOfAnotherTypeOrAnUnusableOneStopsTheAddBeforeAnyCall) {
    const ShareTaskFile png = sharedPNG(200);
    // A refused type gives UnsupportedFile; missing bytes, a missing name or a leading space in
    // the name give InvalidFile. In the HEIC row the bytes are a PNG, so the declared type alone
    // does not get a file through. The last row holds a good file, an unsupported one and an empty
    // one and expects UnsupportedFile: the first bad file in order decides.
    const struct {
        const char* label;
        std::vector<ShareTaskFile> files;
        Failure expected;
    } cases[] = {
        {"plain text",
         {{.data = "hello", .fileName = "a.txt", .mimeType = "text/plain"}},
         Failure(Failure::UnsupportedFile{})},
        {"JPEG spelled in capitals",
         {{.data = png.data, .fileName = "a.jpg", .mimeType = "image/JPEG"}},
         Failure(Failure::UnsupportedFile{})},
        {"HEIC that is neither HEIC nor HEIF",
         {{.data = png.data, .fileName = "a.heic", .mimeType = "image/heic"}},
         Failure(Failure::UnsupportedFile{})},
        {"a PDF without bytes", {sharedPDF(0)}, Failure(Failure::InvalidFile{})},
        {"a PDF without a name", {sharedPDF(10, "")}, Failure(Failure::InvalidFile{})},
        {"a name with a leading space", {sharedPDF(10, " a.pdf")}, Failure(Failure::InvalidFile{})},
        {"the second of three unsupported",
         {sharedPDF(10),
          {.data = "x", .fileName = "b.txt", .mimeType = "text/plain"},
          sharedPDF(0)},
         Failure(Failure::UnsupportedFile{})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        auto writer = makeWriter();

        EXPECT_EQ(writeFailureOf(*writer, row.files), row.expected);

        // The good first file of the last row must not be sent either. All files are checked
        // before the create is pushed, so a refused share leaves no task behind.
        EXPECT_TRUE(calledMethods().empty());
        EXPECT_TRUE(storage_.requests().empty());
    }
}

TEST_F(ShareTaskWriterTest, EachFileIsMeasuredAgainstTheLimitOfItsKindAndAllAgainstTheStorage) {
    // The limits are inclusive: with 90 of 100 bytes used, 4 + 6 reaches exactly 100 and passes,
    // while 5 + 6 would reach 101 and fails. The sizes of all files are added up, since either
    // file would fit by itself. The storage failure reports the usage before the add, 90, and not
    // the 101 it would have led to.
    const struct {
        const char* label;
        std::vector<ShareTaskFile> files;
        std::int64_t bytesUsed;
        std::int64_t storageLimit;
        std::optional<Failure> expected;
    } cases[] = {
        {"a PDF at the PDF limit", {sharedPDF(1000)}, 0, 1'000'000, std::nullopt},
        {"a PDF one byte over",
         {sharedPDF(1001)},
         0,
         1'000'000,
         Failure(Failure::FileSizeLimitExceeded{.byteSize = 1001, .limit = 1000})},
        {"a PNG of that size under the image limit", {sharedPNG(1001)}, 0, 1'000'000, std::nullopt},
        {"a PNG over the image limit",
         {sharedPNG(5001)},
         0,
         1'000'000,
         Failure(Failure::FileSizeLimitExceeded{.byteSize = 5001, .limit = 5000})},
        {"10 bytes into the 10 left", {sharedPDF(4), sharedPDF(6)}, 90, 100, std::nullopt},
        {"11 bytes into the 10 left",
         {sharedPDF(5), sharedPDF(6)},
         90,
         100,
         Failure(Failure::WorkspaceStorageLimitExceeded{.usedBytes = 90, .limitBytes = 100})},
        {"a storage limit already passed",
         {sharedPDF(1)},
         101,
         100,
         Failure(Failure::WorkspaceStorageLimitExceeded{.usedBytes = 101, .limitBytes = 100})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        scriptServer();
        auto limits = shareLimits();
        limits["workspaceAttachmentStorageLimitBytes"] =
            WorkspaceLimitValue::finite(row.storageLimit);
        auto writer = makeWriter(limits, row.bytesUsed);

        EXPECT_EQ(writeFailureOf(*writer, row.files), row.expected);

        const auto calls = peer_->takeCalls();
        if (row.expected) {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(completedOperations(calls).size(), row.files.size());
        }
    }
}

TEST_F(ShareTaskWriterTest, WithoutAFiniteLimitFilesAreHeldToTheLargestAndStorageIsNotChecked) {
    ShareLimits limits = shareLimits();
    // The two kinds are freed in different ways, the PDF limit by an unlimited value and the image
    // limit by a missing key. Both must lead to the same absolute maximum.
    limits["attachmentPdfFileSizeLimitBytes"] = WorkspaceLimitValue::unlimited();
    limits.erase("attachmentImageFileSizeLimitBytes");
    limits["workspaceAttachmentStorageLimitBytes"] = WorkspaceLimitValue::unlimited();
    const std::int64_t largest = domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;

    // The failure names the absolute maximum as its limit. The billion bytes already in use play
    // no part, because the storage limit is unlimited.
    EXPECT_EQ(writeFailureOf(*makeWriter(limits, 1'000'000'000),
                             {sharedPDF(static_cast<std::size_t>(largest) + 1)}),
              Failure(Failure::FileSizeLimitExceeded{.byteSize = largest + 1, .limit = largest}));
    EXPECT_TRUE(calledMethods().empty());

    // 6000 bytes are above the 5000 that shareLimits gives images, so success shows that the
    // missing key lifted that limit. The temporary writer lives until the end of the full
    // expression, and the add has finished by then.
    const auto outcome = add(*makeWriter(limits, 1'000'000'000), {sharedPNG(6000)});

    EXPECT_TRUE(outcome.attachmentFailures.empty());
    EXPECT_EQ(completedOperations(peer_->takeCalls()).size(), 1U);
}

TEST_F(ShareTaskWriterTest, ReEncodedImagesAreMeasuredAndSentAsTheirJPEG) {
    // The shared PNG is larger than both limits; its JPEG fits both.
    auto limits = shareLimits();
    // With this limit and the image limit both at 5000, the 8000 shared bytes would fail either
    // check. The add can pass only if the sizes are taken after re-encoding.
    limits["workspaceAttachmentStorageLimitBytes"] = WorkspaceLimitValue::finite(5000);
    auto writer = makeWriter(limits, 0, true);

    EXPECT_TRUE(add(*writer, {sharedPNG(8000, "photo.png")}).attachmentFailures.empty());

    const auto& puts = storage_.requests();
    ASSERT_EQ(puts.size(), 1U);
    EXPECT_EQ(puts[0].headers.at("content-type"), "image/jpeg");
    ASSERT_GE(puts[0].body.size(), 2U);
    // A JPEG begins with the bytes FF D8, so this looks at the content itself and not just at the
    // declared type.
    EXPECT_EQ(puts[0].body.substr(0, 2), "\xFF\xD8");
    EXPECT_LT(puts[0].body.size(), 5000U);
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 3U);
    v1::PrepareAttachmentUploadRequest prepare;
    ASSERT_TRUE(prepare.ParseFromString(calls[1].request));
    // The name's extension follows the new format, and the declared size is that of the JPEG sent
    // to the storage, not the 8000 bytes that were shared.
    EXPECT_EQ(prepare.file_name(), "photo.jpg");
    EXPECT_EQ(prepare.declared_mime_type(), v1::ATTACHMENT_MIME_TYPE_JPEG);
    EXPECT_EQ(prepare.declared_byte_size(), puts[0].body.size());
}

TEST_F(ShareTaskWriterTest, AFileTypedHEICWhoseBytesAreHEIFGoesAsHEIF) {
    // The upload's type comes from the bytes, not from the declared image/heic, and the bytes are
    // sent as they are. A PNG under the same declared type is refused as unsupported.
    const std::string heif = files::testing::withOnlyGeneralBrand(
        files::testing::heic({files::testing::cornerImage(16, 16)}));
    auto writer = makeWriter();

    EXPECT_TRUE(add(*writer, {{.data = heif, .fileName = "a.heic", .mimeType = "image/heic"}})
                    .attachmentFailures.empty());

    ASSERT_EQ(storage_.requests().size(), 1U);
    EXPECT_EQ(storage_.requests()[0].headers.at("content-type"), "image/heif");
    EXPECT_EQ(storage_.requests()[0].body, heif);
}

TEST_F(ShareTaskWriterTest, AFailedUploadIsReportedAndTheNextFileStillGoes) {
    storage_.respondTo("/uploads/2", {.status = 500});
    auto writer = makeWriter();

    const auto outcome = add(*writer, {sharedPDF(10), sharedPDF(11), sharedPDF(12)});

    // The failed upload is returned in the outcome and not thrown, because the task has been
    // created by then and the other files can still be attached.
    EXPECT_EQ(
        outcome.attachmentFailures,
        std::vector<TaskAttachmentUploadFailure>{TaskAttachmentUploadFailure{
            TaskAttachmentUploadFailure::UploadFailed{TaskAttachmentUploadHTTPError::http(500)}}});
    EXPECT_TRUE(outcome.hasPartialFailure());
    const auto calls = peer_->takeCalls();
    EXPECT_EQ(preparedOperations(calls),
              (std::vector<std::string>{"op-file-1", "op-file-2", "op-file-3"}));
    EXPECT_EQ(completedOperations(calls), (std::vector<std::string>{"op-file-1", "op-file-3"}));
    // Three requests for three files: the upload answered with 500 is tried once and not repeated.
    EXPECT_EQ(storage_.requests().size(), 3U);
}

TEST_F(ShareTaskWriterTest, AFailedDueIsReportedAndTheFilesStillGo) {
    // The first push, the create, is acknowledged; the second, the due, is rejected. The rejection
    // has to name the operation the writer really sent, so "op-due" must match the third scripted
    // identifier in lower case.
    scriptServer(
        rpc::PeerBehaviour::sequence({rpc::PeerBehaviour::acknowledgeAll(),
                                      rpc::PeerBehaviour::answer(sharePushAnswer(
                                          {{.operationID = "op-due", .rejected = true}}))}));
    due_ = domain::ScheduledDue{.at = {.seconds = 1'700'000'000},
                                .timeZone = domain::IanaTimeZone("UTC")};
    auto writer =
        makeWriter(shareLimits(), 0, false, {"TASK-A", "OP-CREATE", "OP-DUE", "OP-FILE-1"});

    const auto outcome = add(*writer, {sharedPDF(10)});

    EXPECT_TRUE(outcome.dueFailed);
    EXPECT_FALSE(outcome.assigneesFailed);
    EXPECT_TRUE(outcome.hasPartialFailure());
    EXPECT_TRUE(outcome.attachmentFailures.empty());
    EXPECT_EQ(completedOperations(peer_->takeCalls()), std::vector<std::string>{"op-file-1"});
}

TEST_F(ShareTaskWriterTest, CancelledBeforeTheAddNothingIsSent) {
    auto writer = makeWriter();
    writer->cancel();

    EXPECT_THROW((void)add(*writer, {sharedPDF(10)}), runtime::CancellationError);

    runtime::CancellationSource running;
    running.cancel();
    // A new writer is needed because the first one is already cancelled. Here the token passed to
    // the add is what stops it.
    EXPECT_THROW(
        (void)runtime::runToCompletion(startAdd(*makeWriter(), {sharedPDF(10)}, running.token())),
        runtime::CancellationError);
    EXPECT_TRUE(calledMethods().empty());
}

// The second upload hangs on the storage until the cancellation; a third file, where there is
// one, is never prepared.
TEST_F(ShareTaskWriterTest, CancelledDuringTheSecondUploadTheFirstStaysAndNoOtherFileGoes) {
    const struct {
        const char* label;
        bool byTheWriter;
        std::size_t files;
    } cases[] = {{"the writer cancelled", true, 3},
                 {"the running task cancelled", false, 3},
                 {"the writer cancelled during the last upload", true, 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        scriptServer();
        // The request is received but gets no answer, so the second upload stays open until
        // something cancels it.
        storage_.respondTo("/uploads/2", {.hang = true});
        cancelledUploads_.clear();
        auto writer = makeWriter();
        runtime::CancellationSource running;
        auto adding = startAdd(*writer, std::vector<ShareTaskFile>(row.files, sharedPDF(10)),
                               running.token());
        // The storage keeps the requests of earlier rows, so this row's PUTs are counted from
        // here. The number must be read before this add's first PUT arrives, or the wait for two
        // more would not be met.
        const auto putsBefore = storage_.requests().size();
        // Once the second PUT has arrived, the first file is complete and the second is under way.
        // Cancelling sooner could stop the add at another step.
        ASSERT_TRUE(
            runtime::runUntil([&] { return storage_.requests().size() == putsBefore + 2; }));

        if (row.byTheWriter) {
            writer->cancel();
        } else {
            running.cancel();
        }

        // The add throws even when the last file was the one uploading, so a cancelled add does
        // not pass for one with a failed attachment.
        EXPECT_THROW((void)runtime::runToCompletion(std::move(adding)), runtime::CancellationError);
        const auto calls = peer_->takeCalls();
        EXPECT_EQ(preparedOperations(calls), (std::vector<std::string>{"op-file-1", "op-file-2"}));
        EXPECT_EQ(completedOperations(calls), std::vector<std::string>{"op-file-1"});
        if (row.byTheWriter) {
            // The cancel callback may run after the add has thrown, so the loop is driven until
            // its entry appears. The row cancelled through the token makes no claim about this
            // callback.
            EXPECT_TRUE(runtime::runUntil([&] { return !cancelledUploads_.empty(); }));
            EXPECT_EQ(cancelledUploads_, (std::vector<std::optional<std::string>>{"op-file-2"}));
        }
    }
}

TEST_F(ShareTaskWriterTest, AfterAnUncertainCreateTheNextAddPreparesAgainAndSendsNothing) {
    // The answer holds two results for the one operation that was pushed, so it does not settle
    // whether the task was created. The add fails and uploads nothing.
    scriptServer(rpc::PeerBehaviour::answer(
        sharePushAnswer({{.operationID = "op-create"}, {.operationID = "op-create"}})));
    auto writer = makeWriter();

    EXPECT_THROW((void)add(*writer, {sharedPDF(10)}), ShareExtractionWriteFailure);
    EXPECT_EQ(calledMethods(), std::vector<std::string>{"PushTaskMutations"});

    // Files are checked anew on each add, before the earlier create is considered: the empty PDF
    // gets its own failure, while a good file meets the create's failure again. calledMethods has
    // already taken the first push, so the empty list below shows that neither later add sent
    // anything.
    EXPECT_EQ(writeFailureOf(*writer, {sharedPDF(0)}), Failure(Failure::InvalidFile{}));
    EXPECT_THROW((void)add(*writer, {sharedPDF(10)}), ShareExtractionWriteFailure);
    EXPECT_TRUE(calledMethods().empty());
    EXPECT_TRUE(storage_.requests().empty());
}

}  // namespace share_task_writer_test
}  // namespace quorla::app_composition
