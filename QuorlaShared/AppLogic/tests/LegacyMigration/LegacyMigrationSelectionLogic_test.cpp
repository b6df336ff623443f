/*
 * Checks how the choice of groups and members is derived from a preview and then changed by the
 * user. loadedState builds the state from a preview and, on a refresh, the previous state;
 * toggleGroup and toggleMember take a state and return a changed one, or nullopt when the change
 * is refused. The rule running through the tests is that large copied groups exclude one another,
 * while claims and small copies can be combined freely.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationSelectionLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"

namespace quorla::app_logic {
namespace legacy_migration_selection_logic_test {

namespace Selection = LegacyMigrationSelectionLogic;
using Keys = std::vector<std::string>;
using testing::claimGroup;
using testing::copyGroup;
using testing::excluded;
using testing::legacyMember;

LegacyMigrationPreviewResponse previewOf(std::vector<LegacyMigrationPreviewGroup> groups) {
    return {.groups = std::move(groups), .migrationId = "m"};
}

// A (claim), B (copy, 5 members), C (copy, 2), D (copy, 4), all ready.
LegacyMigrationPreviewResponse fourGroups() {
    return previewOf({claimGroup("A"), copyGroup("B", 5), copyGroup("C", 2), copyGroup("D", 4)});
}

// Returns the member keys in effect for a group, found by its exact id. ADD_FAILURE is used
// because the ASSERT macros return without a value and cannot stand in a function that returns
// one; the test goes on with an empty list.
Keys keysIn(const LegacyMigrationLoadedState& loaded, const std::string& groupId) {
    for (const auto& group : loaded.groups) {
        if (group.legacyGroupId == groupId) {
            return loaded.selectedMemberKeys(group);
        }
    }
    ADD_FAILURE() << "no group " << groupId;
    return {};
}

// Selection order is not preview order here: the large group goes last even when it comes earlier
// in the preview.
TEST(LegacyMigrationSelectionLogicTest, TheFirstPreviewSelectsSmallGroupsThenOneLargeGroup) {
    struct Case {
        std::string name;
        LegacyMigrationPreviewResponse preview;
        Keys selected;
    };
    // From the four groups, the claim A and the two-member C are taken first. B with five members
    // is the first large copy and joins them, which shuts out D. Once A and B are excluded, D
    // becomes the first large copy and is selected.
    const std::vector<Case> cases = {
        {"claims and small copies in order, then the first large copy",
         fourGroups(),
         {"A", "C", "B"}},
        {"excluded groups never",
         previewOf({excluded(claimGroup("A")), excluded(copyGroup("B", 5)), copyGroup("C", 2),
                    copyGroup("D", 4)}),
         {"C", "D"}},
        {"no large group", previewOf({copyGroup("C", 2), claimGroup("A")}), {"C", "A"}},
        {"nothing offered", previewOf({}), {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto loaded = Selection::loadedState(each.preview, std::nullopt);

        EXPECT_EQ(loaded.selectedLegacyGroupIds, each.selected);
        // Excluded groups stay in the state and are merely left unselected.
        EXPECT_EQ(loaded.groups, each.preview.groups);
        EXPECT_EQ(loaded.migrationId, "m");
    }
}

// The expected value comes from make with its last argument left out and no group selected, so the
// default member choice must not depend on which groups are selected.
TEST(LegacyMigrationSelectionLogicTest, AFirstPreviewChoosesEveryMemberOfACopiedGroup) {
    const auto loaded = Selection::loadedState(fourGroups(), std::nullopt);

    EXPECT_EQ(loaded.memberSelections,
              LegacyMigrationLoadedState::make(fourGroups().groups, "m", {}).memberSelections);
}

TEST(LegacyMigrationSelectionLogicTest, ARefreshKeepsTheChoicesForWhatIsStillOffered) {
    auto group = copyGroup("B", 3, 30, true);
    // Three kinds of earlier choice are set up: B has a list without its signed-in user, C has
    // none at all, and N has an empty list. The last two must stay distinct, as no choice means
    // everyone and an empty one means just the user.
    auto previous = LegacyMigrationLoadedState::make(
        {group, copyGroup("C", 2), claimGroup("A"), copyGroup("N", 1)}, "m", {"B", "A", "N"},
        std::vector<LegacyMigrationSelectedGroup>{
            {.legacyGroupId = "B", .selectedLegacyMemberKeys = Keys{"B3"}},
            {.legacyGroupId = "C", .selectedLegacyMemberKeys = std::nullopt},
            {.legacyGroupId = "N", .selectedLegacyMemberKeys = Keys{}}});
    // The previous state already holds its own copy of the group, so B4 is new to the refreshed
    // preview alone.
    group.members.push_back(legacyMember("B4"));
    auto grown = copyGroup("C", 3);
    auto noneChosen = copyGroup("N", 2, 30, true);

    // A was selected but is now excluded, so it drops out. X is new and stays unselected although
    // it is small, because the automatic selection belongs to the first preview; its members are
    // still chosen by default.
    const auto loaded = Selection::loadedState(
        previewOf({excluded(claimGroup("A")), grown, group, noneChosen, copyGroup("X", 1)}),
        previous);

    EXPECT_EQ(loaded.selectedLegacyGroupIds, (Keys{"B", "N"}));
    EXPECT_EQ(keysIn(loaded, "B"), (Keys{"B1", "B3"})) << "the signed-in user always, B2 and "
                                                          "the new B4 not";
    EXPECT_EQ(keysIn(loaded, "C"), (Keys{"C1", "C2", "C3"})) << "no choice before: all";
    EXPECT_EQ(keysIn(loaded, "N"), (Keys{"N1"})) << "an empty choice keeps only the user";
    EXPECT_EQ(keysIn(loaded, "X"), (Keys{"X1"}));
    EXPECT_EQ(loaded.memberSelections[0].selectedLegacyMemberKeys, std::nullopt);
}

TEST(LegacyMigrationSelectionLogicTest, SelectingALargeGroupDeselectsTheOtherLargeOnes) {
    const auto first = Selection::loadedState(fourGroups(), std::nullopt);
    struct Case {
        std::string name;
        LegacyMigrationLoadedState from;
        std::string toggled;
        std::optional<Keys> selected;
    };
    // Switching a group off first gives a state from which the table can switch it on again. The
    // ASSERT has to come before the dereference below.
    const auto withoutC = Selection::toggleGroup(first, "C");
    ASSERT_TRUE(withoutC);
    const auto withoutA = Selection::toggleGroup(first, "A");
    ASSERT_TRUE(withoutA);
    // A is still in the selected ids while its group is excluded, so the row shows that even
    // deselecting it is refused.
    auto withExcluded = first;
    withExcluded.groups[0] = excluded(claimGroup("A"));
    // A group switched on is placed in group order, not appended: restoring A gives A, B, C,
    // although the first selection was A, C, B. Choosing D removes B, the other large group, and
    // leaves A and C alone.
    const std::vector<Case> cases = {
        {"a large group", first, "D", Keys{"A", "C", "D"}},
        {"a selected group", first, "B", Keys{"A", "C"}},
        {"a small copy", *withoutC, "C", Keys{"A", "B", "C"}},
        {"a claim", *withoutA, "A", Keys{"A", "B", "C"}},
        {"an unknown group", first, "Z", std::nullopt},
        {"another letter case", first, "d", std::nullopt},
        {"an excluded group", withExcluded, "A", std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto toggled = Selection::toggleGroup(each.from, each.toggled);

        ASSERT_EQ(toggled.has_value(), each.selected.has_value());
        if (toggled) {
            EXPECT_EQ(toggled->selectedLegacyGroupIds, *each.selected);
            // Member choices survive both directions of a group toggle, including those of a large
            // group that gets deselected as a side effect.
            EXPECT_EQ(toggled->memberSelections, each.from.memberSelections);
        }
    }
}

TEST(LegacyMigrationSelectionLogicTest, TogglingAMemberKeepsMemberOrderAndOneLargeGroup) {
    // The user goes in front, making the member order me, C1, C2, C3.
    auto smallCopy = copyGroup("C", 3);
    smallCopy.members.insert(smallCopy.members.begin(), legacyMember("me", true));
    // Written by hand to hold mixed cases: B with three members chosen, C with two, E selected
    // although excluded, and U offered but not selected.
    const auto from = LegacyMigrationLoadedState::make(
        {claimGroup("A"), copyGroup("B", 5), smallCopy, excluded(copyGroup("E", 2)),
         copyGroup("U", 2)},
        "m", {"A", "B", "C", "E"},
        std::vector<LegacyMigrationSelectedGroup>{
            {.legacyGroupId = "B", .selectedLegacyMemberKeys = Keys{"B1", "B2", "B3"}},
            {.legacyGroupId = "C", .selectedLegacyMemberKeys = Keys{"me", "C3"}},
            {.legacyGroupId = "E", .selectedLegacyMemberKeys = Keys{"E1"}},
            {.legacyGroupId = "U", .selectedLegacyMemberKeys = Keys{"U1"}}});
    struct Case {
        std::string name;
        std::string member;
        std::string group;
        std::optional<Keys> keys;
        Keys selected;
    };
    // Adding C1 to me and C3 gives me, C1, C3, following the group's member order. C then has
    // three chosen members, as B does, so B is deselected; dropping C3 instead leaves B in place.
    // Refused rows never reach the comparison of selected ids, hence their empty list.
    const std::vector<Case> cases = {
        {"added in member order, B deselected", "C1", "C", Keys{"me", "C1", "C3"},
         Keys{"A", "C", "E"}},
        {"dropped", "C3", "C", Keys{"me"}, Keys{"A", "B", "C", "E"}},
        {"from the large group itself", "B2", "B", Keys{"B1", "B3"}, Keys{"A", "B", "C", "E"}},
        {"the signed-in user", "me", "C", std::nullopt, {}},
        {"an unknown member", "C9", "C", std::nullopt, {}},
        {"a member of another group", "B1", "C", std::nullopt, {}},
        {"an unselected group", "U2", "U", std::nullopt, {}},
        {"an excluded group", "E2", "E", std::nullopt, {}},
        {"a claimed group", "A1", "A", std::nullopt, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto toggled = Selection::toggleMember(from, each.member, each.group);

        // Stops on a mismatch, so the expected keys are dereferenced only when they exist.
        ASSERT_EQ(toggled.has_value(), each.keys.has_value());
        if (toggled) {
            EXPECT_EQ(keysIn(*toggled, each.group), *each.keys);
            EXPECT_EQ(toggled->selectedLegacyGroupIds, each.selected);
        }
    }
}

}  // namespace legacy_migration_selection_logic_test
}  // namespace quorla::app_logic
