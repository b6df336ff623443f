/*
 * Drives the extraction store through whole runs: starting, revealing drafts, cancelling, failing,
 * handing input over unreviewed and adding the selected drafts. The harness supplies a scripted
 * client, a direct client, a manual clock and the lists, and a test queues or holds an answer
 * before the store's work reaches the client. That work proceeds when the event loop is driven,
 * while paced drafts wait for the clock, so the order of those steps decides which state a test
 * sees. Adding starts from the candidates phase and yields a task that the test runs to completion
 * itself.
 */
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/testing/AIExtractionStoreHarness.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionDraft;
using app_logic::AIExtractionFailure;
using app_logic::AIExtractionMode;
using rpc_contract::AIExtractedCandidate;
using Phase = AIExtractionStore::Phase;

// Three candidates need two pauses at the 90 ms pace, so the last one appears 180 ms after the
// first. Tests that advance the clock by 180 or 1000 rely on that total.
std::vector<AIExtractedCandidate> threeCandidates() {
    return {
        {.title = "Buy milk", .memo = "2 litres", .dueText = "tomorrow"},
        {.title = "Call Ana", .subtasks = {"find number"}},
        {.title = "Pay rent"},
    };
}

std::vector<std::string> draftTitles(const std::vector<AIExtractionDraft>& drafts) {
    std::vector<std::string> titles;
    for (const auto& draft : drafts) {
        titles.push_back(draft.title);
    }
    return titles;
}

// IDs stay with their drafts while positions shift: once drafts 3 and 1 of five are added, the
// remaining IDs are 0, 2 and 4 at positions 0 to 2.
std::vector<std::int64_t> draftIDs(const std::vector<AIExtractionDraft>& drafts) {
    std::vector<std::int64_t> ids;
    for (const auto& draft : drafts) {
        ids.push_back(draft.id);
    }
    return ids;
}

// Selects drafts 1 and 3 only.
void selectOneAndThree(AIExtractionStore& store) {
    // Works on a copy that is written back whole. The flag is assigned for each draft, so no
    // earlier selection survives the call.
    auto drafts = store.candidates();
    for (auto& draft : drafts) {
        draft.selected = draft.id == 1 || draft.id == 3;
    }
    store.setCandidates(std::move(drafts));
}

// This is an RPCFailure, not an AIExtractionFailure. The store ends the run on it but reports no
// failure and leaves the failure revision alone, which is why the cases using it expect nullopt.
std::exception_ptr offline() {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
}

// GoogleTest builds a new fixture for each test, so recorded calls, queued answers and clock time
// do not leak between tests. They do carry over between the cases of a loop inside one test,
// unless the case makes its own harness.
class AIExtractionStoreRunsTest : public ::testing::Test {
protected:
    testing::AIExtractionStoreHarness harness_;
};

// Calling extract directly bypasses appendImages, which would have cut the list to the room left,
// so the store's own check at the start of a run is what gets exercised here.
TEST_F(AIExtractionStoreRunsTest, RefusedImagesAreReportedBeforeAnyCall) {
    struct Case {
        AIExtractionMode mode;
        rpc_contract::AIExtractionImageSource source;
    };
    for (const auto& testCase :
         {Case{AIExtractionMode::photo, rpc_contract::AIExtractionImageSource::photo},
          Case{AIExtractionMode::file, rpc_contract::AIExtractionImageSource::file}}) {
        SCOPED_TRACE(std::string(domain::toRawValue(testCase.mode)));
        const auto store = harness_.makeStore(AIExtractionMode::text);
        // One more than the ten images a mode can hold.
        const std::vector<std::string> eleven(11, "jpeg");

        store->extract(
            rpc_contract::AIExtractionImages{.jpegImages = eleven, .source = testCase.source});
        runtime::runUntilIdle();

        EXPECT_EQ(store->failure(), AIExtractionFailure::failed());
        EXPECT_EQ(store->failureRevision(), 1);
        EXPECT_EQ(store->phase(), Phase::input);
        // The refused input is still recorded as submitted, with the mode derived from the image
        // source: the store itself was made in text mode.
        EXPECT_EQ(store->submittedImages(), eleven);
        EXPECT_EQ(store->submittedMode(), testCase.mode);
        EXPECT_TRUE(harness_.client->calls.empty());
    }
}

