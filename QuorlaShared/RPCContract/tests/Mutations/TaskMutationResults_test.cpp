/*
 * Checks how the response to a push is turned into outcomes and server messages. The helpers build
 * a request with a move and a deletion plus matching results, which the tests then bend one rule
 * at a time. readTaskPushResponse compares the results with the request, while readTaskPushResults
 * sees the response alone. A response that breaks a rule fails as a whole with INVALID_RESPONSE,
 * but a rejected mutation is an ordinary outcome.
 */
#include "RPCContract/Mutations/TaskMutationResults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RPCContract/Mutations/TaskCommands.h"
#include "RPCContract/Mutations/TaskMutationEnvelope.h"
#include "WireBytes.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
namespace v1 = taskapp::v1;

// A push of a move ("move") and a deletion ("delete"), in that order.
v1::PushTaskMutationsRequest moveThenDeleteRequest() {
    auto move = taskMutationEnvelope("move", domain::WorkspaceId{"w"}, domain::TaskId{"t"});
    fillMoveTask(move, domain::ListId{"l"}, std::nullopt, std::nullopt);
    auto remove = taskMutationEnvelope("delete", domain::WorkspaceId{"w"}, domain::TaskId{"t"});
    fillDeleteTask(remove);
    return taskPushRequest({move, remove});
}

v1::TaskMutationResult appliedResult(const std::string& localOperationId) {
    v1::TaskMutationResult result;
    result.set_local_operation_id(localOperationId);
    // Calling the mutable accessor is what marks the result as applied, even though no effect is
    // set.
    result.mutable_applied();
    return result;
}

// The id is always "move", to pair with the first mutation of moveThenDeleteRequest. Tests that
// want a placement under another id overwrite it.
v1::TaskMutationResult placedResult(const std::string& listId, const std::string& orderKey,
                                    std::int64_t revision) {
    auto result = appliedResult("move");
    auto& placement = *result.mutable_applied()->mutable_task_placement();
    placement.mutable_list_id()->set_value(listId);
    placement.set_order_key(orderKey);
    placement.set_placement_revision(revision);
    return result;
}

// Unlike a bare appliedResult, this states outright that nothing changed in the projection; the
// reader treats the two differently for a move.
v1::TaskMutationResult noChangeResult(const std::string& localOperationId) {
    auto result = appliedResult(localOperationId);
    result.mutable_applied()->mutable_no_projection_change();
    return result;
}

v1::PushTaskMutationsResponse taskResponse(std::vector<v1::TaskMutationResult> results) {
    v1::PushTaskMutationsResponse response;
    for (auto& result : results) {
        *response.add_results() = std::move(result);
    }
    return response;
}

TEST(TaskMutationResultsTest, ReadsEachOutcomeAndKeepsNonEmptyRejectionMessagesInOrder) {
    auto request = moveThenDeleteRequest();
    auto remove = taskMutationEnvelope("delete 2", domain::WorkspaceId{"w"}, domain::TaskId{"u"});
    fillDeleteTask(remove);
    *request.add_mutations() = remove;
    // Reason 11 has no name in the enumeration, so the code becomes UNKNOWN, yet its message is
    // still passed on.
    auto rejectedUnlisted = appliedResult("delete");
    rejectedUnlisted.mutable_rejected()->set_reason(static_cast<v1::MutationRejectionReason>(11));
    rejectedUnlisted.mutable_rejected()->set_message("first");
    // A result with an id but no outcome is read as a rejection with code UNKNOWN instead of
    // failing the response. It has no message, so it adds nothing to serverMessages.
    v1::TaskMutationResult unset;
    unset.set_local_operation_id("delete 2");

    const auto answer = readTaskPushResponse(
        request, taskResponse({placedResult("l2", "k", 7), rejectedUnlisted, unset}));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcomes,
              (std::vector<TaskMutationOutcome>{
                  {TaskPlacement{.listId = {"l2"}, .orderKey = {"k"}, .placementRevision = 7}},
                  {Rejection{"UNKNOWN"}},
                  {Rejection{"UNKNOWN"}},
              }));
    // Messages are not aligned with outcomes: three results give three outcomes but one message.
    EXPECT_EQ(answer->serverMessages, std::vector<std::string>{"first"});
}

