/*
 * Checks the JSON form of task mutation results and outbox resolutions in both directions: the
 * table of rejection codes, the exact text that is written, and what reading accepts or throws.
 * Values pass through nlohmann's ordered_json, whose objects keep insertion order, so whole
 * strings can be compared. Results and resolutions carry similar payloads under different kind
 * words, and the tests hold the two vocabularies apart. The tests share no state and can run in
 * any order.
 */
#include "SyncContract/Task/TaskMutationResult.h"

#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"
#include "SyncContract/Task/MutationResultLogic.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;

TEST(TaskMutationResultTest, ReasonsAreReadFromTheirExactCodesOnly) {
    const auto& codes = MutationResultLogic::mutationRejectionReasons();
    // The size check is an ASSERT because codes[11] below would read out of bounds if the table
    // were shorter.
    ASSERT_EQ(codes.size(), 29U);
    EXPECT_EQ(codes.front(), "UNKNOWN");
    EXPECT_EQ(codes[11], "SUBTASK_NOT_FOUND");
    EXPECT_EQ(codes.back(), "TASK_ASSIGNEE_INVALID");
    // Comparing addresses shows that repeated calls return the same list, not a new copy.
    EXPECT_EQ(&codes, &MutationResultLogic::mutationRejectionReasons());

    // Codes and enumerator names are not the same words: subtask_item_not_found travels as
    // SUBTASK_NOT_FOUND. Deriving a code by upper-casing the enumerator would therefore give a
    // text that the loop below expects to be refused.
    EXPECT_EQ(domain::fromRawValue<MutationRejectionReason>("SUBTASK_NOT_FOUND"),
              MutationRejectionReason::subtask_item_not_found);
    EXPECT_EQ(domain::fromRawValue<MutationRejectionReason>("UNKNOWN"),
              MutationRejectionReason::unknown);
    // Unlisted text does not fall back to the unknown reason. The raw lookup reports it as
    // nullopt, while the JSON conversion throws.
    for (const char* text :
         {"task_not_found", "Task_Not_Found", "SUBTASK_ITEM_NOT_FOUND", "LIST_NAME_REQUIRED", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(domain::fromRawValue<MutationRejectionReason>(text), std::nullopt);
        EXPECT_THROW((void)ordered_json(text).get<MutationRejectionReason>(),
                     ordered_json::exception);
    }
    EXPECT_EQ(ordered_json(MutationRejectionReason::subtask_item_move_invalid),
              "SUBTASK_MOVE_INVALID");
}

TEST(TaskMutationResultTest, ResultsAndResolutionsWriteTheirKindThenTheirPayload) {
    const LocalOperationId op{"op-1"};
    const MutationAppliedEffect moved{
        TaskMovedEffect{domain::ListId{"l"}, domain::OrderKey{"k"}, 2}};
    // The effect's text comes from the serializer itself, so the comparisons below pin the object
    // around the effect and not the effect's own format.
    const std::string effectText = ordered_json(moved).dump();
    const TaskMutationResult applied{TaskMutationApplied{op, moved}};
    const TaskMutationResult rejected{
        TaskMutationRejected{LocalOperationId{"op-2"}, MutationRejectionReason::task_deleted}};
    const OutboxResolution acknowledged{OutboxAcknowledged{op, moved}};
    const OutboxResolution refused{
        OutboxPermanentlyRejected{op, MutationRejectionReason::subtask_item_limit_exceeded}};

    // dump() without arguments adds no whitespace, and the comparison is on text, so the order of
    // the keys counts as well as their values.
    EXPECT_EQ(ordered_json(applied).dump(),
              R"({"localOperationId":"op-1","kind":"APPLIED","effect":)" + effectText + "}");
    EXPECT_EQ(ordered_json(rejected).dump(),
              R"({"localOperationId":"op-2","kind":"REJECTED","reason":"TASK_DELETED"})");
    EXPECT_EQ(ordered_json(acknowledged).dump(),
              R"({"localOperationId":"op-1","kind":"ACKNOWLEDGED","effect":)" + effectText + "}");
    EXPECT_EQ(
        ordered_json(refused).dump(),
        R"({"localOperationId":"op-1","kind":"PERMANENTLY_REJECTED","reason":"SUBTASK_LIMIT_EXCEEDED"})");

    EXPECT_EQ(ordered_json(applied).get<TaskMutationResult>(), applied);
    EXPECT_EQ(ordered_json(rejected).get<TaskMutationResult>(), rejected);
    EXPECT_EQ(ordered_json(acknowledged).get<OutboxResolution>(), acknowledged);
    EXPECT_EQ(ordered_json(refused).get<OutboxResolution>(), refused);
    EXPECT_EQ(applied.localOperationId(), op);
    EXPECT_EQ(rejected.localOperationId(), LocalOperationId{"op-2"});
    EXPECT_EQ(refused.localOperationId(), op);
    // Same operation id, different effect: equality has to look at the effect too, or the round
    // trips above would prove little.
    EXPECT_NE(applied, (TaskMutationResult{TaskMutationApplied{op, {NoneEffect{}}}}));
}

TEST(TaskMutationResultTest, ReadingTakesOnlyThePayloadOfItsKind) {
    // A "reason" that is no code is never read for an applied result, nor an "effect" for a
    // rejected one.
    EXPECT_EQ(
        ordered_json::parse(
            R"({"localOperationId":"a","kind":"APPLIED","effect":{"kind":"NONE"},"reason":"x"})")
            .get<TaskMutationResult>(),
        (TaskMutationResult{TaskMutationApplied{LocalOperationId{"a"}, {NoneEffect{}}}}));
    EXPECT_EQ(
        ordered_json::parse(
            R"({"localOperationId":"a","kind":"PERMANENTLY_REJECTED","reason":"UNKNOWN","effect":1})")
            .get<OutboxResolution>(),
        (OutboxResolution{
            OutboxPermanentlyRejected{LocalOperationId{"a"}, MutationRejectionReason::unknown}}));

    // The library puts its own prefix before the message, so only the end is compared. An
    // exception of another type is not caught here and fails the test by leaving it.
    const auto expectUnknownKind = [](const auto& read, const char* text) {
        SCOPED_TRACE(text);
        try {
            read(ordered_json::parse(text));
            ADD_FAILURE() << "an unknown kind was read";
        } catch (const ordered_json::other_error& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with("Unknown mutation result"))
                << error.what();
        }
    };
    const auto readResult = [](const ordered_json& json) { (void)json.get<TaskMutationResult>(); };
    const auto readResolution = [](const ordered_json& json) {
        (void)json.get<OutboxResolution>();
    };
    // ACKNOWLEDGED with an effect is complete as a resolution, so the kind alone makes it
    // unreadable as a result. The APPLIED case below is the mirror image.
    expectUnknownKind(readResult,
                      R"({"localOperationId":"a","kind":"ACKNOWLEDGED","effect":{"kind":"NONE"}})");
    expectUnknownKind(readResult, R"({"localOperationId":"a","kind":"applied"})");
    expectUnknownKind(readResolution,
                      R"({"localOperationId":"a","kind":"APPLIED","effect":{"kind":"NONE"}})");

    // Each text lacks one needed key: the operation id, the kind, the effect, then the reason. A
    // missing kind is thus out_of_range, not the other_error of an unknown kind.
    for (const char* text : {R"({"kind":"REJECTED","reason":"UNKNOWN"})",
                             R"({"localOperationId":"a","reason":"UNKNOWN"})",
                             R"({"localOperationId":"a","kind":"APPLIED"})",
                             R"({"localOperationId":"a","kind":"REJECTED"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<TaskMutationResult>(),
                     ordered_json::out_of_range);
    }
    EXPECT_THROW((void)ordered_json::parse(
                     R"({"localOperationId":"a","kind":"REJECTED","reason":"NOT_A_CODE"})")
                     .get<TaskMutationResult>(),
                 ordered_json::exception);
}

}  // namespace
}  // namespace quorla::sync
