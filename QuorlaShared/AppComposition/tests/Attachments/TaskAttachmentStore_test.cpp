/*
 * Drives the attachment store through picking, uploading, opening and deleting, and checks what
 * its host gets to see. The fixture runs it over a real upload service whose server and storage
 * answers are scripted, while opening and removing go to fakes that a test answers or fails. The
 * store asks a closure for the shown task, so a test changes the task, its lock or its limits by
 * assigning `shown`. An upload starts with upload(), which requests a picker, and goes on with
 * selected() or importPhoto(), which hand over the file. Outcomes are read from the service's
 * state, the notices, the limit prompts and the analytics events.
 */
#include "AppComposition/Attachments/TaskAttachmentStore.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppComposition/testing/Attachments/TaskAttachmentUploadHarness.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Domain/testing/TaskFixtures.h"
#include "Files/AttachmentFileImportError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_attachment_store_test {

using app_logic::AttachmentSelectionSource;
using app_logic::AttachmentUploadState;
using app_logic::ProductAttachmentAction;
using app_logic::ProductAttachmentMediaType;
using app_logic::ProductEvent;
using app_logic::ProductFlowResult;
using app_logic::testing::FakeAsyncCall;

// 10 × 1024 × 1024 bytes. The value is a whole number that a double holds exactly, so the cast in
// shownContext does not shift the boundary that the limit test checks to the byte.
constexpr std::int64_t kPdfLimit = 10'485'760;

// Builds a complete expected event, so tests can compare whole vectors and thereby check the
// number and order of events as well as their content.
ProductEvent event(ProductAttachmentAction action, ProductAttachmentMediaType mediaType,
                   ProductFlowResult result) {
    return {ProductEvent::AttachmentOperationCompleted{
        .action = action, .mediaType = mediaType, .result = result}};
}

// The domain's minimal task ("t-1" in "w-1", shown to "u-1") holding the fixture attachments
// `tags` (PDFs of 2048 bytes), with a PDF limit of 10 MiB and no image limit.
TaskAttachmentContext shownContext(const std::string& tags = "a") {
    auto task = domain::testing::minimalTask();
    // One attachment per letter: "abc" gives a task with three, which is how a test reaches a
    // count limit of 3.
    for (const char tag : tags) {
        task.attachments.push_back(domain::testing::validAttachment(tag));
    }
    // INFINITY works as "no limit" because no finite file size compares greater than it. Both
    // count limits start at 10, and a test lowers attachmentCountLimit alone to make the task
    // full.
    return {.isListLocked = false,
            .userId = domain::UserId{"u-1"},
            .task = std::move(task),
            .attachmentCountLimit = 10,
            .workspaceLimits = {.imageBytesPerFile = INFINITY,
                                .pdfBytesPerFile = static_cast<double>(kPdfLimit),
                                .storageBytesPerWorkspace = INFINITY,
                                .taskAttachmentCount = 10},
            .compressAttachmentImages = true};
}

// Both parameters are taken by value so that the coroutine's frame owns them for as long as it
// lives.
QCoro::Task<PickedPhoto> loadedPhoto(std::exception_ptr failure, std::string mimeType) {
    if (failure) {
        // Thrown inside a coroutine, the exception is kept in the task and reaches whoever awaits
        // it, as a failed photo load would, instead of leaving the call itself. The MIME type
        // plays no part in this case.
        std::rethrow_exception(failure);
    }
    co_return PickedPhoto{
        .bytes = "GIF89a", .byteSize = 6, .fileName = "photo.gif", .mimeType = std::move(mimeType)};
}

// The store takes ids as plain strings. The same letter gives the same id on each call, so a test
// can name an attachment that shownContext put into the task.
std::string attachmentId(char tag) {
    return domain::testing::validAttachment(tag).id.value;
}

// The store over the real upload service and attachment calls (the server scripted, the PUT
// held), with its host's functions recorded or held.
class TaskAttachmentStoreTest : public ::testing::Test {
protected:
    // Puts the store in the foreground before a test starts, since in the background it requests
    // no picker and opens no file.
    TaskAttachmentStoreTest() { store.setBackground(false); }

