/*
 * Drives the watch's host end to end: a request is journalled by `enqueue`, then `processNext`
 * takes it, writes its task into the account database, records a receipt in the journal, tells the
 * host and pushes the new outbox entries. The fixture supplies the three callbacks of that call
 * and steers them through its members, while the harness scripts the sign-in answers and the
 * clocks. Tests set these members before the call, then compare the journal file, the outbox, the
 * stored tasks and what the peer received. The split tests follow the longer path, in which an
 * extraction's candidates take the place of the draft's own task.
 */
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../Share/ShareWriterPeerTest.h"
#include "AppComposition/Watch/WatchTaskWriter.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/Task/TaskMutation.h"
#include "WatchTaskWriterHarness.h"

namespace quorla::app_composition::watch_task_processing_test {

using app_logic::WatchTaskMutationAction;
using app_logic::WatchTaskMutationResult;
using rpc_contract::AIExtractedCandidate;
using testing::WatchTaskWriterHarness;
using Result = WatchTaskMutationResult;

constexpr WatchTaskMutationAction kSplit = WatchTaskMutationAction::split;

// One outbox row, in queue order.
struct OutboxRow {
    // For a plain creation this is the request's id in lower case, for a split's own task the task
    // id.
    std::string operationID;
    std::string state;
    // Decoded from the "mutation" member of the row's tagged payload.
    sync::TaskMutation mutation;
};

// The watch's host processing requests of "u1": `extract` and `backgroundRPC` are scripted, the
// push goes over the real transport to the gRPC-Web peer.
class WatchTaskProcessingTest : public testing::ShareWriterPeerTest {
protected:
    // Offloaded work ends first, then the sleepers on both fake clocks are cancelled, since
    // nothing advances those clocks after the test body. The peer's own teardown comes last, when
    // no call of this fixture should still need it.
    void TearDown() override {
        runtime::finishOffloadedWork();
        harness_.monotonicClock->cancelSleepers();
        extractClock_->cancelSleepers();
        ShareWriterPeerTest::TearDown();
    }

    // Driven to its end, so the request is in the journal file by the time a test reads it.
    void enqueue(const app_logic::WatchTaskMutation& mutation) {
        runtime::runToCompletion(writer_->enqueue(mutation));
    }

    // Returns the call without driving it, so a test can act while it is suspended. The lambdas
    // are plain functions that hand on the task of a member coroutine: its frame keeps the
    // fixture's pointer rather than a lambda's capture, so it does not depend on the lambda's
    // lifetime.
    [[nodiscard]] QCoro::Task<bool> processing(runtime::CancellationToken token = {}) {
        return writer_->processNext(
            testing::kUserID,
            [this](app_logic::WatchTaskDraft draft) { return extract(std::move(draft)); },
            [this](app_logic::WatchTaskDraft) { return backgroundRPC(); },
            [this] { return recordReceipt(); }, std::move(token));
    }

    // True means that a request was taken and its receipt recorded, even if the result is a
    // failure. False means that no receipt was recorded by this call.
    bool processNext(runtime::CancellationToken token = {}) {
        return runtime::runToCompletion(processing(std::move(token)));
    }

    // The result recorded last.
    [[nodiscard]] Result lastResult() const {
        const auto completed = harness_.journal().completed;
        // `back()` on an empty vector is undefined, so a missing receipt is turned into an
        // exception that fails the test by name.
        if (completed.empty()) {
            throw std::runtime_error("no receipt");
        }
        return completed.back().receipt.result;
    }

    // Reads through the application's pool and not through the writer's session, so it shows what
    // reached the shared file.
    [[nodiscard]] std::vector<OutboxRow> outbox() const {
        return harness_.account.database().database.pool()->read(
            [](persistence::SqlConnection& reader) {
                std::vector<OutboxRow> rows;
                for (const auto& row : reader.fetchAll(
                         "SELECT local_operation_id, state, tagged_payload FROM outbox ORDER BY "
                         "sequence")) {
                    // A column that is not text or a payload without "mutation" throws here, so a
                    // malformed row fails the test instead of passing as an empty value.
                    rows.push_back(
                        {.operationID =
                             std::get<std::string>(row.value("local_operation_id").value),
                         .state = std::get<std::string>(row.value("state").value),
                         .mutation = nlohmann::ordered_json::parse(
                                         std::get<std::string>(row.value("tagged_payload").value))
                                         .at("mutation")
                                         .get<sync::TaskMutation>()});
                }
                return rows;
            });
    }