TEST_F(AIExtractionStoreRunsTest, TheScreensStartsSendTheCurrentInput) {
    const auto imageStore = harness_.makeStore(AIExtractionMode::file);
    ASSERT_FALSE(imageStore->appendImages({"page-1", "page-2"}));
    harness_.client->answer({});
    imageStore->extractImages();
    // The empty answer has to arrive before the next start, since the point is a second start from
    // the empty phase.
    runtime::runUntilIdle();
    ASSERT_EQ(imageStore->phase(), Phase::empty);
    // The screen's starts need the input phase; extract itself also runs from empty.
    imageStore->extractImages();
    runtime::runUntilIdle();

    const auto textStore = harness_.makeStore(AIExtractionMode::text);
    textStore->setText(" list \n");
    harness_.client->answer({});
    textStore->extractText();
    runtime::runUntilIdle();

    // Three starts lead to two calls: the second extractImages found the empty phase and did
    // nothing. Its event loop run above gives a wrongly started call the chance to be recorded.
    ASSERT_EQ(harness_.client->calls.size(), 2U);
    EXPECT_EQ(harness_.client->calls[0].input,
              rpc_contract::AIExtractionInput(rpc_contract::AIExtractionImages{
                  .jpegImages = {"page-1", "page-2"},
                  .source = rpc_contract::AIExtractionImageSource::file}));
    EXPECT_EQ(imageStore->submittedMode(), AIExtractionMode::file);
    // The text goes out as typed, with its leading space and line break. Trimming matters only for
    // deciding whether the text is blank.
    EXPECT_EQ(harness_.client->calls[1].input,
              rpc_contract::AIExtractionInput(rpc_contract::AIExtractionText{" list \n"}));
    EXPECT_EQ(harness_.client->calls[1].workspaceID, domain::WorkspaceId{"w1"});
    EXPECT_EQ(harness_.client->calls[1].language, "ja");
    EXPECT_EQ(textStore->submittedMode(), AIExtractionMode::text);
    EXPECT_TRUE(textStore->submittedImages().empty());
}

