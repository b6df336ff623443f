/*
 * Checks the string-backed identifiers and the enum of entity kinds. The create functions refuse
 * an empty string, while direct construction and JSON decoding let it through. Entity kinds are
 * stricter and decode only from their exact raw values.
 */
#include "Domain/Core/Identifiers.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "Domain/Core/EntityIdKind.h"
#include "Domain/Core/Json.h"

namespace quorla::domain {
namespace {

TEST(IdentifiersTest, RefusesOnlyTheEmptyString) {
    EXPECT_EQ(Identifiers::createTaskId("").error(), DomainError{"EMPTY_ENTITY_ID"});
    EXPECT_EQ(Identifiers::createUserId("").error(), DomainError{"EMPTY_ENTITY_ID"});
    EXPECT_EQ(Identifiers::createReminderId("").error(), DomainError{"EMPTY_ENTITY_ID"});

    // A lone space counts as content, so nothing is trimmed before the check for emptiness.
    EXPECT_EQ(Identifiers::createTaskId(" ")->value, " ");
    EXPECT_EQ(Identifiers::createCommentId("c-1")->value, "c-1");
}

TEST(IdentifiersTest, ComparesScalarByScalarWithoutNormalisation) {
    // Both display as the same letter, but one is the single scalar U+00E9 and the other is "e"
    // followed by U+0301. Normalising before comparing or hashing would shrink the set below to
    // one entry.
    const ListId composed{"\u00E9"};
    const ListId decomposed{"e\u0301"};

    const std::unordered_set<ListId> ids{composed, decomposed, ListId{"\u00E9"}};

    EXPECT_NE(composed, decomposed);
    EXPECT_EQ(composed, ListId{"\u00E9"});
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids.contains(ListId{"e\u0301"}));
}

TEST(IdentifiersTest, CodesAsBareStringAndDecodesEmptyUnchecked) {
    const nlohmann::json json = TaskId{"t-1"};

    EXPECT_EQ(json, "t-1");
    EXPECT_EQ(json.get<TaskId>(), TaskId{"t-1"});
    EXPECT_EQ(nlohmann::json("").get<UserId>(), UserId{""});
    EXPECT_THROW(nlohmann::json::object().get<UserId>(), nlohmann::json::exception);
}

TEST(EntityIdKindTest, RawValuesRoundTripCaseSensitively) {
    const char* rawValues[] = {"USER",    "WORKSPACE", "LIST",    "TASK",
                               "SUBTASK", "COMMENT",   "REMINDER"};
    // This has to be an ASSERT: the loop uses one index for both arrays, so a length mismatch must
    // end the test before it reads past the shorter one.
    ASSERT_EQ(std::size(kAllEntityIdKinds), std::size(rawValues));
    for (std::size_t i = 0; i < std::size(rawValues); ++i) {
        SCOPED_TRACE(rawValues[i]);
        EXPECT_EQ(toRawValue(kAllEntityIdKinds[i]), rawValues[i]);
        EXPECT_EQ(fromRawValue<EntityIdKind>(rawValues[i]), kAllEntityIdKinds[i]);
        EXPECT_EQ(nlohmann::json(rawValues[i]).get<EntityIdKind>(), kAllEntityIdKinds[i]);
    }

    // An unknown raw value gives nullopt from fromRawValue but an exception from JSON decoding.
    EXPECT_EQ(fromRawValue<EntityIdKind>("task"), std::nullopt);
    EXPECT_THROW(nlohmann::json("task").get<EntityIdKind>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