    [[nodiscard]] std::vector<std::string> outboxOperations() const {
        std::vector<std::string> ids;
        for (const OutboxRow& row : outbox()) {
            ids.push_back(row.operationID);
        }
        return ids;
    }

    // The ids of the stored tasks of "l1" in display order.
    [[nodiscard]] std::vector<std::string> listTaskIDs() const {
        auto records = harness_.account.database().driver->readTasks(
            domain::WorkspaceId{testing::kWorkspaceID}, "l1");
        // The id breaks ties between equal order keys, which keeps the expected lists
        // deterministic.
        std::ranges::sort(records, [](const auto& lhs, const auto& rhs) {
            return std::pair(lhs.orderKey.value, lhs.id.value) <
                   std::pair(rhs.orderKey.value, rhs.id.value);
        });
        std::vector<std::string> ids;
        for (const auto& record : records) {
            ids.push_back(record.id.value);
        }
        return ids;
    }

    // The operation ids the peer received, in order; each push must carry one mutation.
    [[nodiscard]] std::vector<std::string> pushedOperations() {
        std::vector<std::string> ids;
        for (const auto& mutation : pushedMutations()) {
            ids.push_back(mutation.local_operation_id());
        }
        return ids;
    }

    // The due time makes one request yield two outbox entries, the creation and a second one whose
    // id ends in "-due". It lies 86,400 seconds, one day, after the harness's wall clock start of
    // 1,710,504,000 seconds.
    [[nodiscard]] static app_logic::WatchTaskMutation scheduledRequest() {
        auto request = WatchTaskWriterHarness::request(1, "t-new");
        request.draft.due = domain::ScheduledDue{.at = {.seconds = 1'710'590'400},
                                                 .timeZone = domain::IanaTimeZone("Europe/Berlin")};
        return request;
    }

    // Title and subtasks are what the tests vary; the candidate has neither a due date nor a due
    // text.
    static AIExtractedCandidate candidate(std::string title,
                                          std::vector<std::string> subtasks = {}) {
        return {.title = std::move(title),
                .memo = "from the watch",
                .dueText = std::nullopt,
                .due = domain::NoDue{},
                .subtasks = std::move(subtasks)};
    }

    // Must stay declared before `writer_`, whose initializer calls it. The reverse order of
    // destruction also lets go of the writer before the harness that its callbacks point to.
    WatchTaskWriterHarness harness_;
    std::shared_ptr<WatchTaskWriter> writer_ = harness_.makeWriter();
    // What `extract` answers. Left empty, a split ends as NoCandidates.
    std::vector<AIExtractedCandidate> candidates_;
    // Null means that the extraction succeeds; otherwise this is thrown and `candidates_` is
    // ignored.
    std::exception_ptr extractFailure_;
    // Grows over the whole test, so tests with several cases compare its size before and after a
    // call.
    std::vector<app_logic::WatchTaskDraft> extracted_;
    // The journal as `extract` found it.
    std::vector<WatchTaskJournal> journalsWhileExtracting_;
    // Runs inside `extract`, after the draft and the journal were noted and before any waiting or
    // failing.
    std::function<void()> whileExtracting_;
    // When set, `extract` answers only once this clock passes 1000 ms.
    bool extractWaits_ = false;
    // Kept apart from the harness's monotonic clock, so that moving the time of the push does not
    // wake a waiting extraction, or the other way round.
    std::shared_ptr<runtime::FakeClock> extractClock_ = std::make_shared<runtime::FakeClock>(0);
    // False makes `backgroundRPC` answer null, which leaves the new entries in the outbox.
    bool givesRPC_ = false;
    // Takes precedence over `givesRPC_`.
    bool rpcThrows_ = false;
    int rpcAsks_ = 0;
    // The reloads made when the receipt was told.
    std::vector<std::size_t> reloadsWhenTold_;
    // Runs while the host is being told of the receipt, which is after the receipt was recorded
    // and before a client is asked for.
    std::function<void()> whileTold_;

private:
    // Notes its input and the journal first, so a test can still look at them when the hook, the
    // wait or the failure ends the call early.
    QCoro::Task<std::vector<AIExtractedCandidate>> extract(app_logic::WatchTaskDraft draft) {
        extracted_.push_back(std::move(draft));
        journalsWhileExtracting_.push_back(harness_.journal());
        if (whileExtracting_) {
            whileExtracting_();
        }
        if (extractWaits_) {
            auto waiting = extractClock_->sleep(1000, {});
            co_await std::move(waiting);
        }
        // Checked after the wait. The exception is kept in the returned task and comes out where
        // the writer awaits it.
        if (extractFailure_) {
            std::rethrow_exception(extractFailure_);
        }
        // Answers a copy, so `candidates_` serves the next extraction of the same test as well.
        co_return std::vector<AIExtractedCandidate>(candidates_);
    }

    QCoro::Task<std::shared_ptr<app_logic::TaskAppRPC>> backgroundRPC() {
        // Counted before the throw, so that a failing client counts as asked.
        ++rpcAsks_;
        if (rpcThrows_) {
            throw std::runtime_error("no client");
        }
        co_return givesRPC_ ? std::shared_ptr<app_logic::TaskAppRPC>(transport_) : nullptr;
    }

    QCoro::Task<void> recordReceipt() {
        // The number of reloads so far, not a time: 1 means that the widgets were reloaded once
        // before the host was told.
        reloadsWhenTold_.push_back(harness_.timelines->reloadTimes.size());
        if (whileTold_) {
            whileTold_();
        }
        co_return;
    }
};

TEST_F(WatchTaskProcessingTest, NothingPendingOrAnotherUserSignedInAnswersFalseAndWritesNothing) {
    EXPECT_FALSE(processNext());
    // Looking for work must not leave an empty journal behind.
    EXPECT_FALSE(std::filesystem::exists(harness_.journalFile()));

    enqueue(WatchTaskWriterHarness::request(1, "t-new"));
    const WatchTaskJournal journalled = harness_.journal();
    // The request belongs to "u1", so both nobody and "u2" have to leave it pending for a later
    // call.
    for (const std::optional<std::string>& signedIn :
         {std::optional<std::string>(), std::optional<std::string>("u2")}) {
        SCOPED_TRACE(signedIn.value_or("nobody"));
        harness_.signedIn = signedIn;

        EXPECT_FALSE(processNext());

        EXPECT_EQ(harness_.journal(), journalled);
    }
    // The signed-in user is checked before the account database is opened, so a refused call costs
    // no session.
    EXPECT_EQ(harness_.opens, 0);
    EXPECT_EQ(listTaskIDs(), std::vector<std::string>{"t1"});
    EXPECT_TRUE(reloadsWhenTold_.empty());
    EXPECT_EQ(harness_.posts, 0);
}

TEST_F(WatchTaskProcessingTest, ACreateRerunAfterAnInterruptionIsOneTaskAndApplied) {
    const auto request = WatchTaskWriterHarness::request(1, "t-new");
    enqueue(request);
    // Signed out after the write, before the receipt.
    harness_.signInScript = {testing::kUserID, std::nullopt};

    // False although the task was written, because the request has no receipt yet and is still
    // pending.
    EXPECT_FALSE(processNext());
    EXPECT_EQ(listTaskIDs(), (std::vector<std::string>{"t-new", "t1"}));
    EXPECT_EQ(harness_.journal().pending.size(), 1U);
    EXPECT_TRUE(reloadsWhenTold_.empty());

    // The rerun has to recognise the stored task as its own: it reports Applied and adds neither a
    // second task nor a second creation.
    EXPECT_TRUE(processNext());

    EXPECT_EQ(listTaskIDs(), (std::vector<std::string>{"t-new", "t1"}));
    EXPECT_EQ(harness_.account.storedTask("t-new")->title.value, "Errands");
    // One creation, under the request's own id in lower case.
    EXPECT_EQ(outboxOperations(), std::vector<std::string>{"00000000-0000-4000-8000-000000000001"});
    EXPECT_TRUE(harness_.journal().pending.empty());
    EXPECT_EQ(harness_.journal().completed,
              (std::vector<WatchTaskJournal::Completed>{
                  {.taskID = "t-new",
                   .workspaceID = testing::kWorkspaceID,
                   .receipt = {.id = request.id, .result = {Result::Applied{}}}}}));
    // One reload and one post over both runs together, and the reload came before the host was
    // told.
    EXPECT_EQ(reloadsWhenTold_, std::vector<std::size_t>{1});
    EXPECT_EQ(harness_.posts, 1);
    // The rerun wrote nothing, so it has nothing of its own to push; the first run's entry waits
    // for the application.
    EXPECT_EQ(rpcAsks_, 0);
    EXPECT_EQ(outbox().front().state, "QUEUED");
}

// A request that can't succeed must still be taken off the queue with a receipt, or it would block
// the ones behind it.
TEST_F(WatchTaskProcessingTest, ARequestThatCannotBeWrittenRecordsFailed) {
    struct Case {
        const char* name;
        app_logic::WatchTaskMutation request;
    };
    // The cases need different request numbers: a request whose id is already completed is not
    // journalled as pending again.
    auto deletedList = WatchTaskWriterHarness::request(2, "t-2");
    deletedList.draft.listID = "l-gone";
    auto emptyTitle = WatchTaskWriterHarness::request(3, "t-3");
    emptyTitle.draft.title = "";
    const Case cases[] = {
        {"an empty task id", WatchTaskWriterHarness::request(1, "")},
        {"a list that is gone", deletedList},
        {"a title the task rules refuse", emptyTitle},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        enqueue(each.request);

        EXPECT_TRUE(processNext());

        EXPECT_EQ(lastResult(), Result{Result::Failed{}});
        EXPECT_TRUE(harness_.journal().pending.empty());
    }
    // A refused request leaves nothing behind, neither a task nor an outbox entry.
    EXPECT_EQ(listTaskIDs(), std::vector<std::string>{"t1"});
    EXPECT_TRUE(outbox().empty());
}

TEST_F(WatchTaskProcessingTest, ASplitWithoutExtractionsLeftKeepsTheDraftsTask) {
    // The 5 extractions used in "2024-03", the month of the harness's wall clock, equal the limit
    // of 5, so none is left.
    harness_.allowance =
        WatchWorkspaceAllowance{.usage = {.month = "2024-03", .textMonthlyCount = 5},
                                .aiTextMonthlyCount = domain::WorkspaceLimitValue::finite(5)};
    enqueue(WatchTaskWriterHarness::request(1, "t-new", kSplit));

    EXPECT_TRUE(processNext());

    EXPECT_EQ(lastResult(), Result{Result::MonthlyLimit{}});
    // The limit is found locally, before the extraction is asked for, and the user's text still
    // survives as an ordinary task.
    EXPECT_TRUE(extracted_.empty());
    EXPECT_EQ(listTaskIDs(), (std::vector<std::string>{"t-new", "t1"}));
    // A split request's own task is written under its task id.
    EXPECT_EQ(outboxOperations(), std::vector<std::string>{"t-new"});
}

TEST_F(WatchTaskProcessingTest, ASplitChecksItsTextInScalarsBeforeTheExtraction) {
    // Each of the 8000 characters takes two bytes in UTF-8, 16,000 bytes in all. A check that
    // counted bytes against the limit would refuse this text, whereas 8000 scalars are still
    // allowed and one more is not.
    std::string longest;
    for (int i = 0; i < 8000; ++i) {
        longest += "\u00E9";
    }
    struct Case {
        const char* name;
        std::string text;
        bool extracts;
    };
    // The blank text includes U+2028, a line separator outside ASCII, so trimming ASCII spaces
    // alone would let it through to the extraction.
    const Case cases[] = {
        {"only spaces and line breaks", " \n\t\u2028 \r\n", false},
        {"8001 scalars", longest + "a", false},
        {"8000 scalars of two bytes each", longest, true},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string taskID = "t-" + std::to_string(++number);
        enqueue(WatchTaskWriterHarness::request(number, taskID, kSplit, each.text));
        const std::size_t extractedBefore = extracted_.size();

        EXPECT_TRUE(processNext());

        EXPECT_EQ(extracted_.size() - extractedBefore, each.extracts ? 1U : 0U);
        // `candidates_` is empty here, so a text that passes the check ends as NoCandidates and a
        // refused one as Failed.
        EXPECT_EQ(lastResult(),
                  each.extracts ? Result{Result::NoCandidates{}} : Result{Result::Failed{}});
        // Failed here concerns the splitting alone: the draft's task is stored in all three cases.
        EXPECT_TRUE(harness_.account.storedTask(taskID).has_value());
    }
}

TEST_F(WatchTaskProcessingTest, AnExtractionWithoutCandidatesOrThatFailedRecordsItsResult) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
        Result result;
    };
    using app_logic::AIExtractionFailure;
    using app_logic::RPCFailure;
    // Fixes how a failure becomes a result: conditions that may pass and unknown exceptions become
    // Unavailable, account problems RequiresAccount, the server's limit MonthlyLimit, and the
    // remaining refusals Failed.
    const Case cases[] = {
        {"no candidates", nullptr, {Result::NoCandidates{}}},
        {"offline",
         std::make_exception_ptr(RPCFailure(RPCFailure::Offline{})),
         {Result::Unavailable{}}},
        {"the service unavailable",
         std::make_exception_ptr(RPCFailure(RPCFailure::ServiceUnavailable{})),
         {Result::Unavailable{}}},
        {"the sign-in refused",
         std::make_exception_ptr(RPCFailure(RPCFailure::AuthenticationRejected{})),
         {Result::RequiresAccount{}}},
        {"an invalid request",
         std::make_exception_ptr(RPCFailure(RPCFailure::InvalidRequest{})),
         {Result::Failed{}}},
        {"a client update required",
         std::make_exception_ptr(RPCFailure(RPCFailure::ClientUpdateRequired{"2.0", "https://x"})),
         {Result::Failed{}}},
        {"an account link required",
         std::make_exception_ptr(AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{})),
         {Result::RequiresAccount{}}},
        {"the server's limit",
         std::make_exception_ptr(AIExtractionFailure(AIExtractionFailure::LimitExceeded{})),
         {Result::MonthlyLimit{}}},
        {"a rejection",
         std::make_exception_ptr(AIExtractionFailure(AIExtractionFailure::Rejected{"no"})),
         {Result::Failed{}}},
        {"a failed extraction",
         std::make_exception_ptr(AIExtractionFailure::failed()),
         {Result::Failed{}}},
        {"anything else",
         std::make_exception_ptr(std::runtime_error("lost")),
         {Result::Unavailable{}}},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string taskID = "t-" + std::to_string(++number);
        const auto request = WatchTaskWriterHarness::request(number, taskID, kSplit);
        enqueue(request);
        // The first case sets null, which makes `extract` answer the empty `candidates_`.
        extractFailure_ = each.failure;