    // Coroutines still suspended on a held open or removal are failed and then run until nothing
    // is left to do. This has to happen in the destructor's body, while the members they refer to
    // still exist; members are destroyed only after it.
    ~TaskAttachmentStoreTest() override {
        const auto gone = std::make_exception_ptr(runtime::BrokenPromiseError());
        opens.failWaiting(gone);
        removals.failWaiting(gone);
        runtime::runUntilIdle();
    }

    TaskAttachmentUploadService& service() { return store.uploadService(); }
    app_logic::testing::FakeTaskAppRPC& rpc() { return *upload.rpc; }

    // Picks `data` as a PDF from the file picker and runs the upload to its end.
    void uploadPdf(std::int64_t size, const std::string& data) {
        // The selection has to be started first: for the file picker this moves the service to
        // selecting, the state from which the chosen file is then taken.
        runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
        // The size is passed apart from the bytes, so a test can declare a size that the data does
        // not have.
        runtime::runToCompletion(
            store.selected(data, "report.pdf", domain::AttachmentMimeType::pdf, size));
    }
    // The default file's declared size of 5 matches the five characters of its data.
    void uploadPdf() { uploadPdf(5, "%PDF-"); }

    std::vector<ProductEvent>& events() { return analytics->events; }

    testing::TaskAttachmentUploadHarness upload;
    // Read afresh by the store's context closure, so an assignment here takes effect the next time
    // the store asks.
    std::optional<TaskAttachmentContext> shown = shownContext();
    // Calls wait here until the test answers or fails them, which lets it look at the store while
    // an open is still running.
    FakeAsyncCall<void, TaskAttachmentContext, domain::TaskAttachment> opens{"openFile"};
    // The bool is the removal's result: true for done, false for failed.
    FakeAsyncCall<bool, domain::AttachmentId> removals{"remove"};
    int viewerCancels = 0;
    std::vector<std::string> notices;
    std::vector<TaskAttachmentLimitPrompt> prompts;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    // Declared after the members it uses, because its initialiser already calls
    // upload.makeService() and copies analytics. Members are destroyed in reverse order, so the
    // store also goes before the fakes its closures refer to.
    TaskAttachmentStore store{{
        .uploadService = upload.makeService(),
        .context = [this] { return shown; },
        .openFile =
            [this](TaskAttachmentContext context, domain::TaskAttachment attachment,
                   runtime::CancellationToken) {
                // The cancellation token is not recorded, so a call consists of the context and
                // the attachment, and std::get<1> on it yields the attachment.
                return opens.call(std::move(context), std::move(attachment));
            },
        .cancelViewer = [this] { ++viewerCancels; },
        .remove = [this](domain::AttachmentId id) { return removals.call(std::move(id)); },
        .notice =
            [this](std::string key, bool error) {
                // Applies to every test of the fixture: a notice that is not flagged as an error
                // fails the test that caused it.
                EXPECT_TRUE(error);
                notices.push_back(std::move(key));
            },
        .limitPrompt =
            [this](const TaskAttachmentLimitPrompt& prompt) { prompts.push_back(prompt); },
        .analytics = analytics,
    }};
};

TEST_F(TaskAttachmentStoreTest, ThePickerIsRequestedOnlyWhenTheTaskMayTakeAFile) {
    // Set up before the rows run, so it counts signals across all of them.
    QSignalSpy requested(&store, &TaskAttachmentStore::selectionRequestedChanged);
    struct Case {
        const char* name;
        int countLimit;
        bool locked;
        bool asks;
    };
    // Nothing resets the store between rows, so the row that requests the picker stands last and
    // the refused rows meet an idle service. All rows show three attachments: a limit of 3 leaves
    // no room, a limit of 10 does unless the list is locked.
    const Case cases[] = {
        {"three of three", 3, false, false},
        {"locked list", 10, true, false},
        {"no lower limit than every task's", 10, false, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        shown = shownContext("abc");
        shown->attachmentCountLimit = row.countLimit;
        shown->isListLocked = row.locked;

        runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));

        EXPECT_EQ(store.selectionRequested(), row.asks);
        EXPECT_EQ(service().state(),
                  row.asks ? AttachmentUploadState::selecting : AttachmentUploadState::idle);
    }
    // The two refused rows emit no signal; the single change comes from the last row.
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(store.selectionSourceRawValue(), "files");
}

