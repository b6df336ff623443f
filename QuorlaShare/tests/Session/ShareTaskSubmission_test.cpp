// The share's task path over the real writer: the gRPC-Web peer as the server, a stub HTTP server
// as the attachment storage, the session started as the program starts it.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "AppComposition/Share/ShareExtractionWriteFailure.h"
#include "AppComposition/Share/ShareTaskWriteFailure.h"
#include "AppComposition/Share/ShareTaskWriteOutcome.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/CancellationError.h"
#include "ShareStartServices.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::share {
namespace {

using app_composition::ShareTaskWriteFailure;
using app_composition::ShareTaskWriteOutcome;

// Uploads add their own calls to the same server, so pushes() picks the task mutations out by this
// path.
constexpr char kShareSubmissionPush[] = "/taskapp.v1.TaskAppService/PushTaskMutations";
constexpr char kShareSubmissionNoticeID[] = "app-shell-task-list-notice";

// A push answer: every mutation rejected with `message`, under the operation ids given.
taskapp::v1::PushTaskMutationsResponse shareSubmissionRejection(const std::string& operationID,
                                                                const std::string& message) {
    // The answer holds a single result, which fits a push of one mutation. An empty message is
    // allowed and makes the share fall back to its own general text.
    taskapp::v1::PushTaskMutationsResponse answer;
    auto* result = answer.add_results();
    result->set_local_operation_id(operationID);
    result->mutable_rejected()->set_reason(
        taskapp::v1::MUTATION_REJECTION_REASON_TASK_TITLE_REQUIRED);
    result->mutable_rejected()->set_message(message);
    return answer;
}

// Adds an attachment storage to the start fixture. A test scripts the server, starts online and
// presses add; the pushes received, the storage requests, the notice and the terminal message then
// tell what happened.
class ShareTaskSubmissionTest : public testing::ShareStartTest {
protected:
    void SetUp() override {
        ShareStartTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a fixture that is half built.
        if (HasFatalFailure()) {
            return;
        }
        storage.respondWith({.status = 200});
        signIn("u1");
        putDestinations();
    }

    // The pushes answered by `pushes`, each prepare naming an upload on the storage.
    void scriptServer(rpc::PeerBehaviour pushes = rpc::PeerBehaviour::acknowledgeAll()) {
        // Prepare names an upload URL on the storage stub, so the file bytes go there and not to
        // the gRPC-Web server. Calling this again before another start sets the push behaviour for
        // the next case.
        server_->script(
            {{"PushTaskMutations", std::move(pushes)},
             {"PrepareAttachmentUpload",
              rpc::PeerBehaviour::answer(app_composition::testing::preparedAnswer(
                  {.uploadURL = storage.origin() + "/uploads/1"}))},
             {"CompleteAttachmentUpload",
              rpc::PeerBehaviour::answer(app_composition::testing::completedAnswer())}});
    }

    // Started over `arguments`, the destinations chosen, online, the identifiers scripted and the
    // storage allowed in plain http.
    void startOnline(const std::vector<std::string>& arguments) {
        // The list is awaited before the network is reported, and both must be in place before add
        // is pressed, as an add without either does nothing.
        start(arguments);
        ASSERT_TRUE(runtime::runUntil([this] { return session->selectedListID().has_value(); }));
        paths->report(true);
        ASSERT_TRUE(runtime::runUntil([this] { return session->online(); }));
        // The identifiers form a queue, so their order counts: the task, its create operation,
        // then the due, assignee and file operations. They are set after the start and before the
        // add that uses them.
        session->uuids = std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(
            std::deque<std::string>{"TASK-A", "OP-CREATE", "OP-DUE", "OP-ASSIGN", "OP-FILE"});
        session->localUploadOrigin = storage.origin();
    }

    // Presses add; answers how often the completion ran once the submission ended.
    int addAndFinish() {
        // The callback holds a reference to this local count, so the function waits for the
        // submission to end before it returns. A result of 0 means that the share was not
        // completed, not that no task was created.
        int completions = 0;
        session->addTask([&completions] { ++completions; });
        EXPECT_TRUE(session->addingTask());
        EXPECT_TRUE(runtime::runUntil([this] { return !session->addingTask(); }));
        return completions;
    }

    // The pushes received, each one's mutations.
    std::vector<std::vector<taskapp::v1::TaskMutation>> pushes(
        const std::vector<rpc::PeerCall>& calls) {
        // The outer vector keeps one entry per push in the order received, so a test can tell one
        // push of two mutations from two pushes of one.
        std::vector<std::vector<taskapp::v1::TaskMutation>> received;
        for (const rpc::PeerCall& call : calls) {
            if (call.path == kShareSubmissionPush) {
                taskapp::v1::PushTaskMutationsRequest request;
                EXPECT_TRUE(request.ParseFromString(call.request));
                received.emplace_back(request.mutations().begin(), request.mutations().end());
            }
        }
        return received;
    }

