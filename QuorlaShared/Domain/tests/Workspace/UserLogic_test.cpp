/*
 * Checks the rules for a user's list of workspaces and the JSON form of a user. The same table
 * runs through creation of a new user and loading of a stored one, so it shows where the two
 * differ: the limit of 100 workspaces applies only to new users.
 */
#include "Domain/Workspace/UserLogic.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

// Gives distinct ids from "w0" up to "w" followed by count - 1, so 100 ids end with "w99".
std::vector<WorkspaceId> workspaceIds(int count) {
    std::vector<WorkspaceId> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(WorkspaceId{"w" + std::to_string(i)});
    }
    return ids;
}

TEST(UserLogicTest, ChecksDuplicatesThenLimitThenPersonalWorkspace) {
    auto duplicated = workspaceIds(101);
    // Replaces "w100" with a second "w3". The list still has 101 ids and breaks two rules at once,
    // which shows that duplicates are checked before the limit.
    duplicated[100] = duplicated[3];
    struct Case {
        const char* name;
        User user;
        std::optional<std::string> newCode;
        // Differs from newCode in the rows with 101 distinct ids: a stored user passes the limit
        // and goes on to the check of the personal workspace.
        std::optional<std::string> storedCode;
    };
    const Case cases[] = {
        {"empty", User{UserId{"u"}, std::nullopt, {}}, std::nullopt, std::nullopt},
        {"100 ids", User{UserId{"u"}, WorkspaceId{"w99"}, workspaceIds(100)}, std::nullopt,
         std::nullopt},
        {"101 ids", User{UserId{"u"}, std::nullopt, workspaceIds(101)},
         "USER_WORKSPACE_LIMIT_EXCEEDED", std::nullopt},
        {"101 ids with a duplicate", User{UserId{"u"}, std::nullopt, duplicated},
         "DUPLICATE_USER_WORKSPACE", "DUPLICATE_USER_WORKSPACE"},
        {"personal not joined", User{UserId{"u"}, WorkspaceId{"p"}, workspaceIds(2)},
         "PERSONAL_WORKSPACE_NOT_JOINED", "PERSONAL_WORKSPACE_NOT_JOINED"},
        {"limit before personal", User{UserId{"u"}, WorkspaceId{"p"}, workspaceIds(101)},
         "USER_WORKSPACE_LIMIT_EXCEEDED", "PERSONAL_WORKSPACE_NOT_JOINED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = UserLogic::createUser(c.user);
        const auto stored = UserLogic::createUserFromStored(c.user);
        // The error is read only when there is no value, because calling error() on a successful
        // result is undefined.
        EXPECT_EQ(fresh ? std::nullopt : std::optional(fresh.error().code), c.newCode);
        EXPECT_EQ(stored ? std::nullopt : std::optional(stored.error().code), c.storedCode);
        if (fresh) {
            EXPECT_EQ(*fresh, c.user);
        }
    }
}

TEST(UserTest, AlwaysWritesPersonalWorkspaceId) {
    const User user{UserId{"u"}, std::nullopt, {WorkspaceId{"a"}}};

    EXPECT_EQ(nlohmann::ordered_json(user),
              nlohmann::ordered_json::parse(
                  R"({"id":"u","personalWorkspaceId":null,"workspaceIds":["a"]})"));
    // A missing personalWorkspaceId reads the same as null, though writing always includes the
    // key.
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"id":"u","workspaceIds":["a"]})").get<User>(),
              user);
    const User withPersonal{UserId{"u"}, WorkspaceId{"a"}, {WorkspaceId{"a"}}};
    EXPECT_EQ(nlohmann::ordered_json(withPersonal).get<User>(), withPersonal);
    // The list of workspaces has no such default, so leaving it out must throw.
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"id":"u"})").get<User>(),
                 nlohmann::ordered_json::exception);
}

TEST(UserTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const User user{UserId{"u"}, WorkspaceId{"p"}, {WorkspaceId{"p"}, WorkspaceId{"w"}}};

    // The varied list holds the same ids in reverse, so equality and coding must respect their
    // order.
    testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        user, {vary("id", &User::id, UserId{"v"}),
               vary("personalWorkspaceId", &User::personalWorkspaceId, WorkspaceId{"w"}),
               vary("workspaceIds", &User::workspaceIds, {WorkspaceId{"w"}, WorkspaceId{"p"}})});
}

}  // namespace
}  // namespace quorla::domain