        EXPECT_TRUE(processNext());

        EXPECT_EQ(lastResult(), each.result);
        // The extraction got the original text; the journal no longer held it by then.
        ASSERT_FALSE(extracted_.empty());
        // Compares the whole draft, original text included, so the writer must keep the text in
        // memory while it removes it from the file.
        EXPECT_EQ(extracted_.back(), request.draft);
        ASSERT_EQ(journalsWhileExtracting_.back().pending.size(), 1U);
        const auto& started = journalsWhileExtracting_.back().pending[0];
        // The mark is on disk before the extraction begins. A run that ends in the middle leaves
        // it behind, and the next run knows not to extract again.
        EXPECT_TRUE(started.aiStarted);
        EXPECT_EQ(started.request.draft.originalText, "");
        EXPECT_EQ(started.request.draft.title, request.draft.title);
        // The replacement ids are not stored until the candidates are known.
        EXPECT_TRUE(started.replacementTaskIDs.empty());
        EXPECT_TRUE(harness_.account.storedTask(taskID).has_value());
    }
}

TEST_F(WatchTaskProcessingTest, CandidatesReplaceTheDraftsTaskAtTheTopOfTheList) {
    candidates_ = {candidate("Buy milk", {"Oat", "Whole"}), candidate("Call Anna"),
                   candidate("Book tickets")};
    const auto split = WatchTaskWriterHarness::request(1, "t-new", kSplit);
    enqueue(split);

    EXPECT_TRUE(processNext());

    // Counts the three candidates; the two subtasks of the first are not included.
    EXPECT_EQ(lastResult(), Result{Result::Split{3}});
    // Ids drawn in order: each task, then its subtasks.
    EXPECT_EQ(listTaskIDs(), (std::vector<std::string>{"id-1", "id-4", "id-5", "t1"}));
    EXPECT_FALSE(harness_.account.storedTask("t-new").has_value());
    const auto first = harness_.account.storedTask("id-1");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->title.value, "Buy milk");
    ASSERT_EQ(first->subtasks.size(), 2U);
    EXPECT_EQ(first->subtasks[0].id.value, "id-2");
    EXPECT_EQ(first->subtasks[1].id.value, "id-3");
    std::vector<std::string> aiCreations;
    for (const OutboxRow& row : outbox()) {
        if (const auto* create =
                std::get_if<sync::CreateTaskCommand>(&row.mutation.command.value)) {
            // Leaves out the creation of the draft's own task, which does not come from the
            // extraction.
            if (create->origin == sync::TaskCreationOrigin::ai) {
                aiCreations.push_back(row.mutation.taskId.value);
            }
        }
    }
    // Created from last to first, because a new task goes to the top of the list: id-5, then id-4
    // above it, then id-1 leaves id-1, id-4, id-5.
    EXPECT_EQ(aiCreations, (std::vector<std::string>{"id-5", "id-4", "id-1"}));
    EXPECT_EQ(harness_.journal().pending.size(), 0U);

    // Two further requests name the replaced task. The create counts as done and writes nothing,
    // and the split fails without an extraction, so neither brings "t-new" back.
    const std::size_t queued = outbox().size();
    enqueue(WatchTaskWriterHarness::request(2, "t-new"));
    enqueue(WatchTaskWriterHarness::request(3, "t-new", kSplit));
    EXPECT_TRUE(processNext());
    EXPECT_EQ(lastResult(), Result{Result::Applied{}});
    EXPECT_TRUE(processNext());
    EXPECT_EQ(lastResult(), Result{Result::Failed{}});

    EXPECT_EQ(outbox().size(), queued);
    EXPECT_FALSE(harness_.account.storedTask("t-new").has_value());
    EXPECT_EQ(extracted_.size(), 1U);
}