    // The bytes are written with their explicit size, so an empty string gives an existing file of
    // zero length. The file is closed when the function returns, before the share reads it.
    [[nodiscard]] std::string sharedFile(const std::string& name, const std::string& bytes) {
        const QString path = folder.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    // No notice gives nullopt, which differs from a notice with an empty text, so one comparison
    // covers both whether a notice shows and what it says.
    [[nodiscard]] std::optional<std::string> noticeText() const {
        const auto notice = session->notices().activeNotice();
        return notice ? std::optional(notice->message) : std::nullopt;
    }

    rpc::StubHttpServer storage;
};

// The second press comes with no turn of the event loop after the first, while the first
// submission is still running. One push and one completion show that it was ignored and not
// queued.
TEST_F(ShareTaskSubmissionTest, AddPressedTwiceCreatesOneTaskOfOriginShareAndCompletesOnce) {
    scriptServer();
    startOnline({"--text", "Buy milk"});

    int completions = 0;
    session->addTask([&completions] { ++completions; });
    session->addTask([&completions] { ++completions; });
    ASSERT_TRUE(runtime::runUntil([this] { return !session->addingTask(); }));

    EXPECT_EQ(completions, 1);
    const auto received = pushes(server_->takeCalls());
    ASSERT_EQ(received.size(), 1U);
    ASSERT_EQ(received[0].size(), 1U);
    ASSERT_TRUE(received[0][0].has_create_task());
    EXPECT_EQ(received[0][0].create_task().title(), "Buy milk");
    EXPECT_EQ(received[0][0].create_task().list_id().value(), "p1");
    EXPECT_EQ(received[0][0].create_task().origin(), taskapp::v1::TASK_CREATION_ORIGIN_SHARE);
    // A text uploads no file.
    EXPECT_TRUE(storage.requests().empty());
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
    EXPECT_EQ(noticeText(), std::nullopt);
}

TEST_F(ShareTaskSubmissionTest, WhatIsMissingMakesAddDoNothingAndShowNothing) {
    scriptServer();
    startOnline({"--text", "Buy milk"});
    // One session serves all three rows and no change is undone, so each row adds its condition to
    // those before it.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"offline", [this] { paths->report(false); }},
        {"a list that is not writable there",
         [this] { session->setSelectedListID(domain::ListId{"gone"}); }},
        {"no transport", [this] { session->rpc.reset(); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        change();
        // The network report reaches the session through the event loop, so it has to be drained
        // before add is pressed.
        runtime::runUntilIdle();
        session->addTask([] { ADD_FAILURE() << "nothing was added"; });
        EXPECT_FALSE(session->addingTask());
        // With no writer made, the press was turned away before any submission began.
        EXPECT_EQ(session->taskWriter, nullptr);
        runtime::runUntilIdle();
        EXPECT_TRUE(server_->takeCalls().empty());
        EXPECT_EQ(noticeText(), std::nullopt);
    }
}

// The create is acknowledged and everything after it fails: the due, the assignees and the upload.
// The task exists by then, so the share ends with messages and offers no second try that would
// create it again.
TEST_F(ShareTaskSubmissionTest, FailedFollowUpsAndAFailedUploadEndTheShareWithTheirMessages) {
    scriptServer(rpc::PeerBehaviour::sequence(
        {rpc::PeerBehaviour::acknowledgeAll(), rpc::PeerBehaviour::error(14, "unavailable")}));
    // Replaces the 200 that SetUp configured, so the upload itself is answered with an error.
    // Status 14 in the script above is gRPC's UNAVAILABLE.
    storage.respondWith({.status = 500});
    startOnline({sharedFile("note.pdf", "%PDF-1.4 shared")});
    // The draft is a copy. The title, due and assignee reach the submission only through setDraft
    // below.
    app_logic::AIExtractionDraft draft = session->draft();
    draft.title = "Read this";
    draft.due = domain::ScheduledDue{.at = {.seconds = 1'700'000'000},
                                     .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    draft.assigneeUserIds = {domain::UserId{"u1"}};
    session->setDraft(draft);
    session->notices().show("Earlier", "Close", ui::NoticeTone::normal, 4000, "earlier");

    EXPECT_EQ(addAndFinish(), 0);

    // Both failed follow-ups share one sentence, and the upload's message comes after a blank
    // line. The earlier notice disappears along with the task screen.
    EXPECT_EQ(session->terminalMessage(),
              "Couldn’t change the due time and assignees. Please try again.\n\nThe task was "
              "added, but some attachments didn’t make it. Check in Quorla and add them again if "
              "needed.");
    EXPECT_EQ(noticeText(), std::nullopt);
    // A single PUT shows that the failed upload was not tried again.
    ASSERT_EQ(storage.requests().size(), 1U);
    EXPECT_EQ(storage.requests()[0].method, "PUT");
    EXPECT_EQ(storage.requests()[0].body, "%PDF-1.4 shared");
    // One push for the create, then one each for the due and the assignees. The failed due push
    // does not hold back the assignees.
    EXPECT_EQ(pushes(server_->takeCalls()).size(), 3U);
}

// A rejection is a definite answer, so the screen stays open with a notice and the user can
// correct the task. After a dropped connection the task may exist, so the share ends rather than
// invite a second create.
TEST_F(ShareTaskSubmissionTest, ARefusedCreateLeavesANoticeAndAnUncertainOneEndsTheShare) {
    const struct {
        const char* name;
        rpc::PeerBehaviour push;
        std::optional<std::string> notice;
        std::optional<std::string> terminal;
    } cases[] = {
        {"rejected with a message",
         rpc::PeerBehaviour::answer(shareSubmissionRejection("op-create", "Title not allowed")),
         "Title not allowed", std::nullopt},
        {"rejected without one",
         rpc::PeerBehaviour::answer(shareSubmissionRejection("op-create", "")),
         "Couldn’t save the task. Please try again.", std::nullopt},
        {"the connection dropped", rpc::PeerBehaviour::error(14, "unavailable"), std::nullopt,
         "The connection dropped, so we’re not sure the tasks were created. Open Quorla to "
         "check."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        scriptServer(row.push);
        startOnline({"--text", "Buy milk"});
        app_logic::AIExtractionDraft draft = session->draft();
        // An edit made before the press shows that a failed submission leaves the draft as the
        // user wrote it.
        draft.title = "Edited";
        session->setDraft(draft);

        EXPECT_EQ(addAndFinish(), 0);

        EXPECT_EQ(noticeText(), row.notice);
        EXPECT_EQ(session->terminalMessage(), row.terminal);
        EXPECT_EQ(session->draft().title, "Edited");
        // The tone and identifier are checked only in rows that expect a notice and have one. A
        // missing notice is already reported by the comparison above, and this guard keeps it from
        // being dereferenced.
        if (const auto notice = session->notices().activeNotice(); row.notice && notice) {
            EXPECT_EQ(notice->tone, ui::NoticeTone::error);
            EXPECT_EQ(notice->accessibilityIdentifier, kShareSubmissionNoticeID);
        }
        session->stop();
        runtime::runUntilIdle();
    }
}

TEST_F(ShareTaskSubmissionTest, AFileTheWriterRefusesSendsNothingAndKeepsTheTaskScreen) {
    scriptServer();
    // An empty file is no attachment.
    startOnline({sharedFile("empty.pdf", "")});
    // The start accepted the empty file as an attachment, so the refusal seen below comes from the
    // writer and not from loading the shared items.
    ASSERT_EQ(session->sharedInput()->attachments().size(), 1U);

    EXPECT_EQ(addAndFinish(), 0);

    EXPECT_EQ(noticeText(),
              "Couldn’t read the file. Save it somewhere else, then choose it again.");
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
    // The loop is drained before counting, so a request sent late would still be seen. The refusal
    // of the file has to come before the create, or a task without its attachment would be left
    // behind.
    runtime::runUntilIdle();
    EXPECT_TRUE(server_->takeCalls().empty());
    EXPECT_TRUE(storage.requests().empty());
}

TEST_F(ShareTaskSubmissionTest, ClosingWhileTheWriterRunsShowsNothingAfterwards) {
    scriptServer(rpc::PeerBehaviour::hang());
    startOnline({"--text", "Buy milk"});
    session->addTask([] { ADD_FAILURE() << "a closed share completes nothing"; });
    // The push has reached the server, which never answers, so the stop meets a write that is
    // really under way. The flag can then fall only because the stop ended the operation.
    ASSERT_TRUE(server_->awaitCalls(1));

    session->stop();
    ASSERT_TRUE(runtime::runUntil([this] { return !session->addingTask(); }));

    EXPECT_EQ(noticeText(), std::nullopt);
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
}

TEST_F(ShareTaskSubmissionTest, EachFailureTheWriterThrowsHasItsReaction) {
    session = makeSession();
    using Failure = ShareTaskWriteFailure;
    // Sizes count in units of 1024: 1,047,552 / 1024 gives 1,023 KB, and 5,242,880 / 1024 / 1024
    // gives 5.0 MB. The limit is named, not the size of the file. Too many files and a full
    // storage get the general text, and a cancellation shows nothing.
    const struct {
        const char* name;
        std::exception_ptr error;
        std::optional<std::string> notice;
        std::optional<std::string> terminal;
    } cases[] = {
        {"a file over the limit",
         std::make_exception_ptr(
             Failure(Failure::FileSizeLimitExceeded{.byteSize = 2'000'000, .limit = 1047552})),
         "This file is too large. Choose a file up to 1,023 KB.", std::nullopt},
        {"a file over a megabyte's limit",
         std::make_exception_ptr(
             Failure(Failure::FileSizeLimitExceeded{.byteSize = 9'000'000, .limit = 5'242'880})),
         "This file is too large. Choose a file up to 5.0 MB.", std::nullopt},
        {"an unsupported file", std::make_exception_ptr(Failure(Failure::UnsupportedFile{})),
         "Couldn’t read the file. Save it somewhere else, then choose it again.", std::nullopt},
        {"too many files",
         std::make_exception_ptr(Failure(Failure::AttachmentCountLimitExceeded{.limit = 10})),
         "Couldn’t save the task. Please try again.", std::nullopt},
        {"the storage full",
         std::make_exception_ptr(Failure(Failure::WorkspaceStorageLimitExceeded{10, 10})),
         "Couldn’t save the task. Please try again.", std::nullopt},
        {"a rejection",
         std::make_exception_ptr(app_logic::AIExtractionFailure(
             app_logic::AIExtractionFailure::Rejected{"Title not allowed"})),
         "Title not allowed", std::nullopt},
        {"a cancellation", std::make_exception_ptr(runtime::CancellationError()), std::nullopt,
         std::nullopt},
        {"an uncertain creation",
         std::make_exception_ptr(app_composition::ShareExtractionWriteFailure::creationUncertain()),
         std::nullopt,
         "The connection dropped, so we’re not sure the tasks were created. Open Quorla to "
         "check."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a new session, so no notice or terminal message is carried over. The flag
        // is set by hand because no submission runs here, and its fall shows that reporting
        // releases the add button's state.
        session = makeSession();
        session->setAddingTask(true);
        session->reportTaskFailure(row.error);
        EXPECT_EQ(noticeText(), row.notice);
        EXPECT_EQ(session->terminalMessage(), row.terminal);
        EXPECT_FALSE(session->addingTask());
        if (row.notice) {
            EXPECT_EQ(session->notices().activeNotice()->accessibilityIdentifier,
                      kShareSubmissionNoticeID);
            // Shown for 4 s.
            clock->advanceBy(3999);
            runtime::runUntilIdle();
            EXPECT_EQ(noticeText(), row.notice);
            // 3999 ms leave the notice in place and one more makes 4000, which pins the duration
            // from both sides. Its removal passes through the event loop, so it is awaited.
            clock->advanceBy(1);
            EXPECT_TRUE(runtime::runUntil([this] { return !noticeText(); }));
        }

        // Once stopped, the same failure shows nothing.
        session = makeSession();
        session->stop();
        session->setAddingTask(true);
        // A stopped session still clears the flag; only the messages are held back. This is why
        // closing during a write can wait for addingTask() to fall.
        session->reportTaskFailure(row.error);
        EXPECT_EQ(noticeText(), std::nullopt);
        EXPECT_EQ(session->terminalMessage(), std::nullopt);
        EXPECT_FALSE(session->addingTask());
    }
}

TEST_F(ShareTaskSubmissionTest, AnOutcomeEndsTheShareOnlyWithWhatFailed) {
    // Every outcome carries a task ID, so the create succeeded in all rows and only the follow-ups
    // differ.
    const auto outcome = [](bool due, bool assignees) {
        ShareTaskWriteOutcome value;
        value.taskID = domain::TaskId{"t"};
        value.dueFailed = due;
        value.assigneesFailed = assignees;
        return value;
    };
    const struct {
        const char* name;
        ShareTaskWriteOutcome outcome;
        bool cancelled;
        std::optional<std::string> terminal;
    } cases[] = {
        {"all saved", outcome(false, false), false, std::nullopt},
        {"the due", outcome(true, false), false, "Couldn’t change the due time. Please try again."},
        {"the assignees", outcome(false, true), false,
         "Couldn’t change the assignees. Please try again."},
        {"cancelled meanwhile", outcome(true, false), true, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        session = makeSession();
        session->setAddingTask(true);
        int completions = 0;
        // The cancelled row also has a failed due, yet it must give neither a message nor a
        // completion: cancellation takes precedence over what the writer reports.
        session->reportTaskResult(
            row.outcome, [&completions] { ++completions; }, row.cancelled);
        EXPECT_EQ(session->terminalMessage(), row.terminal);
        // Only the first row, with nothing failed and nothing cancelled, gives 1. A completion and
        // a terminal message therefore exclude each other.
        EXPECT_EQ(completions, !row.terminal && !row.cancelled ? 1 : 0);
        EXPECT_FALSE(session->addingTask());
    }
}

}  // namespace
}  // namespace quorla::share
