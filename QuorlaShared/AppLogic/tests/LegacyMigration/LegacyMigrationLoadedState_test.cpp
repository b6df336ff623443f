#include "AppLogic/LegacyMigration/LegacyMigrationLoadedState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"
#include "AppLogic/LegacyMigration/LegacyMigrationOperation.h"
#include "AppLogic/LegacyMigration/LegacyMigrationProgress.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace legacy_migration_loaded_state_test {

using Json = nlohmann::ordered_json;
using Keys = std::vector<std::string>;
using testing::claimGroup;
using testing::copyGroup;

LegacyMigrationSelectedGroup choice(std::string id, std::optional<Keys> keys) {
    return {.legacyGroupId = std::move(id), .selectedLegacyMemberKeys = std::move(keys)};
}

TEST(LegacyMigrationLoadedStateTest, WithoutSelectionsEveryMemberOfACopiedGroupIsChosen) {
    const auto withUser = copyGroup("c", 3, 30, true);

    const auto loaded = LegacyMigrationLoadedState::make({withUser, claimGroup("a")}, "m", {"c"});

    EXPECT_EQ(loaded.memberSelections,
              (std::vector{choice("c", Keys{"c1", "c2", "c3"}), choice("a", std::nullopt)}));
    EXPECT_EQ(loaded.selectedLegacyGroupIds, Keys{"c"});
    EXPECT_EQ(loaded.migrationId, "m");
    const std::vector given{choice("c", Keys{"c2"})};
    EXPECT_EQ(LegacyMigrationLoadedState::make({withUser}, "m", {}, given).memberSelections, given);
}

TEST(LegacyMigrationLoadedStateTest, SelectedMemberKeysAreThoseOfTheFirstEntry) {
    const auto group = copyGroup("c", 3);
    const auto claimed = claimGroup("a");
    const auto loaded = LegacyMigrationLoadedState::make(
        {group, claimed, copyGroup("x", 1)}, "m", {},
        std::vector{choice("c", Keys{"c2"}), choice("c", Keys{"c3"}), choice("a", std::nullopt)});

    EXPECT_EQ(loaded.selectedMemberKeys(group), Keys{"c2"});
    EXPECT_EQ(loaded.selectedMemberKeys(claimed), Keys{});
    EXPECT_EQ(loaded.selectedMemberKeys(copyGroup("x", 1)), Keys{});
}