TEST_F(TaskAttachmentStoreTest, ThePhotoPickerMarksNothingUntilAPhotoIsPicked) {
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::photoLibrary));

    EXPECT_TRUE(store.selectionRequested());
    EXPECT_EQ(store.selectionSource(), AttachmentSelectionSource::photoLibrary);
    // Unlike the file picker, which puts the service into selecting at once, the photo library
    // leaves it idle while the picker is open. Dismissing the picker therefore only has to clear
    // the request.
    EXPECT_EQ(service().state(), AttachmentUploadState::idle);
    store.photoPickerDismissed();
    EXPECT_FALSE(store.selectionRequested());

    // A service that refuses to select leaves the picker unrequested.
    service().setInBackground(true);
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::photoLibrary));
    EXPECT_FALSE(store.selectionRequested());
}

TEST_F(TaskAttachmentStoreTest, AFileAtItsLimitUploadsAndOneByteMoreIsRefused) {
    // Answers for exactly one upload: prepare, complete and the PUT. The second file has none and
    // must not need any.
    rpc().answer(testing::preparedAnswer());
    rpc().answer(testing::completedAnswer());
    upload.uploads.answer(testing::putAnswer(201));

    // The data really has 10,485,760 bytes here, equal to the limit, which shows that the limit
    // itself is still allowed.
    uploadPdf(kPdfLimit, std::string(kPdfLimit, 'p'));

    EXPECT_EQ(service().state(), AttachmentUploadState::succeeded);
    EXPECT_TRUE(prompts.empty());
    // Remembered so that the refused file can be shown to add no server call.
    const std::size_t calls = rpc().calls().size();
    // The declared size is 10,485,761 while the data has nine bytes, so the refusal goes by the
    // declared size.
    uploadPdf(kPdfLimit + 1, "too large");
    // The prompt carries the limit, not the size of the refused file.
    EXPECT_EQ(prompts, (std::vector<TaskAttachmentLimitPrompt>{
                           {TaskAttachmentLimitPrompt::FileTooLarge{.limit = kPdfLimit}}}));
    // The refusal also ends the selection: the service is back at idle, not left in selecting.
    EXPECT_EQ(service().state(), AttachmentUploadState::idle);
    EXPECT_EQ(rpc().calls().size(), calls);
    EXPECT_TRUE(notices.empty());
    // A file refused before any server call still counts as a failed upload.
    EXPECT_EQ(events(), (std::vector<ProductEvent>{
                            event(ProductAttachmentAction::upload, ProductAttachmentMediaType::pdf,
                                  ProductFlowResult::succeeded),
                            event(ProductAttachmentAction::upload, ProductAttachmentMediaType::pdf,
                                  ProductFlowResult::failed)}));
}

TEST_F(TaskAttachmentStoreTest, AKindWithoutALimitIsLeftToTheServer) {
    // The context has no image limit, so the store lets the five bytes through and the refusal
    // comes from the server. Its limitBytes of 4 is what the prompt must show.
    rpc().answer(testing::prepareRejectedAnswer(
        {.reason = 5, .fileSize = testing::FileSizeDetails{.limitBytes = 4, .declaredBytes = 5}}));
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));

    // The last hex escape ends before the x, which is not a hex digit, so the literal has five
    // bytes and agrees with the declared size.
    runtime::runToCompletion(
        store.selected("\xFF\xD8\xFF\xE0x", "photo.jpg", domain::AttachmentMimeType::jpeg, 5));

    EXPECT_EQ(prompts, (std::vector<TaskAttachmentLimitPrompt>{
                           {TaskAttachmentLimitPrompt::FileTooLarge{.limit = 4}}}));
    EXPECT_EQ(events(), (std::vector<ProductEvent>{event(ProductAttachmentAction::upload,
                                                         ProductAttachmentMediaType::image,
                                                         ProductFlowResult::failed)}));
}