TEST(TaskMutationResultsTest, RejectionCodesAreTheReasonNamesWithoutPrefix) {
    const struct {
        int reason;
        const char* code;
        const char* message;
    } cases[] = {
        {2, "TASK_NOT_FOUND", "gone"}, {37, "LIST_LOCKED", ""}, {0, "UNKNOWN", "x"},
        {11, "UNKNOWN", ""},           {28, "UNKNOWN", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto result = appliedResult("delete");
        // The cast lets the message hold numbers that the enumeration does not list.
        result.mutable_rejected()->set_reason(static_cast<v1::MutationRejectionReason>(c.reason));
        result.mutable_rejected()->set_message(c.message);

        const auto answer = readTaskPushResponse(moveThenDeleteRequest(),
                                                 taskResponse({appliedResult("move"), result}));

        ASSERT_TRUE(answer.has_value());
        // Index 1 is the deletion, because outcomes keep the order of the request.
        EXPECT_EQ(answer->outcomes[1], TaskMutationOutcome{Rejection{c.code}});
        EXPECT_EQ(answer->serverMessages.size(), std::string(c.message).empty() ? 0U : 1U);
    }
}

TEST(TaskMutationResultsTest, EffectsMustFitTheirCommands) {
    const struct {
        const char* name;
        v1::TaskMutationResult moveResult;
        v1::TaskMutationResult deleteResult;
        bool accepted;
    } cases[] = {
        {"no effect stated answers both", appliedResult("move"), appliedResult("delete"), true},
        {"placement and no change", placedResult("l", "k", 1), noChangeResult("delete"), true},
        {"no change for a move", noChangeResult("move"), appliedResult("delete"), false},
        {"placement for a deletion", appliedResult("move"),
         [] {
             auto result = placedResult("l", "k", 1);
             // The id is changed to "delete" so that the pairing check passes and only the
             // unsuitable effect can cause the refusal.
             result.set_local_operation_id("delete");
             return result;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto answer = readTaskPushResponse(moveThenDeleteRequest(),
                                                 taskResponse({c.moveResult, c.deleteResult}));

        EXPECT_EQ(answer.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(answer.error().code, "INVALID_RESPONSE");
        }
    }
}

TEST(TaskMutationResultsTest, PlacementsNeedListKeyAndARevisionInRange) {
    // Removes the list id message altogether, which is a different case from the empty list id in
    // the table; both are refused.
    auto withoutList = placedResult("l", "k", 1);
    withoutList.mutable_applied()->mutable_task_placement()->clear_list_id();
    const struct {
        const char* name;
        v1::TaskMutationResult result;
        bool accepted;
    } cases[] = {
        {"revision 1", placedResult("l", "k", 1), true},
        {"revision 2^53 - 1", placedResult("l", "k", 9007199254740991), true},
        {"revision 0", placedResult("l", "k", 0), false},
        {"revision -1", placedResult("l", "k", -1), false},
        {"revision 2^53", placedResult("l", "k", 9007199254740992), false},
        {"empty order key", placedResult("l", "", 1), false},
        {"empty list id", placedResult("", "k", 1), false},
        {"no list id", withoutList, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto answer = readTaskPushResponse(moveThenDeleteRequest(),
                                                 taskResponse({c.result, appliedResult("delete")}));

        EXPECT_EQ(answer.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(answer.error().code, "INVALID_RESPONSE");
        }
    }
}

TEST(TaskMutationResultsTest, ResultsMustPairWithTheMutationsByPosition) {
    const struct {
        const char* name;
        std::vector<v1::TaskMutationResult> results;
    } cases[] = {
        {"one result too few", {appliedResult("move")}},
        {"one result too many",
         {appliedResult("move"), appliedResult("delete"), appliedResult("delete")}},
        {"swapped", {appliedResult("delete"), appliedResult("move")}},
        {"another id", {appliedResult("move"), appliedResult("other")}},
        {"empty id", {appliedResult("move"), appliedResult("")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto answer = readTaskPushResponse(moveThenDeleteRequest(), taskResponse(c.results));

        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().code, "INVALID_RESPONSE");
    }
}

TEST(TaskMutationResultsTest, AnEmptyIdIsRefusedEvenWhenTheRequestHasOne) {
    // Request and response agree on the empty id here, so a pairing check by itself would accept
    // them; an id must also be non-empty.
    const auto request =
        taskPushRequest({taskMutationEnvelope("", domain::WorkspaceId{"w"}, domain::TaskId{"t"})});
    v1::PushTaskMutationsResponse response;
    // One result of two bytes, an empty field 2, with no operation id set, so the id reads as an
    // empty string.
    ASSERT_TRUE(response.ParseFromString(fromHex("0A 02 12 00")));

    const auto answer = readTaskPushResponse(request, response);

    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error().code, "INVALID_RESPONSE");
}

TEST(TaskMutationResultsTest, ReadingWithoutTheRequestChecksShapesButNotCommands) {
    auto placedDeletion = placedResult("l", "k", 2);
    placedDeletion.set_local_operation_id("delete");

    // Both effects would be refused next to moveThenDeleteRequest: no change for a move and a
    // placement for a deletion. Without the request there is no command to compare them with, so
    // they pass.
    const auto answer = readTaskPushResults(taskResponse({noChangeResult("move"), placedDeletion}));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcomes,
              (std::vector<TaskMutationOutcome>{
                  {NoProjectionChange{}},
                  {TaskPlacement{.listId = {"l"}, .orderKey = {"k"}, .placementRevision = 2}}}));
    // Rules that need only the result still hold: revision at least 1, a non-empty list id and a
    // non-empty operation id.
    for (const auto& result :
         {placedResult("l", "k", 0), placedResult("", "k", 1), appliedResult("")}) {
        EXPECT_EQ(readTaskPushResults(taskResponse({result})).error().code, "INVALID_RESPONSE");
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
