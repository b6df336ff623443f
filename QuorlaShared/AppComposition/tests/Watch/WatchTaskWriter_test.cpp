/*
 * Checks how the writer keeps its journal file: what `enqueue` adds or leaves alone, which
 * receipts are returned, and what happens when the folder or the file can't be used. Journals are
 * prepared either through `WatchTaskJournalFiles` or as raw text, the writer is then called, and
 * the file is compared afterwards by content and identity. Apart from one failing `processNext`,
 * the tests stay with `enqueue` and `receipts`, which work on the journal alone and need neither a
 * database session nor a signed-in user.
 */
#include "AppComposition/Watch/WatchTaskWriter.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "WatchTaskWriterHarness.h"

namespace quorla::app_composition::watch_task_writer_test {

using app_logic::WatchTaskMutationReceipt;
using app_logic::WatchTaskMutationResult;
using testing::WatchTaskWriterHarness;

// Reads the bytes unchanged; a file that can't be opened gives an empty string.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// Makes the missing folders first, since opening a stream does not create them. The temporary
// stream closes at the end of its statement, so the text can be read back at once.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The file's identity: a replacement, even with the same bytes, is another inode.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat status {};
    // A failing stat marks the test as failed but does not stop it; the zeroed struct then gives
    // inode 0.
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_ino;
}

// Takes its ids from the same `request` helper, so `request(1, "t1")` names exactly the request
// that entry 1 completed.
WatchTaskJournal::Completed completedEntry(int number, WatchTaskMutationResult result) {
    const auto request = WatchTaskWriterHarness::request(number, "t" + std::to_string(number));
    return {.taskID = request.draft.taskID,
            .workspaceID = request.draft.workspaceID,
            .receipt = {.id = request.id, .result = std::move(result)}};
}

// Journals whose receipts r1, r2, r3 (applied, split 2, failed) are completed in this order.
WatchTaskJournal threeCompleted() {
    return {.pending = {},
            .completed = {completedEntry(1, {WatchTaskMutationResult::Applied{}}),
                          completedEntry(2, {WatchTaskMutationResult::Split{2}}),
                          completedEntry(3, {WatchTaskMutationResult::Failed{}})}};
}

// Needs no peer, since nothing here is pushed; the teardown waits for file work that still runs on
// other threads before the harness goes.
class WatchTaskWriterTest : public ::testing::Test {
protected:
    void TearDown() override { runtime::finishOffloadedWork(); }

    void enqueue(const app_logic::WatchTaskMutation& mutation) {
        runtime::runToCompletion(writer_->enqueue(mutation));
    }

    // Throws whatever the writer's coroutine throws, so a test can expect a failure directly
    // around this call.
    std::vector<WatchTaskMutationReceipt> receipts(std::int64_t limit,
                                                   std::string userID = testing::kUserID) {
        return runtime::runToCompletion(writer_->receipts(std::move(userID), limit));
    }

    // Must be declared before `writer_`, which is made from it.
    WatchTaskWriterHarness harness_;
    std::shared_ptr<WatchTaskWriter> writer_ = harness_.makeWriter();
};

TEST_F(WatchTaskWriterTest, EnqueueingTwiceJournalsOnePendingEntryAndWritesOnce) {
    const auto mutation = WatchTaskWriterHarness::request(1, "t-new");

    enqueue(mutation);
    const std::string written = contentsOf(harness_.journalFile());
    // Equal bytes alone would not reveal a rewrite with the same content; the inode shows whether
    // the file was replaced.
    const ino_t file = inodeOf(harness_.journalFile());
    enqueue(mutation);

    EXPECT_EQ(contentsOf(harness_.journalFile()), written);
    EXPECT_EQ(inodeOf(harness_.journalFile()), file);
    EXPECT_EQ(harness_.journal(),
              (WatchTaskJournal{
                  .pending = {{.request = mutation, .aiStarted = false, .replacementTaskIDs = {}}},
                  .completed = {}}));
    // Nothing else is touched: no session, no sign-in.
    EXPECT_EQ(harness_.opens, 0);
    EXPECT_EQ(harness_.signInQuestions, 0);
}