TEST_F(WatchTaskProcessingTest, AnInterruptedSplitIsNeverExtractedTwice) {
    candidates_ = {candidate("Buy milk"), candidate("Call Anna")};
    struct Case {
        const char* name;
        // The sign-in answers of the interrupted run.
        std::deque<std::optional<std::string>> interruption;
        Result result;
        std::size_t replacements;
    };
    // Without stored ids the rerun can't know what the extraction gave and settles for
    // Unavailable. With two stored ids it can report Split{2} from the journal alone.
    const Case cases[] = {
        {"before the replacement ids were stored",
         {testing::kUserID, "u2"},
         {Result::Unavailable{}},
         0},
        {"after the replacements were written",
         {testing::kUserID, testing::kUserID, std::nullopt},
         {Result::Split{2}},
         2},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string taskID = "t-" + std::to_string(++number);
        enqueue(WatchTaskWriterHarness::request(number, taskID, kSplit));
        harness_.signInScript = each.interruption;
        const std::size_t extractedBefore = extracted_.size();

        // Uses up the whole script, so the next run finds "u1" signed in again.
        EXPECT_FALSE(processNext());
        ASSERT_EQ(harness_.journal().pending.size(), 1U);
        EXPECT_TRUE(harness_.journal().pending[0].aiStarted);
        EXPECT_EQ(harness_.journal().pending[0].replacementTaskIDs.size(), each.replacements);
        EXPECT_TRUE(processNext());

        EXPECT_EQ(lastResult(), each.result);
        // One extraction over both runs, the interrupted one and the rerun.
        EXPECT_EQ(extracted_.size() - extractedBefore, 1U);
        EXPECT_TRUE(harness_.journal().pending.empty());
    }
}

