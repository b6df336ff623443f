/*
 * Checks how a ShareExtractionCandidateWriter turns a draft into pushes against a scripted peer. A
 * draft that passes the checks becomes one create push, followed by a push for the due and one for
 * the assignees where the draft has them. Trouble with the create is thrown to the caller, while
 * trouble with the follow-ups goes to a callback that fills `reports_`, and the task id is still
 * returned. A create with an unknown outcome, or a cancel, closes the writer to later drafts.
 * Reading the peer's record also empties it, so each check sees just the calls made since the last
 * read.
 */
#include "AppComposition/Share/ShareExtractionCandidateWriter.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Share/ShareExtractionWriteFailure.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/testing/Account/ScriptedUUIDGenerator.h"
#include "Runtime/CancellationError.h"
#include "ShareWriterPeerTest.h"

namespace quorla::app_composition {
namespace share_extraction_candidate_writer_test {

namespace v1 = taskapp::v1;
using app_logic::AIExtractionDraft;
using app_logic::AIExtractionFailure;
using testing::sharePushAnswer;
using testing::SharePushResult;

// (due failed, assignees failed), as the writer reported them.
using MetadataReport = std::pair<bool, bool>;

// Leaves everything but the title at its default, so such a draft leads to a create push and no
// follow-ups.
AIExtractionDraft candidateDraft(std::string title) {
    AIExtractionDraft draft;
    draft.title = std::move(title);
    return draft;
}

// Repeats a whole string because the test character takes three bytes: 200 repeats give 200
// scalars but 600 bytes, which shows which of the two a limit counts.
std::string repeatedText(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t index = 0; index < times; ++index) {
        text += piece;
    }
    return text;
}

const domain::Due kCandidateDue = domain::ScheduledDue{
    .at = {.seconds = 1'700'000'000}, .timeZone = domain::IanaTimeZone("Asia/Tokyo")};

class ShareExtractionCandidateWriterTest : public testing::ShareWriterPeerTest {
protected:
    // Identifiers as a generator might give them; the writer lower-cases each.
    std::shared_ptr<ShareExtractionCandidateWriter> makeWriter(std::deque<std::string> identifiers,
                                                               const std::string& language = "en") {
        // The identifiers are used up in the order the writer asks for them: the task, its
        // subtasks, the create operation, then one for each follow-up. A list in another order
        // would put the wrong id in each place.
        return ShareExtractionCandidateWriter::create(
            transport_, domain::WorkspaceId{"w1"}, language, sync::TaskCreationOrigin::share,
            [this](bool due, bool assignees) { reports_.emplace_back(due, assignees); },
            std::make_shared<app_logic::testing::ScriptedUUIDGenerator>(std::move(identifiers)));
    }

    // Runs the loop until the writer is done, so a test that must act while an add is under way
    // has to call the writer directly.
    std::string add(ShareExtractionCandidateWriter& writer, AIExtractionDraft draft,
                    runtime::CancellationToken token = {}) {
        return runtime::runToCompletion(
                   writer.add(std::move(draft), domain::ListId{"l1"}, std::move(token)))
            .value;
    }

    // The failure `add` throws as an AIExtractionFailure, or none when it throws something else or
    // nothing.
    std::optional<AIExtractionFailure> extractionFailureOf(ShareExtractionCandidateWriter& writer,
                                                           AIExtractionDraft draft) {
        try {
            (void)add(writer, std::move(draft));
        } catch (const AIExtractionFailure& failure) {
            return failure;
        } catch (...) {
        }
        // Success and a foreign exception both end here, so a comparison with an expected failure
        // does not hold for either.
        return std::nullopt;
    }

    std::vector<MetadataReport> reports_;
};

TEST_F(ShareExtractionCandidateWriterTest, CreatesTheTaskAloneInOnePushUnderLowerCasedIdentifiers) {
    auto writer = makeWriter({"TASK-A", "SUB-B", "SUB-C", "OP-D"});
    auto draft = candidateDraft("  Buy milk\n");
    draft.memo = "Two bottles";
    draft.subtasks = {"Shop", " Pay "};

    // The returned id is the lower-cased one that was sent, not the generator's "TASK-A".
    EXPECT_EQ(add(*writer, draft), "task-a");

    const auto mutations = pushedMutations();
    ASSERT_EQ(mutations.size(), 1U);
    const v1::TaskMutation& create = mutations[0];
    EXPECT_EQ(create.local_operation_id(), "op-d");
    EXPECT_EQ(create.task_id().value(), "task-a");
    EXPECT_EQ(create.workspace_id().value(), "w1");
    ASSERT_TRUE(create.has_create_task());
    EXPECT_EQ(create.create_task().list_id().value(), "l1");
    // Blanks and the newline at the ends are sent as given; checking a title does not trim it.
    EXPECT_EQ(create.create_task().title(), "  Buy milk\n");
    EXPECT_EQ(create.create_task().note(), "Two bottles");
    EXPECT_EQ(create.create_task().origin(), v1::TASK_CREATION_ORIGIN_SHARE);
    EXPECT_EQ(create.create_task().reading_language_hint(), v1::READING_LANGUAGE_HINT_NONE);
    ASSERT_EQ(create.create_task().subtasks_size(), 2);
    EXPECT_EQ(create.create_task().subtasks(0).subtask_id().value(), "sub-b");
    EXPECT_EQ(create.create_task().subtasks(0).text(), "Shop");
    EXPECT_EQ(create.create_task().subtasks(1).subtask_id().value(), "sub-c");
    EXPECT_EQ(create.create_task().subtasks(1).text(), " Pay ");
    // With neither a due nor assignees there is no follow-up, and the callback is not called even
    // to say that all went well.
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ShareExtractionCandidateWriterTest, ADraftThatFailsACheckSendsNothing) {
    const std::string scalar = "\u3042";  // three bytes, one scalar
    // Leading blanks count towards the title limit: 1 + 200 = 201 scalars fails here, while 1 +
    // 199 = 200 passes in the test of the limits.
    const struct {
        const char* label;
        std::function<void(AIExtractionDraft&)> change;
    } cases[] = {
        {"blanks and newlines", [](auto& draft) { draft.title = " \n\t\u3000\n"; }},
        {"200 scalars after a leading blank",
         [&](auto& draft) { draft.title = " " + repeatedText(scalar, 200); }},
        {"memo of 10001 scalars", [&](auto& draft) { draft.memo = repeatedText(scalar, 10001); }},
        {"101 subtask lines",
         [](auto& draft) { draft.subtasks = std::vector<std::string>(101, "Step"); }},
        {"a blank subtask line",
         [](auto& draft) {
             // One blank line fails the whole draft; it is not left out while the rest is sent.
             draft.subtasks = {"Step", " \t"};
         }},
        {"a subtask line of 301 scalars",
         [&](auto& draft) { draft.subtasks = {repeatedText(scalar, 301)}; }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        auto writer = makeWriter({"TASK-A", "OP-B"});
        auto draft = candidateDraft("Title");
        row.change(draft);

        EXPECT_EQ(extractionFailureOf(*writer, draft), AIExtractionFailure::failed());

        // No method at all was called, so the checks come before any contact with the peer.
        EXPECT_TRUE(calledMethods().empty());
    }
}

TEST_F(ShareExtractionCandidateWriterTest, TitleAndMemoAtTheirLimitsAreSentAsGiven) {
    const std::string scalar = "\u3042";
    // Exactly 200 scalars but 598 bytes (1 + 199 * 3), so a limit counted in bytes would refuse
    // it.
    const std::string title = " " + repeatedText(scalar, 199);
    const std::string memo = repeatedText(scalar, 10000);
    // Two adds on one writer, each taking a task id and an operation id from the same list.
    auto writer = makeWriter({"TASK-A", "OP-B", "TASK-C", "OP-D"});
    auto draft = candidateDraft(title);
    draft.memo = memo;

    (void)add(*writer, draft);
    (void)add(*writer, candidateDraft("No memo"));

    const auto mutations = pushedMutations();
    ASSERT_EQ(mutations.size(), 2U);
    EXPECT_EQ(mutations[0].create_task().title(), title);
    EXPECT_EQ(mutations[0].create_task().note(), memo);
    // A missing memo leaves the note unset, which is not the same as sending an empty one.
    EXPECT_FALSE(mutations[1].create_task().has_note());
}

TEST_F(ShareExtractionCandidateWriterTest, OnlyTheLanguageJaGivesTheJapaneseReadingHint) {
    // The match is exact: a region suffix as in "ja-JP" already gives no hint, and so does an
    // empty language.
    const struct {
        const char* language;
        v1::ReadingLanguageHint hint;
    } cases[] = {{"ja", v1::READING_LANGUAGE_HINT_JA},
                 {"ja-JP", v1::READING_LANGUAGE_HINT_NONE},
                 {"en", v1::READING_LANGUAGE_HINT_NONE},
                 {"", v1::READING_LANGUAGE_HINT_NONE}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.language);
        // The language is fixed when the writer is created, so each row needs a new one.
        auto writer = makeWriter({"TASK-A", "OP-B"}, row.language);

        (void)add(*writer, candidateDraft("Title"));

        const auto mutations = pushedMutations();
        ASSERT_EQ(mutations.size(), 1U);
        EXPECT_EQ(mutations[0].create_task().reading_language_hint(), row.hint);
    }
}

TEST_F(ShareExtractionCandidateWriterTest, SendsTheDueAndTheAssigneesAsOnePushEachAfterTheCreate) {
    // After the task and the create, OP-C goes to the due and OP-D to the assignees, so the ids
    // also prove the order of the follow-ups.
    auto writer = makeWriter({"TASK-A", "OP-B", "OP-C", "OP-D"});
    auto draft = candidateDraft("Title");
    draft.due = kCandidateDue;
    draft.assigneeUserIds = {domain::UserId{"u2"}, domain::UserId{"u1"}};

    EXPECT_EQ(add(*writer, draft), "task-a");

    const auto mutations = pushedMutations();
    ASSERT_EQ(mutations.size(), 3U);
    EXPECT_TRUE(mutations[0].has_create_task());
    EXPECT_EQ(mutations[1].local_operation_id(), "op-c");
    EXPECT_EQ(mutations[1].task_id().value(), "task-a");
    EXPECT_EQ(mutations[1].workspace_id().value(), "w1");
    ASSERT_TRUE(mutations[1].has_update_task_schedule());
    const auto& schedule = mutations[1].update_task_schedule();
    EXPECT_EQ(schedule.due().due_at().seconds(), 1'700'000'000);
    EXPECT_EQ(schedule.due().due_time_zone(), "Asia/Tokyo");
    // The schedule push carries the due alone, with no reminders and the recurrence choice left
    // unset.
    EXPECT_EQ(schedule.reminders_size(), 0);
    EXPECT_EQ(schedule.recurrence_change_case(),
              v1::UpdateTaskScheduleCommand::RECURRENCE_CHANGE_NOT_SET);
    EXPECT_EQ(mutations[2].local_operation_id(), "op-d");
    ASSERT_TRUE(mutations[2].has_set_task_assignees());
    ASSERT_EQ(mutations[2].set_task_assignees().assignee_user_ids_size(), 2);
    // The order of the draft is kept: u2 stays ahead of u1, with no sorting.
    EXPECT_EQ(mutations[2].set_task_assignees().assignee_user_ids(0).value(), "u2");
    EXPECT_EQ(mutations[2].set_task_assignees().assignee_user_ids(1).value(), "u1");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ShareExtractionCandidateWriterTest,
       FailedFollowUpsAreReportedOnceAndTheTaskIsStillReturned) {
    // The due is rejected in both rows, so the first value is true in each; just the answer to the
    // assignees varies.
    const struct {
        const char* label;
        rpc::PeerBehaviour assigneeAnswer;
        MetadataReport expected;
    } cases[] = {
        {"assignees applied",
         rpc::PeerBehaviour::answer(sharePushAnswer({{.operationID = "op-d"}})),
         {true, false}},
        {"assignees failing", rpc::PeerBehaviour::error(14, "unavailable"), {true, true}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        // The rows share one fixture, so reports from the row before would break the comparison.
        reports_.clear();
        // Answers are given by position: create, due, assignees. A change in the order of the
        // pushes would hand them to the wrong mutation.
        peer_->script({{"PushTaskMutations",
                        rpc::PeerBehaviour::sequence(
                            {rpc::PeerBehaviour::acknowledgeAll(),
                             rpc::PeerBehaviour::answer(sharePushAnswer(
                                 {{.operationID = "op-c", .rejected = true, .message = "No"}})),
                             row.assigneeAnswer})}});
        auto writer = makeWriter({"TASK-A", "OP-B", "OP-C", "OP-D"});
        auto draft = candidateDraft("Title");
        draft.due = kCandidateDue;
        draft.assigneeUserIds = {domain::UserId{"u2"}};

        EXPECT_EQ(add(*writer, draft), "task-a");

        // One report covers both follow-ups, not one for each failure.
        EXPECT_EQ(reports_, std::vector<MetadataReport>{row.expected});
        // All three were pushed, so a rejected due does not stop the assignees from being sent.
        EXPECT_EQ(pushedMutations().size(), 3U);
    }
}

TEST_F(ShareExtractionCandidateWriterTest,
       ARejectedCreateThrowsItsMessageAndLeavesTheWriterUsable) {
    // The peer's message is passed on in the failure, but an empty one would tell the user nothing
    // and becomes the general failure.
    const struct {
        const char* message;
        AIExtractionFailure expected;
    } cases[] = {
        {"Not allowed", AIExtractionFailure(AIExtractionFailure::Rejected{"Not allowed"})},
        {"", AIExtractionFailure::failed()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.message);
        peer_->script(
            {{"PushTaskMutations",
              rpc::PeerBehaviour::sequence(
                  {rpc::PeerBehaviour::answer(sharePushAnswer(
                       {{.operationID = "op-b", .rejected = true, .message = row.message}})),
                   rpc::PeerBehaviour::acknowledgeAll()})}});
        auto writer = makeWriter({"TASK-A", "OP-B", "TASK-C", "OP-D"});
        auto draft = candidateDraft("Title");
        // The due would cause a second push if the create had gone through; the single push below
        // shows that a rejection ends the add.
        draft.due = kCandidateDue;

        EXPECT_EQ(extractionFailureOf(*writer, draft), row.expected);
        EXPECT_EQ(pushedMutations().size(), 1U);

        // The id is "task-c" because the rejected add used up just TASK-A and OP-B. An id for the
        // due's operation is not drawn until that push is made.
        EXPECT_EQ(add(*writer, candidateDraft("Again")), "task-c");
        // One again and not two, since the read above already took the first push off the record.
        EXPECT_EQ(pushedMutations().size(), 1U);
        EXPECT_TRUE(reports_.empty());
    }
}

TEST_F(ShareExtractionCandidateWriterTest, ACreateOfUnknownOutcomeIsNeverFollowedByAnother) {
    // The create counts as settled when the answer holds exactly one result for "op-b". A foreign
    // id, a repeated result, an empty answer or a failed call leaves it open whether the task
    // exists.
    const struct {
        const char* label;
        rpc::PeerBehaviour answer;
    } cases[] = {
        {"another operation",
         rpc::PeerBehaviour::answer(sharePushAnswer({{.operationID = "op-other"}}))},
        {"two results", rpc::PeerBehaviour::answer(
                            sharePushAnswer({{.operationID = "op-b"}, {.operationID = "op-b"}}))},
        {"no results", rpc::PeerBehaviour::answer(sharePushAnswer({}))},
        {"a transport failure", rpc::PeerBehaviour::error(14, "unavailable")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        peer_->script({{"PushTaskMutations", row.answer}});
        auto writer = makeWriter({"TASK-A", "OP-B", "TASK-C", "OP-D"});
        auto draft = candidateDraft("Title");
        draft.assigneeUserIds = {domain::UserId{"u2"}};

        EXPECT_THROW((void)add(*writer, draft), ShareExtractionWriteFailure);
        // The assignees are not sent, as there may be no task to assign them to.
        EXPECT_EQ(pushedMutations().size(), 1U);

        // The writer refuses the next draft without calling the peer, because another create after
        // an uncertain one could leave two tasks.
        EXPECT_THROW((void)add(*writer, candidateDraft("Again")), ShareExtractionWriteFailure);
        EXPECT_TRUE(calledMethods().empty());
        EXPECT_TRUE(reports_.empty());
    }
}

TEST_F(ShareExtractionCandidateWriterTest, ACancelledRunningTaskLeavesTheCreateUnsentAndUncertain) {
    auto writer = makeWriter({"TASK-A", "OP-B", "TASK-C", "OP-D"});
    runtime::CancellationSource running;
    // Cancelled before the add begins, so the writer meets a token that is already set.
    running.cancel();

    // The caller gets the write failure and not a CancellationError: the create counts as
    // uncertain although the peer saw nothing.
    EXPECT_THROW((void)add(*writer, candidateDraft("Title"), running.token()),
                 ShareExtractionWriteFailure);
    // This add has a token of its own that is not cancelled, so the refusal comes from what the
    // writer remembers.
    EXPECT_THROW((void)add(*writer, candidateDraft("Again")), ShareExtractionWriteFailure);

    EXPECT_TRUE(calledMethods().empty());
}

TEST_F(ShareExtractionCandidateWriterTest, CancelDuringTheCreateLetsItFinishAndFailsTheFollowUps) {
    auto writer = makeWriter({"TASK-A", "OP-B", "OP-C", "OP-D"});
    auto draft = candidateDraft("Title");
    draft.due = kCandidateDue;
    draft.assigneeUserIds = {domain::UserId{"u2"}};
    // Calls the writer directly because the `add` helper would finish the whole add before
    // `cancel` could be called.
    auto adding = writer->add(draft, domain::ListId{"l1"});

    writer->cancel();

    // The create under way is not cut off, so its outcome is known and the task id is returned as
    // usual.
    EXPECT_EQ(runtime::runToCompletion(std::move(adding)).value, "task-a");
    // Both follow-ups are reported as failed although neither was sent; the single push below is
    // the create.
    EXPECT_EQ(reports_, (std::vector<MetadataReport>{{true, true}}));
    EXPECT_EQ(pushedMutations().size(), 1U);
    // After a cancel with a known outcome the writer throws CancellationError, which keeps this
    // apart from the write failure that follows an uncertain create.
    EXPECT_THROW((void)add(*writer, candidateDraft("Again")), runtime::CancellationError);
    EXPECT_TRUE(calledMethods().empty());
}

}  // namespace share_extraction_candidate_writer_test
}  // namespace quorla::app_composition