TEST_F(WatchTaskWriterTest, EnqueueingACompletedRequestMovesItsEntryLast) {
    // Seeds the file directly, so the writer meets receipts it did not record itself.
    WatchTaskJournalFiles([folder = harness_.databaseFolder()] {
        return folder;
    }).update(testing::kUserID, [](WatchTaskJournal& journal) {
        journal = threeCompleted();
        return true;
    });

    // Same id as the first receipt, as if the watch had sent the request again because the answer
    // did not reach it.
    enqueue(WatchTaskWriterHarness::request(1, "t1"));

    const WatchTaskJournal journal = harness_.journal();
    EXPECT_TRUE(journal.pending.empty());
    const auto before = threeCompleted().completed;
    // r1, r2, r3 becomes r2, r3, r1. Moving the entry matters because `receipts` cuts off from the
    // old end: with a limit of 1 the repeated request still gets its answer.
    EXPECT_EQ(journal.completed, (std::vector{before[1], before[2], before[0]}));
    EXPECT_EQ(receipts(1), std::vector{before[0].receipt});
}

TEST_F(WatchTaskWriterTest, ReceiptsAreTheLastCompletedOnesOldestFirst) {
    EXPECT_TRUE(receipts(5).empty());
    // Reading a journal that does not exist gives no receipts and does not create it.
    EXPECT_FALSE(std::filesystem::exists(harness_.journalFile()));
    WatchTaskJournalFiles([folder = harness_.databaseFolder()] {
        return folder;
    }).update(testing::kUserID, [](WatchTaskJournal& journal) {
        journal = threeCompleted();
        return true;
    });
    const auto all = threeCompleted().completed;

    // The limit counts from the newest, but the answer runs from old to new: of r1, r2, r3 a limit
    // of 2 gives r2, r3. A limit above the count gives them all.
    const std::pair<std::int64_t, std::vector<WatchTaskMutationReceipt>> cases[] = {
        {0, {}},
        {2, {all[1].receipt, all[2].receipt}},
        {3, {all[0].receipt, all[1].receipt, all[2].receipt}},
        {5, {all[0].receipt, all[1].receipt, all[2].receipt}},
    };
    for (const auto& [limit, expected] : cases) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(receipts(limit), expected);
    }
    // A negative limit is a caller's mistake and is refused, unlike 0, which is an empty answer.
    EXPECT_THROW(receipts(-1), std::invalid_argument);
    EXPECT_TRUE(receipts(5, "u2").empty());
}

TEST_F(WatchTaskWriterTest, TheFirstEnqueueCreatesTheFolderAndEachUserHasAFileOfItsOwn) {
    const auto folder = harness_.account.file("journals") / "nested";
    writer_ = harness_.makeWriter([folder] { return folder; });
    // The file is chosen by the draft's own user, so a request of "u2" is journalled while "u1" is
    // signed in.
    auto other = WatchTaskWriterHarness::request(2, "t-other");
    other.draft.userID = "u2";

    EXPECT_TRUE(receipts(1).empty());
    // Two levels are missing here, and reading must create neither of them.
    EXPECT_FALSE(std::filesystem::exists(folder));
    enqueue(WatchTaskWriterHarness::request(1, "t-new"));
    enqueue(other);

    // The name is spelled out rather than taken from `watchTaskJournalFileName`, so a change to
    // the naming, which would lose sight of existing journals, shows up here.
    EXPECT_TRUE(std::filesystem::exists(
        folder /
        "task-account-bb82030dbc2bcaba32a90bf2e207a84a856fc5f033b77c480836ab6f77f40f19.db.watch-"
        "tasks.json"));
    const auto journalOf = [&folder](const std::string& userID) {
        return WatchTaskJournalFiles([folder] { return folder; }).read(userID);
    };
    ASSERT_EQ(journalOf("u1").pending.size(), 1U);
    EXPECT_EQ(journalOf("u1").pending[0].request.draft.taskID, "t-new");
    ASSERT_EQ(journalOf("u2").pending.size(), 1U);
    EXPECT_EQ(journalOf("u2").pending[0].request, other);
}

TEST_F(WatchTaskWriterTest, AJournalWithAnUnknownKeyReads) {
    nlohmann::json stored = nlohmann::json::parse(encodeWatchTaskJournal(threeCompleted()));
    // A key this code does not know must not make the journal unreadable.
    stored["writtenBy"] = "a later version";
    writeFile(harness_.journalFile(), stored.dump());

    EXPECT_EQ(receipts(1), std::vector{threeCompleted().completed[2].receipt});
    // Writing to such a journal must also keep the completed entries it already held.
    enqueue(WatchTaskWriterHarness::request(4, "t4"));
    EXPECT_EQ(harness_.journal().pending.size(), 1U);
    EXPECT_EQ(harness_.journal().completed, threeCompleted().completed);
}