// Recording the receipt must start from the journal as it is then: writing back the one read at
// the start would lose `later`.
TEST_F(WatchTaskProcessingTest, RequestsJournalledDuringAnExtractionStayPending) {
    const auto split = WatchTaskWriterHarness::request(1, "t-split", kSplit);
    const auto later = WatchTaskWriterHarness::request(2, "t-later");
    enqueue(split);
    extractWaits_ = true;

    auto running = processing();
    // A sleeper on this clock shows that the call is suspended inside the extraction, so the two
    // requests below really arrive in the middle of it.
    ASSERT_TRUE(runtime::runUntil([this] { return extractClock_->sleeperCount() == 1; }));
    enqueue(later);
    // The request being processed is still in the journal, so journalling it again must not add a
    // second entry.
    enqueue(split);
    extractClock_->advanceBy(1000);

    EXPECT_TRUE(runtime::runToCompletion(std::move(running)));
    const WatchTaskJournal journal = harness_.journal();
    EXPECT_EQ(journal.pending,
              (std::vector<WatchTaskJournal::Pending>{
                  {.request = later, .aiStarted = false, .replacementTaskIDs = {}}}));
    ASSERT_EQ(journal.completed.size(), 1U);
    EXPECT_EQ(
        journal.completed[0].receipt,
        (app_logic::WatchTaskMutationReceipt{.id = split.id, .result = {Result::NoCandidates{}}}));
}

