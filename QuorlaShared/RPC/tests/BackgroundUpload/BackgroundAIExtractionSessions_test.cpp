/*
 * Runs BackgroundAIExtractionSessions against a fake transfer service and a temporary directory,
 * so the tests can see which sessions it makes and which staged files it deletes. A typical test
 * puts files into the app session's staging folder, then plays the system's part through the fake
 * session: it ends a task, finishes the events or holds back the task list. The checks read the
 * disk, the service's list of sessions and ownedSessions. The service lists sessions in the order
 * they were made, so one has to exist before fakeSession can reach it.
 */
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"

#include <fstream>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "RPC/testing/FakeBackgroundTransferService.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::rpc {
namespace {

namespace fs = std::filesystem;

constexpr char kSessionsGroup[] = "group.test";
// Group, fixed middle part and source joined by dots. Spelled out instead of built with
// sessionIdentifier, so the naming test compares against an independent value.
constexpr char kAppSession[] = "group.test.ai-direct-create.app";
constexpr char kShareSession[] = "group.test.ai-direct-create.share";

// The parent folder has to exist: a stream that fails to open reports nothing here, and the test
// would go on without the file.
void touch(const fs::path& file) {
    std::ofstream(file) << "x";
}

// GoogleTest builds a new fixture for each test, so sessions, ownership and files do not carry
// over from one to the next.
class BackgroundAIExtractionSessionsTest : public testing::Test {
protected:
    fs::path root() const { return folder_.path().toStdString(); }
    fs::path container() const { return root() / kSessionsGroup; }
    fs::path staged(const std::string& session) const {
        return stagingDirectory(container(), session);
    }

    // A staging folder of the app session holding `names`.
    void stage(std::initializer_list<const char*> names) const {
        // Does nothing when the folder is already there, so a test may stage again in a loop.
        fs::create_directories(staged(kAppSession));
        for (const auto* name : names) {
            touch(staged(kAppSession) / name);
        }
    }

    // at() throws when no such session has been made, which fails the test instead of reading past
    // the end.
    FakeUploadSession& fakeSession(std::size_t index) { return *service_.sessions.at(index); }

    QTemporaryDir folder_;
    FakeBackgroundTransferService service_;
    // Declared after folder_ and service_ because its initializer uses both; the fixture's pointer
    // is also released before they are destroyed.
    std::shared_ptr<BackgroundAIExtractionSessions> sessions_ =
        BackgroundAIExtractionSessions::create(service_, root());
};

TEST_F(BackgroundAIExtractionSessionsTest, NamesSessionsByGroupAndSource) {
    EXPECT_EQ(sessionIdentifier(kSessionsGroup, BackgroundUploadSource::app), kAppSession);
    EXPECT_EQ(sessionIdentifier(kSessionsGroup, BackgroundUploadSource::share), kShareSession);
    EXPECT_EQ(domain::fromRawValue<BackgroundUploadSource>("share"), BackgroundUploadSource::share);
    // Raw values match by exact case, so "App" is no source although "app" is.
    EXPECT_EQ(domain::fromRawValue<BackgroundUploadSource>("App"), std::nullopt);
}

TEST_F(BackgroundAIExtractionSessionsTest, MakesEachSessionOnceAndKeepsItsFirstContainer) {
    const auto first = sessions_->session(kAppSession, kSessionsGroup, container());
    // Same identifier with another container: the session made first comes back and no second one
    // is made.
    const auto second = sessions_->session(kAppSession, kSessionsGroup, root() / "elsewhere");

    EXPECT_EQ(first, second);
    ASSERT_EQ(service_.sessions.size(), 1U);
    EXPECT_EQ(fakeSession(0).configuration,
              (BackgroundSessionConfiguration{.identifier = kAppSession,
                                              .sharedContainerIdentifier = kSessionsGroup,
                                              .timeoutIntervalForRequest = 70,
                                              .timeoutIntervalForResource = 1800}));
    // Shows which container counts. The file lies under the first one, so its deletion at the end
    // of the task proves that the later "elsewhere" did not replace it.
    stage({"A.bin"});
    fakeSession(0).startUploadTask({}, staged(kAppSession) / "A.bin", "A.bin");
    fakeSession(0).completeTask(0);
    EXPECT_FALSE(fs::exists(staged(kAppSession) / "A.bin"));
}

TEST_F(BackgroundAIExtractionSessionsTest, TaskEndDeletesOnlyWhatItsDescriptionNames) {
    struct Case {
        const char* name;
        std::optional<std::string> description;
        // The defaults describe the common row: the session has its identifier and the file stays.
        // A row spells out just what differs.
        bool withIdentifier = true;
        bool deletes = false;
    };
    const Case cases[] = {
        {.name = "named file", .description = "A.bin", .deletes = true},
        {.name = "no description", .description = std::nullopt},
        {.name = "session without identifier", .description = "A.bin", .withIdentifier = false},
        {.name = "path outside the folder", .description = "../A.bin"},
    };
    auto session = sessions_->session(kAppSession, kSessionsGroup, container());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Staged anew for each row, since the first row deletes the file.
        stage({"A.bin"});
        // A decoy one level above the session's folder, where "../A.bin" would lead. It has to
        // survive every row, so following a description out of the folder would show.
        touch(container() / "AIBackgroundUploads" / "A.bin");
        // All rows share one session, so its identity is set each time and not left over from the
        // row before.
        fakeSession(0).identity =
            row.withIdentifier ? std::optional<std::string>(kAppSession) : std::nullopt;

        sessions_->taskDidComplete(*session, row.description);

        EXPECT_EQ(fs::exists(staged(kAppSession) / "A.bin"), !row.deletes);
        EXPECT_TRUE(fs::exists(container() / "AIBackgroundUploads" / "A.bin"));
    }
}