TEST_F(WatchTaskWriterTest, AJournalThatDoesNotReadFailsEveryOperationAndStays) {
    // Valid JSON, but without "completed": a missing part counts as damage and is not taken for an
    // empty list.
    const std::string damaged = R"({"pending":[]})";
    writeFile(harness_.journalFile(), damaged);
    const auto nothing = []() -> QCoro::Task<void> { co_return; };

    EXPECT_THROW(enqueue(WatchTaskWriterHarness::request(1, "t-new")), nlohmann::json::exception);
    EXPECT_THROW(receipts(1), nlohmann::json::exception);
    // The callbacks would answer with nothing, so the exception can come from reading the journal
    // alone.
    EXPECT_THROW(
        runtime::runToCompletion(writer_->processNext(
            testing::kUserID,
            [](app_logic::WatchTaskDraft)
                -> QCoro::Task<std::vector<rpc_contract::AIExtractedCandidate>> {
                co_return std::vector<rpc_contract::AIExtractedCandidate>{};
            },
            [](app_logic::WatchTaskDraft) -> QCoro::Task<std::shared_ptr<app_logic::TaskAppRPC>> {
                co_return std::shared_ptr<app_logic::TaskAppRPC>();
            },
            nothing)),
        nlohmann::json::exception);

    // The damaged file stays byte for byte. Starting over with an empty journal would silently
    // drop the requests in it.
    EXPECT_EQ(contentsOf(harness_.journalFile()), damaged);
    EXPECT_EQ(harness_.opens, 0);
}

TEST_F(WatchTaskWriterTest, AFolderOrFileThatCannotBeUsedFailsTheOperationAndWritesNothing) {
    const auto blocked = harness_.account.file("blocked");
    writeFile(blocked, "a file, not a folder");
    const auto taken = harness_.account.file("taken");
    // A folder under the journal's own name, so the path exists but can't be read or replaced as a
    // file.
    std::filesystem::create_directories(taken / watchTaskJournalFileName(testing::kUserID));
    struct Case {
        const char* name;
        std::function<std::filesystem::path()> folder;
        // Whether reading fails as well; a file under a file is simply not there.
        bool readFails;
    };
    const Case cases[] = {
        {"no folder to be had",
         []() -> std::filesystem::path { throw std::runtime_error("no group container"); }, true},
        {"a file where the folder belongs", [blocked] { return blocked / "journals"; }, false},
        {"a folder where the journal belongs", [taken] { return taken; }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        writer_ = harness_.makeWriter(each.folder);

        // The three causes throw different types, so any exception will do.
        EXPECT_ANY_THROW(enqueue(WatchTaskWriterHarness::request(1, "t-new")));
        if (each.readFails) {
            EXPECT_ANY_THROW(receipts(1));
        } else {
            EXPECT_TRUE(receipts(1).empty());
        }
    }
    EXPECT_EQ(contentsOf(blocked), "a file, not a folder");
    // Still a folder and still empty: the failed write left no partial file inside.
    EXPECT_TRUE(std::filesystem::is_empty(taken / watchTaskJournalFileName(testing::kUserID)));
    // A writer whose folder fails must not fall back to the default place beside the database.
    EXPECT_FALSE(std::filesystem::exists(harness_.journalFile()));
}

TEST_F(WatchTaskWriterTest, DeletingTheAccountsFilesRemovesItsJournal) {
    auto request = WatchTaskWriterHarness::request(1, "t-new");
    // A user other than "u1", whose database the application holds open and which must outlast the
    // deletion.
    request.draft.userID = "u9";
    enqueue(request);
    const auto journal = harness_.journalFile("u9");
    ASSERT_TRUE(std::filesystem::exists(journal));

    // No session was opened for "u9", so the journal has to go even though this account has no
    // database file of its own here.
    persistence::AccountDatabase::deleteFiles(
        "u9", harness_.databaseFolder(),
        persistence::testing::accountDatabaseTestEnvironment(harness_.account.file("unused"),
                                                             harness_.extensionClock));

    EXPECT_FALSE(std::filesystem::exists(journal));
    // Both accounts share the folder, so deletion must keep to the files of the user it was given.
    EXPECT_TRUE(std::filesystem::exists(harness_.account.database().database.fileURL()));
}

}  // namespace quorla::app_composition::watch_task_writer_test