TEST(LegacyMigrationLoadedStateTest, OnlyASelectedCopiedGroupAboveItsLimitExceedsIt) {
    struct Case {
        std::string name;
        LegacyMigrationPreviewGroup group;
        Keys chosen;
        bool selected;
        bool exceeds;
    };
    const auto claimed = [] {
        auto group = claimGroup("g");
        group.memberLimit = 1;
        return group;
    }();
    const std::vector<Case> cases = {
        {"five of five", copyGroup("g", 6, 5), {"1", "2", "3", "4", "5"}, true, false},
        {"six of five", copyGroup("g", 6, 5), {"1", "2", "3", "4", "5", "6"}, true, true},
        {"six of five, unselected",
         copyGroup("g", 6, 5),
         {"1", "2", "3", "4", "5", "6"},
         false,
         false},
        {"keys counted as stored", copyGroup("g", 0, 1), {"x", "y"}, true, true},
        {"a claimed group", claimed, {"1", "2"}, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto loaded =
            LegacyMigrationLoadedState::make({each.group}, "m", each.selected ? Keys{"g"} : Keys{},
                                             std::vector{choice("g", each.chosen)});

        EXPECT_EQ(loaded.exceedsMemberLimit(each.group), each.exceeds);
        EXPECT_EQ(loaded.hasExceededMemberLimit(), each.exceeds);
    }
    EXPECT_FALSE(LegacyMigrationLoadedState::make({}, "m", {"g"}).hasExceededMemberLimit());
}

TEST(LegacyMigrationLoadedStateTest, SelectedGroupsFollowThePreviewOrderOncePerGroup) {
    const auto loaded = LegacyMigrationLoadedState::make(
        {claimGroup("a"), copyGroup("b", 2), copyGroup("c", 1)}, "m", {"c", "zz", "a", "c"},
        std::vector{choice("c", Keys{}), choice("a", Keys{"ignored"})});

    EXPECT_EQ(loaded.selectedGroups(),
              (std::vector{choice("a", std::nullopt), choice("c", Keys{})}));
}

TEST(LegacyMigrationLoadedStateTest, IdentifiersCompareAsBytes) {
    // "é" composed and decomposed, and a change of letter case, name different groups.
    const auto composed = copyGroup("caf\xC3\xA9", 1);
    const auto decomposed = copyGroup("cafe\xCC\x81", 1);
    const auto loaded = LegacyMigrationLoadedState::make({composed, decomposed, copyGroup("B", 1)},
                                                         "m", {"caf\xC3\xA9", "b"});

    EXPECT_TRUE(loaded.isSelected(composed));
    EXPECT_FALSE(loaded.isSelected(decomposed));
    EXPECT_FALSE(loaded.isSelected(copyGroup("B", 1)));
    EXPECT_EQ(loaded.selectedGroups().size(), 1u);
}

TEST(LegacyMigrationLoadedStateTest, KeyedForms) {
    using domain::testing::expectEveryFieldCounts;
    using domain::testing::vary;
    using Loaded = LegacyMigrationLoadedState;
    const auto loaded = Loaded::make({claimGroup("a")}, "m", {"a"});
    const LegacyMigrationProgress progress{
        .completedGroupCount = 1, .phase = LegacyMigrationPhase::pending, .totalGroupCount = 2};
    const LegacyMigrationInput input{.expiresAtUnixSeconds = 9, .grant = "g", .migrationId = "m"};

    EXPECT_EQ(Json(loaded).dump(),
              R"({"groups":[{"eligibility":"READY","legacyGroupId":"a","memberCount":4,)"
              R"("memberLimit":30,"members":[],"mode":"CLAIM"}],"migrationId":"m",)"
              R"("selectedLegacyGroupIds":["a"],)"
              R"("memberSelections":[{"legacyGroupId":"a","selectedLegacyMemberKeys":null}]})");
    EXPECT_EQ(Json(progress).dump(),
              R"({"completedGroupCount":1,"phase":"PENDING","totalGroupCount":2})");
    EXPECT_EQ(Json(input).dump(), R"({"expiresAtUnixSeconds":9,"grant":"g","migrationId":"m"})");
    EXPECT_EQ(Json(LegacyMigrationOperation::resume), "RESUME");
    EXPECT_EQ(Json("IGNORED").get<LegacyMigrationControllerActionResult>(),
              LegacyMigrationControllerActionResult::ignored);
    expectEveryFieldCounts<Json>(
        loaded,
        {vary("groups", &Loaded::groups, {}), vary("migrationId", &Loaded::migrationId, "n"),
         vary("selectedLegacyGroupIds", &Loaded::selectedLegacyGroupIds, {}),
         vary("memberSelections", &Loaded::memberSelections, {})});
    expectEveryFieldCounts<Json>(
        progress,
        {vary("completedGroupCount", &LegacyMigrationProgress::completedGroupCount,
              std::int64_t{2}),
         vary("phase", &LegacyMigrationProgress::phase, LegacyMigrationPhase::complete),
         vary("totalGroupCount", &LegacyMigrationProgress::totalGroupCount, std::int64_t{3})});
    expectEveryFieldCounts<Json>(
        input,
        {vary("expiresAtUnixSeconds", &LegacyMigrationInput::expiresAtUnixSeconds, std::int64_t{8}),
         vary("grant", &LegacyMigrationInput::grant, "h"),
         vary("migrationId", &LegacyMigrationInput::migrationId, "n")});
    for (const char* key :
         {"groups", "migrationId", "selectedLegacyGroupIds", "memberSelections"}) {
        SCOPED_TRACE(key);
        Json missing = loaded;
        missing.erase(key);

        EXPECT_THROW(missing.get<Loaded>(), Json::exception);
    }
}

TEST(LegacyMigrationLoadedStateTest, ProgressIsTheResponsesCountsAndPhase) {
    const LegacyMigrationExecutionResponse response{
        .completedGroupCount = 2,
        .migrationId = "m",
        .phase = LegacyMigrationPhase::migrated,
        .status = LegacyMigrationExecutionStatus::inProgress,
        .totalGroupCount = 5};

    EXPECT_EQ(progress(response), (LegacyMigrationProgress{.completedGroupCount = 2,
                                                           .phase = LegacyMigrationPhase::migrated,
                                                           .totalGroupCount = 5}));
}

}  // namespace legacy_migration_loaded_state_test
}  // namespace quorla::app_logic