// A push that can't happen takes nothing away from the request: the receipt stands and the entry
// waits in the outbox.
TEST_F(WatchTaskProcessingTest, WithoutAClientOrWhenCancelledTheEntriesStayQueued) {
    struct Case {
        const char* name;
        bool throws;
        bool cancels;
        int asks;
    };
    const Case cases[] = {
        {"no client", false, false, 1},
        {"a failing client", true, false, 1},
        {"cancelled after the receipt", false, true, 0},
    };
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string taskID = "t-" + std::to_string(++number);
        enqueue(WatchTaskWriterHarness::request(number, taskID));
        // A client is on offer in the cancelled case alone, so there it is the cancellation and
        // not a missing client that prevents the push.
        givesRPC_ = each.cancels;
        rpcThrows_ = each.throws;
        rpcAsks_ = 0;
        runtime::CancellationSource caller;
        // Refers to this round's `caller` and `each`, so it has to be set anew in each round and
        // must not run after the loop.
        whileTold_ = [&caller, &each] {
            if (each.cancels) {
                caller.cancel();
            }
        };

        // Still true for the cancelled call, because the receipt was recorded before the
        // cancellation.
        EXPECT_TRUE(processNext(caller.token()));

        EXPECT_EQ(rpcAsks_, each.asks);
        EXPECT_EQ(lastResult(), Result{Result::Applied{}});
    }
    EXPECT_TRUE(pushedOperations().empty());
    for (const OutboxRow& row : outbox()) {
        EXPECT_EQ(row.state, "QUEUED");
    }
    EXPECT_EQ(outbox().size(), 3U);
    // One reload and one post for each of the three requests; the second pair that follows a push
    // is absent.
    EXPECT_EQ(harness_.timelines->reloadTimes.size(), 3U);
    EXPECT_EQ(harness_.posts, 3);
}

