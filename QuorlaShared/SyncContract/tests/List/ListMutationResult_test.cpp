/*
 * Checks how a result from the server settles an outbox entry that is in flight, and how results
 * and resolutions are written as JSON. settleListOutboxEntry first compares the operation ids. A
 * rejection then becomes a permanent one, while an applied effect must fit the entry's command
 * before it is acknowledged. The JSON tests pin the key order and the kind names, which differ
 * between results and resolutions although their payloads look alike.
 */
#include "SyncContract/List/ListMutationResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync {
namespace {

using domain::ListId;
using domain::OrderKey;
using domain::TaskId;
using domain::WorkspaceId;
using nlohmann::ordered_json;
using Effect = MutationAppliedEffect;
using Reason = ListMutationRejectionReason;
using ListMutationResultLogic::settleListOutboxEntry;

// The ids are fixed, so tests vary the command here and the operation id on the side of the
// result.
InFlightListOutboxEntry inFlightListEntry(ListMutationCommand command) {
    return InFlightListOutboxEntry{ListMutation{.command = std::move(command),
                                                .listId = ListId{"list-1"},
                                                .localOperationId = LocalOperationId{"op-1"},
                                                .workspaceId = WorkspaceId{"ws-1"}}};
}

const ListMutationCommand kMoveListCommand{
    MoveListCommand{std::nullopt, std::nullopt, OrderKey{"k"}}};
const ListMutationCommand kRenameListCommand{RenameListCommand{domain::ListName{"B"}}};

// The default id matches inFlightListEntry; passing another one produces a result for a different
// operation.
ListMutationResult appliedResult(Effect effect, const char* id = "op-1") {
    return ListMutationResult{ListMutationResult::Applied{LocalOperationId{id}, std::move(effect)}};
}

ListMutationResult rejectedResult(Reason reason, const char* id = "op-1") {
    return ListMutationResult{ListMutationResult::Rejected{LocalOperationId{id}, reason}};
}

// The loop covers the unknown reason as well, so a rejection whose cause is not known is also
// final and the entry is not kept for another try.
TEST(ListMutationResultTest, EveryRejectionOfTheEntrysOperationIsPermanent) {
    for (const auto reason : kAllListMutationRejectionReasons) {
        SCOPED_TRACE(domain::toRawValue(reason));
        const auto resolution =
            settleListOutboxEntry(inFlightListEntry(kMoveListCommand), rejectedResult(reason));
        ASSERT_TRUE(resolution.has_value());
        // The extra parentheses are needed: the preprocessor would split the braced value at its
        // commas and pass the macro too many arguments.
        EXPECT_EQ(*resolution, (ListOutboxResolution{ListOutboxResolution::PermanentlyRejected{
                                   LocalOperationId{"op-1"}, reason}}));
    }
}

TEST(ListMutationResultTest, AnAppliedEffectIsAcknowledgedUnchangedOnlyWhenItFits) {
    struct Case {
        const char* name;
        ListMutationCommand command;
        Effect effect;
        bool fits;
    };
    // A move needs a list move with a revision no higher than kMaximumPlacementRevision; one above
    // it is refused. An unknown effect is accepted for a move, while no effect at all is not. For
    // the rename, the kind decides: an effect of deleted tasks is refused even though it names no
    // task.
    const std::vector<Case> cases = {
        {"move with list move", kMoveListCommand, Effect{Effect::ListMoved{OrderKey{"n"}, 7}},
         true},
        {"move with none", kMoveListCommand, Effect{Effect::None{}}, false},
        {"move with revision 2^53", kMoveListCommand,
         Effect{Effect::ListMoved{OrderKey{"n"}, kMaximumPlacementRevision + 1}}, false},
        {"move with unknown", kMoveListCommand, Effect{Effect::Unknown{}}, true},
        {"rename with none", kRenameListCommand, Effect{Effect::None{}}, true},
        {"rename with tasks deleted", kRenameListCommand, Effect{Effect::TasksDeleted{}}, false},
        {"delete with tasks deleted",
         ListMutationCommand{ListMutationCommand::DeleteListWithTasks{true}},
         Effect{Effect::TasksDeleted{{TaskId{"t-1"}}}}, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto resolution = settleListOutboxEntry(inFlightListEntry(testCase.command),
                                                      appliedResult(testCase.effect));
        if (testCase.fits) {
            ASSERT_TRUE(resolution.has_value());
            // The effect is passed on as received, including the unknown one.
            EXPECT_EQ(*resolution, (ListOutboxResolution{ListOutboxResolution::Acknowledged{
                                       LocalOperationId{"op-1"}, testCase.effect}}));
        } else {
            ASSERT_FALSE(resolution.has_value());
            EXPECT_EQ(resolution.error().code, kMutationResultEffectMismatch);
        }
    }
}

// The last result would fail for two reasons, since a move does not accept an effect of none; the
// operation mismatch must be the one reported. It also shows that ids are compared with regard to
// case, as "OP-1" is not "op-1". The first result shows that a rejection gets the same check.
TEST(ListMutationResultTest, AnotherOperationFailsBeforeTheKindIsLookedAt) {
    for (const auto& result : {rejectedResult(Reason::listNotEmpty, "op-2"),
                               appliedResult(Effect{Effect::Unknown{}}, "op-2"),
                               appliedResult(Effect{Effect::None{}}, "OP-1")}) {
        const auto resolution = settleListOutboxEntry(inFlightListEntry(kMoveListCommand), result);
        ASSERT_FALSE(resolution.has_value());
        EXPECT_EQ(resolution.error().code, kMutationResultOperationMismatch);
    }
}

TEST(ListMutationResultTest, ResultsAndResolutionsAreWrittenInKeyOrderAndReadBackEqual) {
    const auto applied = appliedResult(Effect{Effect::ListMoved{OrderKey{"n"}, 3}});
    const auto rejected = rejectedResult(Reason::lastListDeleteForbidden);
    // The operation id comes first, then the kind, then the payload. The adjacent string literals
    // form one text, so the comparison covers the full dump.
    EXPECT_EQ(ordered_json(applied).dump(),
              R"({"localOperationId":"op-1","kind":"APPLIED","effect":{"kind":"LIST_MOVED",)"
              R"("orderKey":"n","placementRevision":3}})");
    EXPECT_EQ(
        ordered_json(rejected).dump(),
        R"({"localOperationId":"op-1","kind":"REJECTED","reason":"LAST_LIST_DELETE_FORBIDDEN"})");
    for (const auto& result : {applied, rejected}) {
        EXPECT_EQ(ordered_json(result).get<ListMutationResult>(), result);
        EXPECT_EQ(result.localOperationId(), LocalOperationId{"op-1"});
    }

    // Same payloads as the results but other kind names: ACKNOWLEDGED in place of APPLIED and
    // PERMANENTLY_REJECTED in place of REJECTED.
    const ListOutboxResolution acknowledged{
        ListOutboxResolution::Acknowledged{LocalOperationId{"op-9"}, Effect{Effect::None{}}}};
    const ListOutboxResolution refused{
        ListOutboxResolution::PermanentlyRejected{LocalOperationId{"op-9"}, Reason::unknown}};
    EXPECT_EQ(ordered_json(acknowledged).dump(),
              R"({"localOperationId":"op-9","kind":"ACKNOWLEDGED","effect":{"kind":"NONE"}})");
    EXPECT_EQ(ordered_json(refused).dump(),
              R"({"localOperationId":"op-9","kind":"PERMANENTLY_REJECTED","reason":"UNKNOWN"})");
    for (const auto& resolution : {acknowledged, refused}) {
        EXPECT_EQ(ordered_json(resolution).get<ListOutboxResolution>(), resolution);
        EXPECT_EQ(resolution.localOperationId(), LocalOperationId{"op-9"});
    }
}

TEST(ListMutationResultTest, ReadingFailsOnAWrongKindOrAMissingPayloadKey) {
    // In order: the kind name of a resolution, a rejection with an effect but no reason, a kind in
    // lower case, a reason that is no code, and no operation id.
    const char* const badResults[] = {
        R"({"localOperationId":"op-1","kind":"ACKNOWLEDGED","effect":{"kind":"NONE"}})",
        R"({"localOperationId":"op-1","kind":"REJECTED","effect":{"kind":"NONE"}})",
        R"({"localOperationId":"op-1","kind":"applied","effect":{"kind":"NONE"}})",
        R"({"localOperationId":"op-1","kind":"REJECTED","reason":"NOT_A_CODE"})",
        R"({"kind":"REJECTED","reason":"UNKNOWN"})",
    };
    for (const char* text : badResults) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<ListMutationResult>(),
                     nlohmann::json::exception);
    }
    // The counterpart for resolutions: the kind name of a result is refused, and a permanent
    // rejection needs its reason even if an effect is present.
    const char* const badResolutions[] = {
        R"({"localOperationId":"op-1","kind":"APPLIED","effect":{"kind":"NONE"}})",
        R"({"localOperationId":"op-1","kind":"PERMANENTLY_REJECTED","effect":{"kind":"NONE"}})",
    };
    for (const char* text : badResolutions) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<ListOutboxResolution>(),
                     nlohmann::json::exception);
    }
    // Keys the kind does not use are ignored.
    EXPECT_EQ(
        ordered_json::parse(
            R"({"localOperationId":"op-1","kind":"REJECTED","reason":"LIST_NOT_EMPTY","effect":7})")
            .get<ListMutationResult>(),
        rejectedResult(Reason::listNotEmpty));
}

}  // namespace
}  // namespace quorla::sync