TEST_F(TaskAttachmentStoreTest, APickedPhotoWithoutAKindOrUnreadableEndsTheSelection) {
    struct Case {
        const char* name;
        std::optional<std::string> mimeType;
        std::exception_ptr failure;
        const char* notice;
    };
    // The first two rows load a photo whose type is not accepted; "image/HEIC" shows that the
    // comparison respects letter case. The other two fail while loading, so their type is never
    // read.
    const Case cases[] = {
        {"type in another letter case", "image/HEIC", nullptr,
         "attachmentUnsupportedFormatMessage"},
        {"type outside the kinds", "image/bmp", nullptr, "attachmentUnsupportedFormatMessage"},
        {"unsupported", std::nullopt,
         std::make_exception_ptr(files::AttachmentFileImportError::unsupportedMime),
         "attachmentUnsupportedFormatMessage"},
        {"unreadable", std::nullopt,
         std::make_exception_ptr(files::AttachmentFileImportError::readFailed),
         "attachmentSelectionFailedMessage"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Only the notices are cleared for each row. Server calls and events pile up on purpose
        // and are checked once after the loop.
        notices.clear();
        std::vector<bool> compressFlags;
        runtime::runToCompletion(store.upload(AttachmentSelectionSource::photoLibrary));

        // The lambda is no coroutine itself: it notes the flag and returns loadedPhoto's task. Its
        // references to row and compressFlags hold because the import runs to its end within this
        // pass of the loop.
        runtime::runToCompletion(store.importPhoto([&](bool compress) -> QCoro::Task<PickedPhoto> {
            compressFlags.push_back(compress);
            return loadedPhoto(row.failure, row.mimeType.value_or(""));
        }));

        EXPECT_FALSE(store.selectionRequested());
        // The loader is called exactly once, with the compressAttachmentImages value of the shown
        // context.
        EXPECT_EQ(compressFlags, std::vector<bool>{true});
        EXPECT_EQ(notices, std::vector<std::string>{row.notice});
        // All four rows end in the same service failure; only the notice tells an unsupported
        // format from an unreadable photo.
        EXPECT_EQ(service().failure(),
                  TaskAttachmentUploadFailure{TaskAttachmentUploadFailure::SelectionFailed{}});
    }
    EXPECT_TRUE(rpc().calls().empty());
    // A photo that never became a file is not counted as an upload, so no event is recorded.
    EXPECT_TRUE(events().empty());
}

TEST_F(TaskAttachmentStoreTest, ASizeOfZeroIsLeftToTheServiceAsAnInvalidSelection) {
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));

    // Zero exceeds no limit, so no prompt appears. The service rejects the selection instead, and
    // unlike a photo that failed to load this one is recorded as a failed image upload.
    runtime::runToCompletion(store.selected("", "photo.jpg", domain::AttachmentMimeType::jpeg, 0));

    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(notices, std::vector<std::string>{"attachmentSelectionFailedMessage"});
    EXPECT_EQ(events(), (std::vector<ProductEvent>{event(ProductAttachmentAction::upload,
                                                         ProductAttachmentMediaType::image,
                                                         ProductFlowResult::failed)}));
    EXPECT_TRUE(rpc().calls().empty());
}