TEST_F(WatchTaskProcessingTest, EveryNewEntryIsPushedOnceAndSettled) {
    enqueue(scheduledRequest());
    givesRPC_ = true;

    EXPECT_TRUE(processNext());

    // The creation goes first, since the due date refers to the task it creates.
    EXPECT_EQ(pushedOperations(),
              (std::vector<std::string>{"00000000-0000-4000-8000-000000000001",
                                        "00000000-0000-4000-8000-000000000001-due"}));
    // A settled entry leaves the outbox.
    EXPECT_TRUE(outbox().empty());
    // One reload and one post follow the local write, another pair follows the push. The host was
    // told after the first reload, without waiting for the second.
    EXPECT_EQ(harness_.timelines->reloadTimes.size(), 2U);
    EXPECT_EQ(harness_.posts, 2);
    EXPECT_EQ(reloadsWhenTold_, std::vector<std::size_t>{1});
    EXPECT_TRUE(harness_.account.storedTask("t-new").has_value());
}

TEST_F(WatchTaskProcessingTest, CallsForOneUserTakeARequestOnlyOnce) {
    enqueue(WatchTaskWriterHarness::request(1, "t-new"));

    // QCoro tasks start at once, so both calls are under way before either is driven to its end.
    // The second has to wait its turn and then finds nothing pending.
    auto first = processing();
    auto second = processing();

    EXPECT_TRUE(runtime::runToCompletion(std::move(first)));
    EXPECT_FALSE(runtime::runToCompletion(std::move(second)));
    EXPECT_EQ(harness_.journal().completed.size(), 1U);
    EXPECT_EQ(reloadsWhenTold_.size(), 1U);
}