TEST_F(BackgroundAIExtractionSessionsTest, TaskEndOfASessionWithoutContainerDeletesNothing) {
    // Has the app session's identifier but was not made through sessions_, so no container is
    // known for it. The file lies exactly where the app session would look, and still has to stay.
    FakeUploadSession stranger(makeBackgroundConfiguration(kAppSession, kSessionsGroup), {});
    stage({"A.bin"});

    sessions_->taskDidComplete(stranger, "A.bin");

    EXPECT_TRUE(fs::exists(staged(kAppSession) / "A.bin"));
}

// Covers a session that exists just because of the wake-up: nothing has called session() or a
// clean-up for it, so it is dropped once its events are done.
TEST_F(BackgroundAIExtractionSessionsTest,
       WakeUpOfAReconnectedSessionInvalidatesItBeforeCompleting) {
    bool invalidatedFirst = false;
    int completions = 0;
    sessions_->reconnect(kShareSession, kSessionsGroup, [&] {
        ++completions;
        // Read inside the handler, because a check after the call could not tell whether the
        // invalidation came before the completion or after it.
        invalidatedFirst = fakeSession(0).invalidated;
    });
    // Reconnecting makes the session at once, but neither completes the wake-up nor counts the
    // session as owned.
    ASSERT_EQ(service_.sessions.size(), 1U);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sessions_->ownedSessions().empty());

    fakeSession(0).finishEvents();

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(invalidatedFirst);
    // The invalidated session is not handed out again: asking for the same identifier makes a
    // second one.
    sessions_->session(kShareSession, kSessionsGroup, container());
    EXPECT_EQ(service_.sessions.size(), 2U);
}

TEST_F(BackgroundAIExtractionSessionsTest, WakeUpOfAnOwnedSessionCompletesAndKeepsIt) {
    // The clean-up makes the session and takes ownership of it, which is what separates this
    // wake-up from that of a merely reconnected session.
    runtime::runToCompletion(
        sessions_->removeUnusedFiles(kSessionsGroup, BackgroundUploadSource::share));
    int completions = 0;
    sessions_->reconnect(kShareSession, kSessionsGroup, [&] { ++completions; });

    fakeSession(0).finishEvents();
    // The handler is used up by the first call, so a second end of events leaves the count at 1.
    fakeSession(0).finishEvents();

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fakeSession(0).invalidated);
    EXPECT_EQ(sessions_->session(kShareSession, kSessionsGroup, container()),
              service_.sessions.at(0));
}

// Without a reconnect there is no handler to call, and the owned session has to stay usable.
TEST_F(BackgroundAIExtractionSessionsTest, WakeUpWithoutStoredHandlerChangesNothing) {
    const auto session = sessions_->session(kAppSession, kSessionsGroup, container());

    fakeSession(0).finishEvents();

    EXPECT_FALSE(fakeSession(0).invalidated);
    EXPECT_EQ(sessions_->session(kAppSession, kSessionsGroup, container()), session);
}