TEST_F(TaskAttachmentStoreTest, EachUploadOutcomeGetsItsNoticePromptOrNothing) {
    using Prompt = TaskAttachmentLimitPrompt;
    const auto offline =
        std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
    struct Case {
        const char* name;
        std::function<void()> script;
        std::vector<std::string> notices;
        std::vector<Prompt> prompts;
    };
    // Each script queues only the answers its run gets to use: a refused preparation needs no PUT,
    // and a refused PUT needs no completion. The rows for a locked list and for a handled server
    // failure expect neither notice nor prompt, although the upload failed.
    const Case cases[] = {
        {"list locked",
         [this] { rpc().answer(testing::prepareRejectedAnswer({.reason = 17})); },
         {},
         {}},
        {"storage full",
         [this] {
             // Both figures pass unchanged into the prompt: 5 bytes used of 3 allowed. The
             // workspace "w-1" comes from the shown task.
             rpc().answer(testing::prepareRejectedAnswer(
                 {.reason = 14,
                  .storage = testing::StorageDetails{.usedBytes = 5, .limitBytes = 3}}));
         },
         {},
         {{Prompt::WorkspaceStorage{domain::WorkspaceId{"w-1"}, 5, 3}}}},
        {"handled server failure",
         [this, offline] { rpc().fail("PrepareAttachmentUpload", offline); },
         {},
         {}},
        {"preparation answer invalid",
         [this] { rpc().answer(testing::preparedAnswer({.uploadIfNoneMatch = ""})); },
         {"attachmentPrepareFailedMessage"},
         {}},
        {"completion answer invalid",
         [this] {
             // Preparation and PUT succeed here, so only the completion's differing answer is at
             // fault and the notice must name that step.
             rpc().answer(testing::preparedAnswer());
             upload.uploads.answer(testing::putAnswer(201));
             rpc().answer(testing::completedAnswer("zyxwvutsrqponmlkjihgfA"));
         },
         {"attachmentCompleteFailedMessage"},
         {}},
        {"storage refused the bytes",
         [this] {
             rpc().answer(testing::preparedAnswer());
             upload.uploads.answer(testing::putAnswer(500));
         },
         {"attachmentUploadFailedMessage"},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        notices.clear();
        prompts.clear();
        events().clear();
        // Each row leaves the service in failed; cancelling keeps what one row left behind from
        // reaching the next.
        service().cancel();
        row.script();

        uploadPdf();

        EXPECT_EQ(service().state(), AttachmentUploadState::failed);
        EXPECT_EQ(notices, row.notices);
        EXPECT_EQ(prompts, row.prompts);
        // However the failure is shown to the user, one failed event is recorded for the PDF.
        EXPECT_EQ(events(), (std::vector<ProductEvent>{event(ProductAttachmentAction::upload,
                                                             ProductAttachmentMediaType::pdf,
                                                             ProductFlowResult::failed)}));
    }
}

TEST_F(TaskAttachmentStoreTest, AnOwedCompletionIsRetriedInsteadOfAPickerForItsTaskOnly) {
    rpc().answer(testing::preparedAnswer());
    upload.uploads.answer(testing::putAnswer(201));
    // The bytes are stored by now but the completion is refused, which leaves the service owing a
    // completion.
    rpc().answer(testing::completeRejectedAnswer({.reason = 20}));
    uploadPdf();
    // Fatal, because the rest of the test means nothing without a completion that is owed.
    ASSERT_TRUE(service().hasPendingCompletion());
    events().clear();

    // The owed completion belongs to "t-1". With "t-2" shown the count stays at the two calls
    // already made, prepare and complete, so nothing is retried.
    shown->task.id.value = "t-2";
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
    EXPECT_EQ(rpc().calls().size(), 2U);

    shown = shownContext();
    // Only a completion is scripted: the retry must get by without a new preparation or PUT.
    rpc().answer(testing::completedAnswer());
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));

    EXPECT_FALSE(store.selectionRequested());
    EXPECT_EQ(service().state(), AttachmentUploadState::succeeded);
    // Still the one PUT of the first attempt, so the retry did not send the bytes again.
    EXPECT_EQ(upload.uploads.count(), 1U);
    // The retry is recorded with the media type `other`, although the file was picked as a PDF.
    EXPECT_EQ(events(), (std::vector<ProductEvent>{event(ProductAttachmentAction::upload,
                                                         ProductAttachmentMediaType::other,
                                                         ProductFlowResult::succeeded)}));
}