TEST_F(WatchTaskProcessingTest, ThePushEndsTwentySecondsAfterItStartedAndLeavesTheRestQueued) {
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::hang()}});
    enqueue(scheduledRequest());
    givesRPC_ = true;

    auto running = processing();
    // Wait until the peer has the call before moving the clock: the twenty seconds count from the
    // start of the push, so time moved earlier would not shorten them.
    ASSERT_TRUE(peer_->awaitCalls(1));
    // 19,999 ms leave the push waiting; one more reaches 20,000 ms and ends it.
    harness_.monotonicClock->advanceBy(19'999);
    EXPECT_FALSE(running.isReady());
    harness_.monotonicClock->advanceBy(1);

    EXPECT_TRUE(runtime::runToCompletion(std::move(running)));
    // The second entry was not sent at all once the time had run out.
    EXPECT_EQ(pushedOperations(), std::vector<std::string>{"00000000-0000-4000-8000-000000000001"});
    std::vector<std::string> states;
    for (const OutboxRow& row : outbox()) {
        states.push_back(row.state);
    }
    // The entry the peer never answered goes back to QUEUED as well, so a later push can send it
    // again.
    EXPECT_EQ(states, (std::vector<std::string>{"QUEUED", "QUEUED"}));
    EXPECT_EQ(harness_.timelines->reloadTimes.size(), 2U);
    EXPECT_EQ(harness_.posts, 2);
}

TEST_F(WatchTaskProcessingTest, OnlyTheLocaleJaAsksForJapaneseReadings) {
    // The locale is compared as a whole: "ja-JP" does not count as "ja".
    const std::pair<const char*, sync::ReadingLanguageHint> cases[] = {
        {"ja", sync::ReadingLanguageHint::ja},
        {"ja-JP", sync::ReadingLanguageHint::none},
        {"en", sync::ReadingLanguageHint::none},
    };
    int number = 0;
    for (const auto& [locale, hint] : cases) {
        SCOPED_TRACE(locale);
        ++number;
        auto request = WatchTaskWriterHarness::request(number, "t-" + std::to_string(number));
        request.draft.locale = locale;
        enqueue(request);

        EXPECT_TRUE(processNext());

        // A copy, because `outbox()` returns a temporary and `create` below points into the row.
        // The last row is this round's creation, as rows of earlier rounds stay queued without a
        // client.
        const OutboxRow created = outbox().back();
        const auto* create = std::get_if<sync::CreateTaskCommand>(&created.mutation.command.value);
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->readingLanguageHint, hint);
    }
}

TEST_F(WatchTaskProcessingTest, AWriterReleasedMeanwhileEndsTheCallAsCancelled) {
    enqueue(WatchTaskWriterHarness::request(1, "t-new", kSplit));
    // Drops the fixture's pointer to the writer while its own call is suspended in `extract`. The
    // call must notice this when it resumes and not go on with a writer that is gone.
    whileExtracting_ = [this] { writer_.reset(); };

    EXPECT_THROW(processNext(), runtime::CancellationError);

    // The request stays pending with its mark, so a later writer can finish it without a second
    // extraction.
    ASSERT_EQ(harness_.journal().pending.size(), 1U);
    EXPECT_TRUE(harness_.journal().pending[0].aiStarted);
    EXPECT_TRUE(harness_.journal().completed.empty());
    EXPECT_EQ(harness_.posts, 0);
}

}  // namespace quorla::app_composition::watch_task_processing_test
