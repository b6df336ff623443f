/*
 * Checks how the members screen's content is computed from a controller state, a group identifier
 * and a locale, without a window or a store. The helpers build a group of three members and a
 * loaded state with chosen keys, which the tests wrap in different controller states.
 * LegacyMigrationMembersContent::make then gives one row for each member of the group it finds,
 * and a message if more keys are chosen than the group's limit allows. Without the group the
 * result is an empty content.
 */
#include "UI/LegacyMigration/LegacyMigrationMembersContent.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"

namespace quorla::ui {
namespace legacy_migration_members_content_test {

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationLoadedState;
using app_logic::LegacyMigrationOperation;
using app_logic::LegacyMigrationPreviewGroup;
using app_logic::LegacyMigrationSelectedGroup;
using app_logic::testing::copyGroup;
using app_logic::testing::legacyMember;
using Row = LegacyMigrationMemberRow;
using State = app_logic::LegacyMigrationControllerState;

constexpr l10n::AppLocale kEn = l10n::AppLocale::en;

// "g": "g1", the signed-in user "me" and "g3" without a name; limit 2.
LegacyMigrationPreviewGroup threeMembers() {
    auto group = copyGroup("g", 0, 2);
    // The absent name is what leads to the "Unnamed member" label; an empty string would be shown
    // as it is.
    auto unnamedMember = legacyMember("g3");
    unnamedMember.name = std::nullopt;
    group.members = {legacyMember("g1"), legacyMember("me", true), unnamedMember};
    // The count is a separate field and has to be kept in step when the fixture's members are
    // replaced.
    group.memberCount = 3;
    return group;
}

LegacyMigrationLoadedState choosing(std::vector<LegacyMigrationPreviewGroup> groups,
                                    std::vector<std::string> keys) {
    // Copied before the groups are moved into the call below, where reading the first group could
    // otherwise come after the move. The list must not be empty, as front() needs an element. The
    // first group becomes the single selected one and receives all the keys.
    const std::string id = groups.front().legacyGroupId;
    return LegacyMigrationLoadedState::make(
        std::move(groups), "m1", {id},
        std::vector<LegacyMigrationSelectedGroup>{
            {.legacyGroupId = id, .selectedLegacyMemberKeys = std::move(keys)}});
}

TEST(LegacyMigrationMembersContentTest, ReadyRowsNameTheUserAndMarkTheChosenOnes) {
    const auto content = LegacyMigrationMembersContent::make(
        State::ready(choosing({threeMembers()}, {"g1", "me"})), "g", kEn);

    // The last two values of a row are chosen and enabled. The user's own row is chosen but
    // disabled, while "g3" is not chosen but can be. Two keys against a limit of two give no
    // message, so the limit itself is still allowed.
    EXPECT_EQ(content, (LegacyMigrationMembersContent{
                           .groupFound = true,
                           .rows = {Row{"g1", "name g1", true, true}, Row{"me", "You", true, false},
                                    Row{"g3", "Unnamed member", false, true}},
                           .limitExceeded = std::nullopt}));
}

TEST(LegacyMigrationMembersContentTest, TheUsersRowReadsYouWhateverItsNameAndAnEmptyNameStays) {
    auto group = threeMembers();
    // An empty name and an absent one are different cases: the first stays an empty label, the
    // second falls back to a text, which for the user's own row is "You".
    group.members[0].name = "";
    group.members[1].name = std::nullopt;

    const auto content =
        LegacyMigrationMembersContent::make(State::ready(choosing({group}, {})), "g", kEn);

    // Fatal, since the rows are indexed below.
    ASSERT_EQ(content.rows.size(), 3u);
    EXPECT_EQ(content.rows[0].label, "");
    EXPECT_EQ(content.rows[1].label, "You");
}

TEST(LegacyMigrationMembersContentTest, EveryKeyChosenCountsTowardsTheLimit) {
    struct Case {
        std::string name;
        std::vector<std::string> keys;
        std::optional<std::string> expected;
    };
    // The message counts chosen keys, not chosen rows. With the limit of 2, three keys give 3 - 2
    // = 1 and the singular "member"; four give 2 and the plural. "gone" belongs to no member, yet
    // it counts in both cases.
    const std::vector<Case> cases = {
        {"at the limit", {"g1", "me"}, std::nullopt},
        {"a key of no member over it",
         {"g1", "me", "gone"},
         "This group can move at most 2 members. Choose 1 fewer member."},
        {"two over it",
         {"g1", "me", "g3", "gone"},
         "This group can move at most 2 members. Choose 2 fewer members."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto content = LegacyMigrationMembersContent::make(
            State::ready(choosing({threeMembers()}, each.keys)), "g", kEn);
        EXPECT_EQ(content.limitExceeded, each.expected);
        EXPECT_EQ(content.rows.size(), 3u) << "a key of no member shows no row";
    }
}

TEST(LegacyMigrationMembersContentTest, OutsideReadyTheRowsStayAndAreDisabled) {
    // Three keys against a limit of two, so the loop can check that the message survives outside
    // the ready state along with the chosen marks.
    const auto loaded = choosing({threeMembers()}, {"g1", "me", "g3"});
    // These five states carry the same loaded data, so any difference from the ready case comes
    // from the kind of state alone.
    const std::vector<std::pair<std::string, State>> states = {
        {"executing", State::executing(loaded)},
        {"inProgress", State::inProgress(loaded, {})},
        {"complete", State::complete(loaded, {})},
        {"failed", State::failed(LegacyMigrationClientError::network, loaded,
                                 LegacyMigrationOperation::execute, true)},
        {"rejected", State::rejected(app_logic::LegacyMigrationExecuteRejection::groupBusy, loaded,
                                     LegacyMigrationOperation::execute, true)},
    };
    for (const auto& [name, state] : states) {
        SCOPED_TRACE(name);
        const auto content = LegacyMigrationMembersContent::make(state, "g", kEn);
        ASSERT_TRUE(content.groupFound);
        ASSERT_EQ(content.rows.size(), 3u);
        for (const Row& row : content.rows) {
            EXPECT_TRUE(row.chosen);
            // This covers "g1" and "g3" too, which are enabled in the ready state.
            EXPECT_FALSE(row.enabled) << row.legacyMemberKey;
        }
        EXPECT_TRUE(content.limitExceeded);
    }
}

TEST(LegacyMigrationMembersContentTest, WithoutTheGroupOnlyTheIntroIsLeft) {
    // More keys are chosen than the limit allows, so the unknown-group case also shows that no
    // limit message is given for a group that is not the requested one.
    const auto loaded = choosing({threeMembers()}, {"g1", "me", "g3"});
    const std::vector<std::pair<std::string, LegacyMigrationMembersContent>> cases = {
        {"unknown group", LegacyMigrationMembersContent::make(State::ready(loaded), "x", kEn)},
        {"failed without a loaded state",
         LegacyMigrationMembersContent::make(
             State::failed(LegacyMigrationClientError::network, std::nullopt,
                           LegacyMigrationOperation::preview, true),
             "g", kEn)},
        {"waiting", LegacyMigrationMembersContent::make(State::waiting(), "g", kEn)},
        {"missing grant", LegacyMigrationMembersContent::make(State::missingGrant(), "g", kEn)},
        {"previewing", LegacyMigrationMembersContent::make(State::previewing(), "g", kEn)},
    };
    for (const auto& [name, content] : cases) {
        // Comparing with a default-constructed content checks the rows and the message together
        // with the found flag.
        EXPECT_EQ(content, LegacyMigrationMembersContent{}) << name;
    }
}

TEST(LegacyMigrationMembersContentTest, OfTwoGroupsWithOneIdentifierTheFirstIsShown) {
    auto second = copyGroup("g", 1);
    // The changed key marks the second group: had it been taken, the first row would read "other"
    // instead of "g1".
    second.members[0].legacyMemberKey = "other";

    const auto content = LegacyMigrationMembersContent::make(
        State::ready(choosing({threeMembers(), second}, {})), "g", kEn);

    ASSERT_EQ(content.rows.size(), 3u);
    EXPECT_EQ(content.rows[0].legacyMemberKey, "g1");
}

}  // namespace legacy_migration_members_content_test
}  // namespace quorla::ui