TEST_F(TaskAttachmentStoreTest, AnOutcomeAfterTheUploadWasAbandonedReportsNothing) {
    struct Case {
        const char* name;
        std::function<void(TaskAttachmentStore&)> abandon;
    };
    const Case cases[] = {
        {"cancelled", [](TaskAttachmentStore& store) { store.cancelUpload(); }},
        {"background", [](TaskAttachmentStore& store) { store.setBackground(true); }},
        {"another task shown", [](TaskAttachmentStore& store) { store.cancelPresentation(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The background row leaves the store in the background, where the next upload would not
        // start, so each row begins by returning to the foreground.
        store.setBackground(false);
        rpc().answer(testing::preparedAnswer());
        rpc().answer(testing::completedAnswer());
        runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
        // Kept in a variable and not run to its end, so that the test can step in while the upload
        // is under way.
        auto uploading = store.selected("%PDF-", "report.pdf", domain::AttachmentMimeType::pdf, 5);
        // Waits until the PUT is held by the fake, so the upload is abandoned in the middle of its
        // transfer and not before it.
        ASSERT_TRUE(runtime::runUntil([&] { return upload.uploads.waiting() == 1; }));

        row.abandon(store);
        upload.cancelUploads.answer();
        // The PUT's outcome arrives only after the upload was abandoned. The checks below require
        // that this late failure yields no notice and no event.
        upload.uploads.fail(std::make_exception_ptr(TaskAttachmentUploadHTTPError::network()));
        runtime::runToCompletion(std::move(uploading));

        EXPECT_EQ(service().state(), AttachmentUploadState::idle);
        EXPECT_FALSE(store.selectionRequested());
        EXPECT_TRUE(notices.empty());
        EXPECT_TRUE(events().empty());
    }
    // In the background nothing starts until the foreground.
    store.setBackground(true);
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
    EXPECT_FALSE(store.selectionRequested());
    store.setBackground(false);
    runtime::runToCompletion(store.upload(AttachmentSelectionSource::files));
    EXPECT_TRUE(store.selectionRequested());
}

TEST_F(TaskAttachmentStoreTest, OpeningReportsItsOutcomeAndTheNoticeOfItsFailure) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
        std::vector<std::string> notices;
        std::optional<ProductFlowResult> result;
    };
    // A row without a failure answers the open. A refusal by the server counts as failed but shows
    // no notice, and a cancelled open leaves neither notice nor event, hence its empty result.
    const Case cases[] = {
        {"opened", nullptr, {}, ProductFlowResult::succeeded},
        {"offline",
         std::make_exception_ptr(TaskAttachmentOpenFailure::offline),
         {"attachmentOfflineMissMessage"},
         ProductFlowResult::failed},
        {"handled server refusal",
         std::make_exception_ptr(TaskAttachmentRPCError(TaskAttachmentRPCError::GrantRejected{})),
         {},
         ProductFlowResult::failed},
        {"anything else",
         std::make_exception_ptr(std::runtime_error("x")),
         {"attachmentOpenFailedMessage"},
         ProductFlowResult::failed},
        {"cancelled", std::make_exception_ptr(runtime::CancellationError()), {}, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        notices.clear();
        events().clear();
        auto opening = store.open(attachmentId('a'));
        // The id is set as soon as open() returns, before the host's function has an outcome.
        ASSERT_EQ(store.openingId(), attachmentId('a'));

        if (row.failure) {
            opens.fail(row.failure);
        } else {
            opens.answer();
        }
        runtime::runToCompletion(std::move(opening));

        EXPECT_EQ(store.openingId(), std::nullopt);
        EXPECT_EQ(notices, row.notices);
        // Stays empty for the cancelled row, so the comparison then demands that nothing was
        // recorded.
        std::vector<ProductEvent> expected;
        if (row.result) {
            expected.push_back(
                event(ProductAttachmentAction::view, ProductAttachmentMediaType::pdf, *row.result));
        }
        EXPECT_EQ(events(), expected);
    }
    // The store was given only an id; the host receives the full attachment found in the shown
    // task.
    EXPECT_EQ(std::get<1>(opens.calls().back()), domain::testing::validAttachment('a'));
}

TEST_F(TaskAttachmentStoreTest, OnlyOneOpenRunsAndTheBackgroundDropsItsResult) {
    // The shown task holds only 'a'. An unknown id returns an already finished task and does not
    // disturb the viewer.
    auto unknown = store.open(attachmentId('z'));
    EXPECT_TRUE(unknown.isReady());
    EXPECT_EQ(viewerCancels, 0);
    auto opening = store.open(attachmentId('a'));
    // Opening a known attachment first cancels what the viewer was doing, taking the count from 0
    // to 1.
    ASSERT_EQ(viewerCancels, 1);
    // While the first open runs, another one ends at once: no second viewer cancel and no second
    // call to the host.
    auto second = store.open(attachmentId('a'));
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(viewerCancels, 1);
    EXPECT_EQ(opens.count(), 1U);

    // Going to the background clears the opening id at once and cancels the viewer again, from 1
    // to 2, without waiting for the open to end.
    store.setBackground(true);

    EXPECT_EQ(store.openingId(), std::nullopt);
    EXPECT_EQ(viewerCancels, 2);
    // In the foreground this failure would bring the offline notice and a failed event; arriving
    // now, it must bring neither.
    opens.fail(std::make_exception_ptr(TaskAttachmentOpenFailure::offline));
    runtime::runToCompletion(std::move(opening));
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(events().empty());
    // The store is still in the background, so the host's function is not called and the count
    // stays at 1.
    runtime::runToCompletion(store.open(attachmentId('a')));
    EXPECT_EQ(opens.count(), 1U);
}

TEST_F(TaskAttachmentStoreTest, AFailedRemovalIsKeptForItsRetry) {
    shown = shownContext("ab");
    // Queued before the delete, so the removal finds its result as soon as it is called.
    removals.answer(false);

    runtime::runToCompletion(store.delete_(attachmentId('a')));

    EXPECT_EQ(store.deleteFailedId(), attachmentId('a'));
    EXPECT_EQ(store.deletingId(), std::nullopt);
    EXPECT_EQ(notices, std::vector<std::string>{"attachmentDeleteFailedMessage"});
    // Only the id whose removal failed can be retried. 'b' is in the task but has no failed
    // removal, so the count stays at 1.
    runtime::runToCompletion(store.retryDelete(attachmentId('b')));
    EXPECT_EQ(removals.count(), 1U);

    removals.answer(true);
    runtime::runToCompletion(store.retryDelete(attachmentId('a')));

    // A successful retry clears the remembered id.
    EXPECT_EQ(store.deleteFailedId(), std::nullopt);
    EXPECT_EQ(std::get<0>(removals.calls().back()), domain::AttachmentId{attachmentId('a')});
    // Both attempts are recorded, the failed one and the successful retry, in that order.
    EXPECT_EQ(events(), (std::vector<ProductEvent>{
                            event(ProductAttachmentAction::delete_, ProductAttachmentMediaType::pdf,
                                  ProductFlowResult::failed),
                            event(ProductAttachmentAction::delete_, ProductAttachmentMediaType::pdf,
                                  ProductFlowResult::succeeded)}));

    // The lock is checked before the host is asked: the count stays at the two calls made for 'a',
    // and no deletion is left marked as running.
    shown->isListLocked = true;
    runtime::runToCompletion(store.delete_(attachmentId('b')));
    EXPECT_EQ(removals.count(), 2U);
    EXPECT_EQ(store.deletingId(), std::nullopt);
}

}  // namespace task_attachment_store_test
}  // namespace quorla::app_composition