TEST_F(BackgroundAIExtractionSessionsTest, ReconnectAnswersForeignSessionsAtOnce) {
    struct Case {
        const char* identifier;
        const char* group;
    };
    // One row per reason to refuse: the identifier belongs to another group, "widget" is no known
    // source, and "a/b" matches its identifier but is not a single folder name.
    const Case cases[] = {
        {"group.other.ai-direct-create.app", kSessionsGroup},
        {"group.test.ai-direct-create.widget", kSessionsGroup},
        {"a/b.ai-direct-create.app", "a/b"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.identifier);
        int completions = 0;

        sessions_->reconnect(row.identifier, row.group, [&] { ++completions; });

        // No event loop runs in between, so the handler must have been called before reconnect
        // returned.
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(service_.sessions.empty());
    }
}

TEST_F(BackgroundAIExtractionSessionsTest, CleanupKeepsStagedAndRunningFilesAndDeletesTheRest) {
    // Just RUNNING.bin is named by a task. The others have to go whatever their kind: another
    // extension, a hidden file, an old upload and, below, a folder with content.
    stage({"RUNNING.bin", "notes.txt", ".hidden", "OLD.bin"});
    fs::create_directories(staged(kAppSession) / "folder" / "inner");
    auto tokens = std::make_shared<FakeIDTokenProvider>();
    // Holding the token stops the upload halfway: its file is staged, but no task has been started
    // that could name it.
    tokens->held.emplace();
    auto pending =
        sessions_->upload("body", "https://h", tokens,
                          std::make_shared<app_logic::ClientMetadata>(testClientMetadata()),
                          kSessionsGroup, container(), BackgroundUploadSource::app, {});
    // The request for a token is the sign that the upload has got that far; staging() then lists
    // its file.
    ASSERT_TRUE(runtime::runUntil([&] { return !tokens->refreshFlags.empty(); }));
    ASSERT_EQ(sessions_->staging().size(), 1U);
    const auto stagedFile = *sessions_->staging().begin();
    // What the atomic write of a staged file goes through while a clean-up runs beside it.
    const auto temporary = stagedFile.filename().string() + ".Xq3ZtP";
    touch(staged(kAppSession) / temporary);
    sessions_->session(kAppSession, kSessionsGroup, container());
    // A task without a description names no file and must not disturb the clean-up.
    fakeSession(0).otherTaskDescriptions = {std::nullopt, "RUNNING.bin"};

    runtime::runToCompletion(
        sessions_->removeUnusedFiles(kSessionsGroup, BackgroundUploadSource::app));

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(staged(kAppSession))) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left,
              (std::set<std::string>{"RUNNING.bin", stagedFile.filename().string(), temporary}));
    // Releases the token so that the upload can finish before the objects it uses are destroyed.
    tokens->held->resolve("t");
    runtime::runToCompletion(std::move(pending));
}

TEST_F(BackgroundAIExtractionSessionsTest, CleanupKeepsWhatArrivesWhileItWaitsForTheTaskList) {
    stage({"OLD.bin"});
    sessions_->session(kAppSession, kSessionsGroup, container());
    fakeSession(0).holdTaskList.emplace();
    auto cleanup = sessions_->removeUnusedFiles(kSessionsGroup, BackgroundUploadSource::app);
    // Brings the clean-up to the point where it waits for the held task list; LATE.bin is created
    // after that.
    runtime::finishOffloadedWork();

    touch(staged(kAppSession) / "LATE.bin");
    fakeSession(0).holdTaskList->resolve();
    runtime::runToCompletion(std::move(cleanup));

    EXPECT_FALSE(fs::exists(staged(kAppSession) / "OLD.bin"));
    // No task names LATE.bin and it is not being staged, yet it stays because it arrived during
    // the wait.
    EXPECT_TRUE(fs::exists(staged(kAppSession) / "LATE.bin"));
}

TEST_F(BackgroundAIExtractionSessionsTest,
       CleanupWithoutStagingFolderCreatesNoneButOwnsTheSession) {
    runtime::runToCompletion(
        sessions_->removeUnusedFiles(kSessionsGroup, BackgroundUploadSource::share));

    // Looking for leftovers must not create the folder as a side effect.
    EXPECT_FALSE(fs::exists(container() / "AIBackgroundUploads"));
    EXPECT_EQ(service_.sessions.size(), 1U);
    EXPECT_EQ(sessions_->ownedSessions(), std::set<std::string>{kShareSession});
}

TEST_F(BackgroundAIExtractionSessionsTest, CleanupOfAGroupWithoutContainerDoesNothing) {
    // Used as a folder name, ".." would lead out of the root, so it gets neither a session nor an
    // owner.
    runtime::runToCompletion(sessions_->removeUnusedFiles("..", BackgroundUploadSource::app));

    EXPECT_TRUE(service_.sessions.empty());
    EXPECT_TRUE(sessions_->ownedSessions().empty());
}

}  // namespace
}  // namespace quorla::rpc