// The first draft needs no pause and each later one waits 90 ms, so the drafts appear at 0, 90 and
// 180 ms. Stepping by 89 and then 1 pins the pace to the exact millisecond.
TEST_F(AIExtractionStoreRunsTest, DraftsAppearOneByOneAtTheRevealPace) {
    const auto store = harness_.makeStore();
    QSignalSpy candidates(store.get(), &AIExtractionStore::candidatesChanged);
    harness_.client->answer(threeCandidates());

    store->extract(rpc_contract::AIExtractionText{"notes"});
    // The phase changes inside extract itself, before the event loop runs, so a screen can show
    // progress at once.
    EXPECT_EQ(store->phase(), Phase::processing);
    runtime::runUntilIdle();
    EXPECT_EQ(draftIDs(store->candidates()), std::vector<std::int64_t>{0});
    // The draft's ID is the candidate's index in the answer, here 0.
    EXPECT_EQ(store->candidates()[0], app_logic::draftFromCandidate(threeCandidates()[0], 0));

    harness_.clock->advanceBy(89);
    EXPECT_EQ(store->candidates().size(), 1U);
    harness_.clock->advanceBy(1);
    EXPECT_EQ(draftIDs(store->candidates()), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(store->phase(), Phase::processing);
    harness_.clock->advanceBy(90);

    EXPECT_EQ(draftTitles(store->candidates()),
              (std::vector<std::string>{"Buy milk", "Call Ana", "Pay rent"}));
    EXPECT_EQ(store->phase(), Phase::candidates);
    // One signal per revealed draft. No sleeper may remain either: a pause after the last draft
    // would delay the candidates phase for nothing.
    EXPECT_EQ(candidates.count(), 3);
    EXPECT_EQ(harness_.clock->sleeperCount(), 0U);
}

// With no interval the drafts still arrive one at a time, as the three signals show, but a single
// idle run is enough to finish.
TEST_F(AIExtractionStoreRunsTest, AZeroIntervalRevealsEverythingWithoutPause) {
    harness_.revealInterval = std::chrono::milliseconds(0);
    const auto store = harness_.makeStore();
    QSignalSpy candidates(store.get(), &AIExtractionStore::candidatesChanged);
    harness_.client->answer(threeCandidates());

    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();

    EXPECT_EQ(draftIDs(store->candidates()), (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(store->phase(), Phase::candidates);
    EXPECT_EQ(candidates.count(), 3);
    // The test never advances the clock, so this is still the harness's starting time.
    EXPECT_EQ(harness_.clock->nowMilliseconds(), 1000);
}

TEST_F(AIExtractionStoreRunsTest, AnEmptyResultEndsEmptyAndAllowsANewExtraction) {
    const auto store = harness_.makeStore();
    harness_.client->answer({});

    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();
    EXPECT_EQ(store->phase(), Phase::empty);

    harness_.client->answer(threeCandidates());
    store->extract(rpc_contract::AIExtractionText{"more notes"});
    runtime::runUntilIdle();
    // Processing rather than candidates: the first of the three drafts is out and the second is
    // waiting for a clock that this test does not move.
    EXPECT_EQ(store->phase(), Phase::processing);
    EXPECT_EQ(harness_.client->calls.size(), 2U);
}

// Covers both refusals: while the first call is unanswered and once drafts are on show. A second
// run in either state would compete with, or replace, drafts the user may be editing.
TEST_F(AIExtractionStoreRunsTest, ExtractionIsRefusedWhileRunningOrAfterAResult) {
    const auto store = harness_.makeStore();
    const auto held = harness_.client->hold();
    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();

    store->extract(rpc_contract::AIExtractionText{"again"});
    runtime::runUntilIdle();
    EXPECT_EQ(harness_.client->calls.size(), 1U);

    // A single draft is also the last one, so the candidates phase is reached without advancing
    // the clock.
    held.resolve({{.title = "Only"}});
    runtime::runUntilIdle();
    ASSERT_EQ(store->phase(), Phase::candidates);
    store->extract(rpc_contract::AIExtractionText{"again"});
    runtime::runUntilIdle();
    EXPECT_EQ(harness_.client->calls.size(), 1U);
    EXPECT_EQ(draftTitles(store->candidates()), std::vector<std::string>{"Only"});
}

TEST_F(AIExtractionStoreRunsTest, CancelDropsTheRevealedDraftsAndEveryLaterOne) {
    const auto store = harness_.makeStore();
    harness_.client->answer(threeCandidates());
    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();
    ASSERT_EQ(store->candidates().size(), 1U);

    store->cancel();
    // Far beyond the 180 ms that the full reveal takes, so a reveal still alive after the cancel
    // would have added its drafts by now.
    harness_.clock->advanceBy(1000);

    EXPECT_EQ(store->phase(), Phase::input);
    EXPECT_TRUE(store->candidates().empty());
    EXPECT_FALSE(store->failure().has_value());
    // A cancel is not a failure, so the revision stays at its initial 0 and nothing is announced.
    EXPECT_EQ(store->failureRevision(), 0);
}

// The first run's answer must not land in the second run, although the store is processing again
// and the phase alone cannot tell the two apart.
TEST_F(AIExtractionStoreRunsTest, ALateAnswerOfACancelledExtractionChangesNothing) {
    const auto store = harness_.makeStore();
    const auto late = harness_.client->hold();
    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();
    store->cancel();
    ASSERT_EQ(store->phase(), Phase::input);

    // A new extraction is running when the first one's answer and error arrive.
    const auto current = harness_.client->hold();
    store->extract(rpc_contract::AIExtractionText{"other notes"});
    runtime::runUntilIdle();
    // The spy is attached only now, so that it counts changes caused by the late answer and not
    // those of the cancel or the new start.
    QSignalSpy candidates(store.get(), &AIExtractionStore::candidatesChanged);
    late.resolve(threeCandidates());
    harness_.clock->advanceBy(1000);

    EXPECT_EQ(store->phase(), Phase::processing);
    EXPECT_EQ(candidates.count(), 0);

    // Failing the second call shows that it was still the live run: the late answer neither ended
    // it nor took its place.
    current.fail(std::make_exception_ptr(std::runtime_error("connection reset")));
    runtime::runUntilIdle();
    EXPECT_EQ(store->phase(), Phase::input);
    EXPECT_EQ(store->failure(), AIExtractionFailure::failed());
}

// Both routes sort errors the same way: an AIExtractionFailure is reported as it is, an RPCFailure
// is not reported, and anything else becomes the general failed().
TEST_F(AIExtractionStoreRunsTest, ErrorsOfTheCallsAreReportedByKind) {
    struct Case {
        const char* name;
        bool addsWithoutConfirmation;
        std::exception_ptr error;
        std::optional<AIExtractionFailure> reported;
    };
    const AIExtractionFailure limit(AIExtractionFailure::LimitExceeded{});
    const std::vector<Case> cases = {
        {"extraction, notice handled", false, offline(), std::nullopt},
        {"extraction, its own failure", false, std::make_exception_ptr(limit), limit},
        {"extraction, anything else", false, std::make_exception_ptr(std::runtime_error("boom")),
         AIExtractionFailure::failed()},
        {"submission, notice handled", true, offline(), std::nullopt},
        {"submission, its own failure", true, std::make_exception_ptr(limit), limit},
        {"submission, anything else", true, std::make_exception_ptr(std::bad_alloc()),
         AIExtractionFailure::failed()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto store =
            harness_.makeStore(AIExtractionMode::text, testCase.addsWithoutConfirmation);
        // Puts an earlier failure in place, at revision 1, so the test can see that the new run
        // clears it.
        store->report(AIExtractionFailure(AIExtractionFailure::Rejected{"earlier"}));
        if (testCase.addsWithoutConfirmation) {
            harness_.directClient->failure = testCase.error;
        } else {
            harness_.client->fail(testCase.error);
        }

        store->extract(rpc_contract::AIExtractionText{"notes"});
        // Clearing happens synchronously in extract, before the call can fail, and does not touch
        // the revision.
        EXPECT_FALSE(store->failure().has_value());
        runtime::runUntilIdle();

        EXPECT_EQ(store->phase(), Phase::input);
        EXPECT_EQ(store->failure(), testCase.reported);
        // The earlier report made it 1. A newly reported failure makes it 2, while the offline
        // error leaves it at 1.
        EXPECT_EQ(store->failureRevision(), testCase.reported ? 2 : 1);
        EXPECT_TRUE(store->candidates().empty());
    }
}

// With confirmation turned off, the input goes to the direct client, and no drafts are shown. The
// locale en-XA is reduced to the language en before sending.
TEST_F(AIExtractionStoreRunsTest, UnreviewedInputIsHandedOverInTheSentLanguage) {
    harness_.locale = "en-XA";
    const auto store = harness_.makeStore(AIExtractionMode::text, true);
    store->setDestinationID(domain::ListId{"work"});

    store->extract(rpc_contract::AIExtractionText{"notes"});
    // The destination is captured when the extraction starts.
    store->setDestinationID(domain::ListId{"inbox"});
    runtime::runUntilIdle();

    EXPECT_EQ(harness_.directClient->submissions,
              (std::vector<app_logic::testing::RecordingAIExtractionDirectClient::Submission>{{
                  .workspaceID = domain::WorkspaceId{"w1"},
                  .listID = domain::ListId{"work"},
                  .input = rpc_contract::AIExtractionText{"notes"},
                  .language = "en",
                  .origin = sync::TaskCreationOrigin::ai,
              }}));
    EXPECT_EQ(store->phase(), Phase::submitted);
    EXPECT_TRUE(store->candidates().empty());
    EXPECT_TRUE(harness_.client->calls.empty());
}

// The destination is checked against the current lists before anything is handed over, so a list
// that is not among them produces a failure and no submission.
TEST_F(AIExtractionStoreRunsTest, UnreviewedInputNeedsADestinationAmongTheLists) {
    const auto store = harness_.makeStore(AIExtractionMode::text, true);
    store->setDestinationID(domain::ListId{"archived"});

    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();

    EXPECT_EQ(store->failure(), AIExtractionFailure::failed());
    EXPECT_EQ(store->phase(), Phase::input);
    EXPECT_TRUE(harness_.directClient->submissions.empty());
    // The submitted mode is recorded even though the hand-over was refused.
    EXPECT_EQ(store->submittedMode(), AIExtractionMode::text);
}

// Once its work has begun, a run owns a reference to the store, so releasing the last outside
// pointer does not destroy the store mid-run. The event loop must run before the reset, otherwise
// the run would not have begun.
TEST_F(AIExtractionStoreRunsTest, AStartedExtractionKeepsTheReleasedStoreUntilItEnds) {
    auto store = harness_.makeStore();
    const std::weak_ptr<AIExtractionStore> weak = store;
    const auto held = harness_.client->hold();
    store->extract(rpc_contract::AIExtractionText{"notes"});
    runtime::runUntilIdle();

    store.reset();
    ASSERT_FALSE(weak.expired());
    held.resolve(threeCandidates());
    runtime::runUntilIdle();
    // The temporary from lock() ends with this statement, so the test does not keep the store
    // alive itself.
    EXPECT_EQ(weak.lock()->candidates().size(), 1U);
    // Two pauses of 90 ms reveal the remaining drafts. The run then ends and drops the last
    // reference.
    harness_.clock->advanceBy(180);

    EXPECT_TRUE(weak.expired());
}

// The counterpart of the test above: until the event loop runs, the scheduled work does not keep
// the store alive, so this reset destroys it and the client is never called.
TEST_F(AIExtractionStoreRunsTest, AStoreReleasedBeforeItsExtractionBeginsCallsNothing) {
    auto store = harness_.makeStore();
    harness_.client->answer(threeCandidates());
    store->extract(rpc_contract::AIExtractionText{"notes"});

    store.reset();
    runtime::runUntilIdle();

    EXPECT_TRUE(harness_.client->calls.empty());
}

// Drafts 0 to 4 with 1 and 3 selected, in the candidates phase.
class AIExtractionStoreAddingTest : public AIExtractionStoreRunsTest {
protected:
    void SetUp() override {
        harness_.showDrafts(*store_, 5);
        ASSERT_EQ(store_->phase(), Phase::candidates);
        selectOneAndThree(*store_);
        auto drafts = store_->candidates();
        // Edits an unselected draft, so that the adding tests can tell whether edits survive the
        // removal of its neighbours.
        drafts[0].title = "Edited";
        store_->setCandidates(std::move(drafts));
    }

    // The initializer may use harness_ because the base class is constructed first. Destruction
    // runs the other way, so this reference goes before the harness does.
    std::shared_ptr<AIExtractionStore> store_ = harness_.makeStore();
};

// Drafts 1 and 3 are selected and 3 is added first. Each added draft leaves the list, and the
// phase ends as completed although three unselected drafts remain.
TEST_F(AIExtractionStoreAddingTest, AddsTheSelectedDraftsLastFirst) {
    QSignalSpy phases(store_.get(), &AIExtractionStore::phaseChanged);

    runtime::runToCompletion(store_->addSelected());

    using Added = testing::AIExtractionStoreHarness::Added;
    EXPECT_EQ(harness_.added,
              (std::vector<Added>{{.draftID = 3, .listID = domain::ListId{"inbox"}},
                                  {.draftID = 1, .listID = domain::ListId{"inbox"}}}));
    EXPECT_EQ(draftIDs(store_->candidates()), (std::vector<std::int64_t>{0, 2, 4}));
    EXPECT_EQ(store_->candidates()[0].title, "Edited");
    EXPECT_EQ(store_->phase(), Phase::completed);
    // One change to adding and one to completed.
    EXPECT_EQ(phases.count(), 2);
}

// The destination is read anew for each draft. Draft 3 is bound to inbox before addSelected
// returns its task, so the change to work affects only draft 1.
TEST_F(AIExtractionStoreAddingTest, EachDraftGoesToTheDestinationOfItsTurn) {
    auto adding = store_->addSelected();
    // The phase has already changed when addSelected returns, which is what makes the second call
    // below find canAdd false and finish without adding anything.
    EXPECT_EQ(store_->phase(), Phase::adding);
    EXPECT_FALSE(store_->canAdd());
    store_->setDestinationID(domain::ListId{"work"});
    // Neither a second add nor a cancel interferes with the one under way.
    runtime::runToCompletion(store_->addSelected());
    store_->cancel();

    runtime::runToCompletion(std::move(adding));

    using Added = testing::AIExtractionStoreHarness::Added;
    EXPECT_EQ(harness_.added,
              (std::vector<Added>{{.draftID = 3, .listID = domain::ListId{"inbox"}},
                                  {.draftID = 1, .listID = domain::ListId{"work"}}}));
    EXPECT_EQ(store_->phase(), Phase::completed);
}

// Draft 3 goes first and succeeds, then draft 1 fails. Draft 3 is gone from the list, while draft
// 1 stays selected so that a retry adds it without adding 3 again.
TEST_F(AIExtractionStoreRunsTest, AFailedAddKeepsTheDraftsNotYetAdded) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::optional<AIExtractionFailure> reported;
    };
    const AIExtractionFailure link(AIExtractionFailure::AccountLinkRequired{});
    const std::vector<Case> cases = {
        {"its own failure", std::make_exception_ptr(link), link},
        {"another error", std::make_exception_ptr(std::runtime_error("disk full")),
         AIExtractionFailure::failed()},
        {"a server call failure with its notice", offline(), std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A harness per case keeps added drafts and planned failures from reaching the next case.
        testing::AIExtractionStoreHarness harness;
        const auto store = harness.makeStore();
        harness.showDrafts(*store, 5);
        selectOneAndThree(*store);
        // Keyed by draft ID: the failure hits the second add of the run.
        harness.addFailures[1] = testCase.error;

        runtime::runToCompletion(store->addSelected());

        EXPECT_EQ(draftIDs(store->candidates()), (std::vector<std::int64_t>{0, 1, 2, 4}));
        EXPECT_TRUE(store->candidates()[1].selected);
        EXPECT_EQ(store->phase(), Phase::candidates);
        EXPECT_EQ(store->failure(), testCase.reported);
        EXPECT_EQ(store->failureRevision(), testCase.reported ? 1 : 0);
    }
}

// The selection is still valid. Emptying the lists alone takes the destination away, and
// addSelected checks that itself instead of relying on the screen to disable its button.
TEST_F(AIExtractionStoreAddingTest, NothingIsAddedWithoutCanAdd) {
    harness_.lists.clear();

    runtime::runToCompletion(store_->addSelected());

    EXPECT_TRUE(harness_.added.empty());
    EXPECT_EQ(store_->phase(), Phase::candidates);
}

}  // namespace
}  // namespace quorla::app_composition
