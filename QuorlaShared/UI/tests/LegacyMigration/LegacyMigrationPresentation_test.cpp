/*
 * Checks how a controller state is turned into the data a screen shows: group rows, notice, button
 * flags, pending members and the migration identifier. The tests build loaded states from fixture
 * groups, wrap them in a controller state, pass that with a locale to
 * LegacyMigrationPresentation::make and compare plain values, so no window or event loop is
 * involved. The larger tests run tables of named cases and put the case name in the failure trace.
 * Exact texts are part of the expectations, so a change of wording has to be made here too.
 */
#include "UI/LegacyMigration/LegacyMigrationPresentation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"

namespace quorla::ui {
namespace legacy_migration_presentation_test {

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationExecuteRejection;
using app_logic::LegacyMigrationLoadedState;
using app_logic::LegacyMigrationOperation;
using app_logic::LegacyMigrationPreviewGroup;
using app_logic::LegacyMigrationPreviewMember;
using app_logic::LegacyMigrationProgress;
using app_logic::LegacyMigrationSelectedGroup;
using app_logic::testing::claimGroup;
using app_logic::testing::copyGroup;
using app_logic::testing::excluded;
using app_logic::testing::legacyMember;
using Kind = LegacyMigrationGroupDescriptionKind;
using State = app_logic::LegacyMigrationControllerState;

// The tests compare literal English texts, so the locale is passed explicitly;
// TextsFollowTheLocale is the one that uses another.
constexpr l10n::AppLocale kEn = l10n::AppLocale::en;
// Serves inProgress, where it reads as "1 of 3 groups done.", and also complete. The kind of state
// comes from the factory called, so a complete state built with 1 of 3 still reads as done.
const LegacyMigrationProgress kOneOfThree{.completedGroupCount = 1, .totalGroupCount = 3};

// Takes the group by value, so the caller's group keeps its name. Without a name the presentation
// falls back to a label numbered by position.
LegacyMigrationPreviewGroup unnamed(LegacyMigrationPreviewGroup group) {
    group.name = std::nullopt;
    return group;
}

// `group` selected, with the first `chosen` of its members chosen.
LegacyMigrationLoadedState choosing(const LegacyMigrationPreviewGroup& group, std::size_t chosen) {
    // Keys are taken in member order. Both bounds are needed: a `chosen` above the member count
    // stops at the last member instead of reading past the end. With 0 the result is an explicit
    // empty list, not an absent one.
    std::vector<std::string> keys;
    for (std::size_t index = 0; index < chosen && index < group.members.size(); ++index) {
        keys.push_back(group.members[index].legacyMemberKey);
    }
    // The id goes in twice: in the list of selected groups and as the key of the member choice.
    // The first marks the row as selected, the second supplies the count in texts such as "7 of 9
    // members".
    return LegacyMigrationLoadedState::make(
        {group}, "m1", {group.legacyGroupId},
        std::vector<LegacyMigrationSelectedGroup>{
            {.legacyGroupId = group.legacyGroupId, .selectedLegacyMemberKeys = std::move(keys)}});
}

// Loads the groups with an empty selection, so rows show a plain count such as "9 members" and the
// primary button is disabled.
LegacyMigrationLoadedState nothingSelected(std::vector<LegacyMigrationPreviewGroup> groups) {
    return LegacyMigrationLoadedState::make(std::move(groups), "m1", {});
}

// Every state that carries `loaded`, with its name.
std::vector<std::pair<std::string, State>> statesCarrying(
    const LegacyMigrationLoadedState& loaded) {
    // waiting, previewing and missingGrant are not listed because their factories take no loaded
    // state. The caller compares the name with "ready", so that name is part of the test's logic
    // and not just a label.
    return {
        {"ready", State::ready(loaded)},
        {"executing", State::executing(loaded)},
        {"inProgress", State::inProgress(loaded, kOneOfThree)},
        {"complete", State::complete(loaded, kOneOfThree)},
        {"failed", State::failed(LegacyMigrationClientError::network, loaded,
                                 LegacyMigrationOperation::execute, true)},
        {"rejected", State::rejected(LegacyMigrationExecuteRejection::groupBusy, loaded,
                                     LegacyMigrationOperation::execute, true)},
    };
}

// A row with the fields a case names and every other one at its default.
struct ExpectedRow {
    // The defaults describe an unselected, enabled row without a warning or a member choice. A
    // case that leaves out a field still asserts it: omitting the warning checks that there is
    // none.
    std::int64_t id = 0;
    std::string legacyGroupId{};
    std::string label{};
    std::string description{};
    Kind descriptionKind = Kind::groupSummary;
    std::optional<std::string> warning = std::nullopt;
    bool canSelectMembers = false;
    bool selected = false;
    bool disabled = false;

    // Builds the real row type, so a whole row can be compared at once. The values are positional
    // and must follow the member order of LegacyMigrationGroupPresentation; swapping two of the
    // adjacent strings or two of the adjacent booleans would still compile.
    [[nodiscard]] LegacyMigrationGroupPresentation row() const {
        return {id,      legacyGroupId,    label,    description, descriptionKind,
                warning, canSelectMembers, selected, disabled};
    }
};

// `row` is the index into the presentation's groups that the case looks at; the other rows of that
// state are not checked by the case.
struct GroupRowCase {
    std::string name;
    State state;
    std::size_t row;
    ExpectedRow expected;
};

TEST(LegacyMigrationPresentationTest, GroupRowsInTheReadyState) {
    // Nine members with a limit of five, shared by the cases around that limit: 7 chosen is 2
    // over, 6 is 1 over and uses the singular, 5 is at the limit and gives no warning.
    const auto nine = copyGroup("g", 9, 5);
    // The unnamed groups stand at both ends with named ones between them. The fallback number is
    // the position plus one, so the last is "Legacy group 5"; counting unnamed groups alone would
    // give 2.
    const std::vector<LegacyMigrationPreviewGroup> five = {
        unnamed(copyGroup("a", 1)), copyGroup("b", 1), copyGroup("c", 1), copyGroup("d", 1),
        unnamed(copyGroup("e", 2))};
    // Exclusion overrides the rest of a row. In the excluded copy group seven of nine members are
    // chosen, over the limit, yet the row says "9 members", carries the exclusion warning instead
    // of the limit warning, and is disabled while it stays selected. An excluded claim group
    // likewise loses its "Already migrated" description and shows its member count.
    const std::vector<GroupRowCase> cases = {
        {"unnamed at 0 takes number 1",
         State::ready(nothingSelected(five)),
         0,
         {.id = 0,
          .legacyGroupId = "a",
          .label = "Legacy group 1",
          .description = "1 member",
          .descriptionKind = Kind::groupSummary}},
        {"unnamed at 4 takes number 5",
         State::ready(nothingSelected(five)),
         4,
         {.id = 4,
          .legacyGroupId = "e",
          .label = "Legacy group 5",
          .description = "2 members",
          .descriptionKind = Kind::groupSummary}},
        {"selected claim group",
         State::ready(LegacyMigrationLoadedState::make({claimGroup("k")}, "m1", {"k"})),
         0,
         {.id = 0,
          .legacyGroupId = "k",
          .label = "Legacy group 1",
          .description = "Already migrated · You can join right away",
          .descriptionKind = Kind::claimReady,
          .selected = true}},
        {"seven chosen over a limit of five",
         State::ready(choosing(nine, 7)),
         0,
         {.id = 0,
          .legacyGroupId = "g",
          .label = "group g",
          .description = "7 of 9 members",
          .descriptionKind = Kind::selectedGroupSummary,
          .warning = "Choose 2 fewer members.",
          .canSelectMembers = true,
          .selected = true}},
        {"six chosen over a limit of five",
         State::ready(choosing(nine, 6)),
         0,
         {.id = 0,
          .legacyGroupId = "g",
          .label = "group g",
          .description = "6 of 9 members",
          .descriptionKind = Kind::selectedGroupSummary,
          .warning = "Choose 1 fewer member.",
          .canSelectMembers = true,
          .selected = true}},
        {"five chosen at the limit",
         State::ready(choosing(nine, 5)),
         0,
         {.id = 0,
          .legacyGroupId = "g",
          .label = "group g",
          .description = "5 of 9 members",
          .descriptionKind = Kind::selectedGroupSummary,
          .canSelectMembers = true,
          .selected = true}},
        {"unselected copy group",
         State::ready(nothingSelected({nine})),
         0,
         {.id = 0,
          .legacyGroupId = "g",
          .label = "group g",
          .description = "9 members",
          .descriptionKind = Kind::groupSummary}},
        {"excluded copy group, selected",
         State::ready(choosing(excluded(nine), 7)),
         0,
         {.id = 0,
          .legacyGroupId = "g",
          .label = "group g",
          .description = "9 members",
          .descriptionKind = Kind::groupSummary,
          .warning = "You can’t move this group because you were excluded during migration. Ask "
                     "a member to invite you to join.",
          .selected = true,
          .disabled = true}},
        {"excluded claim group",
         State::ready(LegacyMigrationLoadedState::make({excluded(claimGroup("k"))}, "m1", {})),
         0,
         {.id = 0,
          .legacyGroupId = "k",
          .label = "Legacy group 1",
          .description = "4 members",
          .descriptionKind = Kind::groupSummary,
          .warning = "You can’t move this group because you were excluded during migration. Ask "
                     "a member to invite you to join.",
          .disabled = true}},
    };
    for (const GroupRowCase& each : cases) {
        SCOPED_TRACE(each.name);
        const auto presentation = LegacyMigrationPresentation::make(each.state, kEn);
        // Guards the index below. A fatal failure here leaves the whole test, so later cases are
        // not run, whereas a mismatching row is reported and the loop goes on.
        ASSERT_GT(presentation.groups.size(), each.row);
        // Compares the whole row, so a wrong flag is caught even in a case whose name is about the
        // label.
        EXPECT_EQ(presentation.groups[each.row], each.expected.row());
    }
}

// Looks at both sides of the limit of five for the button rather than the row: 7 chosen disables
// it, 5 keeps it enabled. That the row itself stays enabled at 7 is covered by the table above,
// where `disabled` is left at false.
TEST(LegacyMigrationPresentationTest, AChosenCountOverTheLimitDisablesThePrimaryButtonAlone) {
    const auto nine = copyGroup("g", 9, 5);

    const auto over = LegacyMigrationPresentation::make(State::ready(choosing(nine, 7)), kEn);
    const auto within = LegacyMigrationPresentation::make(State::ready(choosing(nine, 5)), kEn);

    EXPECT_TRUE(over.primaryDisabled);
    EXPECT_FALSE(within.primaryDisabled);
    EXPECT_FALSE(within.groups[0].warning);
}

TEST(LegacyMigrationPresentationTest, OutsideReadyEveryRowIsDisabledAndOffersNoMemberChoice) {
    // One group of each sort, selected alike: a plain copy group, a claim group and an excluded
    // copy group. No member choice is passed, so the default one applies.
    const auto loaded = LegacyMigrationLoadedState::make(
        {copyGroup("g", 3), claimGroup("k"), excluded(copyGroup("x", 2))}, "m1", {"g", "k", "x"});
    for (const auto& [name, state] : statesCarrying(loaded)) {
        SCOPED_TRACE(name);
        const auto presentation = LegacyMigrationPresentation::make(state, kEn);
        ASSERT_EQ(presentation.groups.size(), 3u);
        for (const auto& row : presentation.groups) {
            // The expectation is worked out from the state's name and the group id. In "ready" it
            // gives false for g and k and true for x; in the other five states it gives true for
            // the three rows.
            EXPECT_EQ(row.disabled, name != "ready" || row.legacyGroupId == "x") << row.label;
            // Just g in the ready state gives true. k is a claim group and x is excluded, so
            // neither offers a member choice although both are selected.
            EXPECT_EQ(row.canSelectMembers, name == "ready" && row.legacyGroupId == "g")
                << row.label;
        }
        // Rows keep the order of the loaded groups, so index 2 is x.
        EXPECT_EQ(presentation.groups[2].warning.has_value(), true) << "excluded in every state";
    }
}

// The table fills the four flags by position: primaryDisabled, busy, retryable, secondaryNotice. A
// new flag placed between them would shift the values without a compile error.
struct StateFieldsCase {
    std::string name;
    State state;
    std::string notice;
    std::optional<std::string> primaryLabel;
    bool primaryDisabled;
    bool busy;
    bool retryable;
    bool secondaryNotice;
};

TEST(LegacyMigrationPresentationTest, EachStateHasItsNoticeAndButtons) {
    // The two differ in the selection alone, which is enough to enable or disable the primary
    // button in the ready state.
    const auto selected = LegacyMigrationLoadedState::make({copyGroup("g", 2)}, "m1", {"g"});
    const auto none = nothingSelected({copyGroup("g", 2)});
    // A state without a primary label also has primaryDisabled set, busy belongs to executing and
    // previewing, and secondaryNotice is false for ready and in progress. The noun in the progress
    // text follows the total, not the completed count: 0 of 1 gives "group", 1 of 3 gives
    // "groups".
    const std::vector<StateFieldsCase> cases = {
        {"ready, nothing selected", State::ready(none),
         "Check your selection, then click “Migrate selected groups”.", "Migrate selected groups",
         true, false, false, false},
        {"ready, a group selected", State::ready(selected),
         "Check your selection, then click “Migrate selected groups”.", "Migrate selected groups",
         false, false, false, false},
        {"executing", State::executing(selected),
         "Moving your groups. Keep this screen open until it finishes.", std::nullopt, true, true,
         false, true},
        {"in progress", State::inProgress(selected, kOneOfThree), "1 of 3 groups done.",
         "Continue migration", false, false, false, false},
        {"in progress of one",
         State::inProgress(selected, {.completedGroupCount = 0, .totalGroupCount = 1}),
         "0 of 1 group done.", "Continue migration", false, false, false, false},
        {"complete", State::complete(selected, kOneOfThree),
         "All done. The moved groups will appear as workspaces shortly.", std::nullopt, true, false,
         false, true},
        {"failed, retryable",
         State::failed(LegacyMigrationClientError::network, selected,
                       LegacyMigrationOperation::execute, true),
         "Couldn’t reach the migration server. Check your connection and try again.", std::nullopt,
         true, false, true, true},
        {"failed, final",
         State::failed(LegacyMigrationClientError::unexpected, std::nullopt,
                       LegacyMigrationOperation::preview, false),
         "Migration stopped partway. Nothing was lost. Start again from the migration link. "
         "(E03)",
         std::nullopt, true, false, false, true},
        {"rejected, replayed grant",
         State::rejected(LegacyMigrationExecuteRejection::grantReplayed, std::nullopt,
                         LegacyMigrationOperation::preview, false),
         "This link was already used with another Quorla account. Sign in to that account, or "
         "create a new link in Drevoy.",
         std::nullopt, true, false, false, true},
        {"rejected, busy group",
         State::rejected(LegacyMigrationExecuteRejection::groupBusy, selected,
                         LegacyMigrationOperation::execute, true),
         "One of these groups is still being moved. Wait for it to finish, then try again.",
         std::nullopt, true, false, true, true},
        {"waiting", State::waiting(), "Checking the migration link…", std::nullopt, true, false,
         false, true},
        {"previewing", State::previewing(), "Checking the migration link…", std::nullopt, true,
         true, false, true},
        {"missing grant", State::missingGrant(),
         "This migration link looks incomplete. Open it again from Drevoy.", std::nullopt, true,
         false, false, true},
    };
    for (const StateFieldsCase& each : cases) {
        SCOPED_TRACE(each.name);
        const auto presentation = LegacyMigrationPresentation::make(each.state, kEn);
        EXPECT_EQ(presentation.notice, each.notice);
        // The free function and the presentation's field must agree, since the failure and
        // rejection texts further down are checked through the free function alone.
        EXPECT_EQ(notice(each.state, kEn), each.notice);
        EXPECT_EQ(presentation.primaryLabel, each.primaryLabel);
        EXPECT_EQ(presentation.primaryDisabled, each.primaryDisabled);
        EXPECT_EQ(presentation.busy, each.busy);
        EXPECT_EQ(presentation.retryable, each.retryable);
        EXPECT_EQ(presentation.secondaryNotice, each.secondaryNotice);
        // Derived from the case name, so renaming the "complete" case would make this line fail.
        EXPECT_EQ(presentation.isComplete, each.name == "complete");
    }
}

TEST(LegacyMigrationPresentationTest, EveryFailureAndRejectionHasItsOwnText) {
    // Collects the five error texts, then the five rejection texts, in loop order, for one
    // comparison at the end. A new enumerator does not fail this test by itself; it has to be
    // added to its loop and to the expected list.
    std::vector<std::string> texts;
    for (const auto error :
         {LegacyMigrationClientError::authentication, LegacyMigrationClientError::configuration,
          LegacyMigrationClientError::network, LegacyMigrationClientError::unavailable,
          LegacyMigrationClientError::unexpected}) {
        // No loaded state and no retry, so the error is the one thing that varies between the
        // calls of this loop.
        texts.push_back(notice(
            State::failed(error, std::nullopt, LegacyMigrationOperation::preview, false), kEn));
    }
    for (const auto rejection : {LegacyMigrationExecuteRejection::grantExpired,
                                 LegacyMigrationExecuteRejection::grantInvalid,
                                 LegacyMigrationExecuteRejection::grantReplayed,
                                 LegacyMigrationExecuteRejection::groupBusy,
                                 LegacyMigrationExecuteRejection::selectionInvalid}) {
        // The operation is execute here, while the table above has a replayed grant with preview.
        // Both expect the same text, so the operation must not alter it.
        texts.push_back(notice(
            State::rejected(rejection, std::nullopt, LegacyMigrationOperation::execute, false),
            kEn));
    }

    // The ten expected strings differ from one another, so equality also shows that no two reasons
    // share a text.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Sign in to Quorla, then open the migration link again.",
                         "This build of Quorla can’t migrate. Open the link in the App Store "
                         "version.",
                         "Couldn’t reach the migration server. Check your connection and try "
                         "again.",
                         "The migration server isn’t responding right now. Please try again in a "
                         "little while.",
                         "Migration stopped partway. Nothing was lost. Start again from the "
                         "migration link. (E03)",
                         "This migration link has expired. Create a new one in Drevoy.",
                         "This migration link can’t be used. Create a new one in Drevoy.",
                         "This link was already used with another Quorla account. Sign in to that "
                         "account, or create a new link in Drevoy.",
                         "One of these groups is still being moved. Wait for it to finish, then "
                         "try again.",
                         "The available groups changed. Reload the list and choose again.",
                     }));
}

TEST(LegacyMigrationPresentationTest, TheLoadedStateGivesRowsAndTheIdentifierWhereverItIs) {
    const auto loaded = LegacyMigrationLoadedState::make({copyGroup("g", 2)}, "m1", {"g"});
    // A failure that still carries its loaded state keeps the row and the identifier beside the
    // failure notice.
    const auto withLoaded =
        LegacyMigrationPresentation::make(State::failed(LegacyMigrationClientError::network, loaded,
                                                        LegacyMigrationOperation::execute, true),
                                          kEn);
    EXPECT_EQ(withLoaded.groups.size(), 1u);
    EXPECT_EQ(withLoaded.migrationIdentifier, "Migration ID: m1");
    EXPECT_FALSE(withLoaded.showNoGroups);
    EXPECT_EQ(withLoaded.notice,
              "Couldn’t reach the migration server. Check your connection and try again.");

    // The same network failure without a loaded state, and the states that carry none by their
    // kind, must give no rows and no identifier.
    for (const State& state : {State::failed(LegacyMigrationClientError::network, std::nullopt,
                                             LegacyMigrationOperation::preview, true),
                               State::waiting(), State::previewing(), State::missingGrant()}) {
        // There are no case names here, so the printed state tells which iteration failed.
        SCOPED_TRACE(::testing::PrintToString(state));
        const auto presentation = LegacyMigrationPresentation::make(state, kEn);
        EXPECT_TRUE(presentation.groups.empty());
        EXPECT_TRUE(presentation.pendingGroups.empty());
        // Having no loaded state means the groups are not known, which differs from knowing that
        // there are none, so the empty-link message must not show.
        EXPECT_FALSE(presentation.showNoGroups);
        EXPECT_FALSE(presentation.migrationIdentifier);
    }

    // A loaded state with zero groups does count as having no groups while ready or executing, but
    // not once complete.
    const auto empty = nothingSelected({});
    EXPECT_TRUE(LegacyMigrationPresentation::make(State::ready(empty), kEn).showNoGroups);
    EXPECT_TRUE(LegacyMigrationPresentation::make(State::executing(empty), kEn).showNoGroups);
    EXPECT_FALSE(
        LegacyMigrationPresentation::make(State::complete(empty, kOneOfThree), kEn).showNoGroups);
}

// The fixture sets the key and the current-user flag; the join time is then overwritten so that a
// test controls the sort order.
LegacyMigrationPreviewMember joinedAt(std::string key, std::int64_t seconds,
                                      bool isCurrentUser = false) {
    auto member = legacyMember(std::move(key), isCurrentUser);
    member.joinedAtUnixSeconds = seconds;
    return member;
}

TEST(LegacyMigrationPresentationTest, PendingMembersAreTheChosenOthersByJoinTimeThenUtf16Key) {
    // Starts without generated members, as the member list is replaced below with hand-made keys
    // and times.
    auto home = copyGroup("h", 0);
    home.name = "Home";
    // "\U0001F600" is a surrogate pair, so it sorts before "\uFF21" in UTF-16 and after it in
    // UTF-8 bytes; "Zed" before "amy" as upper case comes first.
    home.members = {joinedAt("late", 30),       joinedAt("amy", 10), joinedAt("me", 5, true),
                    joinedAt("\uFF21", 10),     joinedAt("Zed", 10), joinedAt("left out", 1),
                    joinedAt("\U0001F600", 10), joinedAt("early", 2)};
    // The signed-in user is the sole member and is chosen, so nobody is left to wait for and the
    // group must not appear among the pending ones.
    auto onlyMe = copyGroup("o", 0);
    onlyMe.members = {joinedAt("me", 5, true)};
    // Has a member choice further down but is missing from the list of selected ids, which must be
    // enough to keep it out.
    auto unselected = copyGroup("u", 1);
    // Leaves out "left out", a real member whose join time of 1 would put it first, and names
    // "stranger", who is not a member. Neither may appear in the result.
    const std::vector<std::string> homeKeys = {"late", "amy",        "me",    "\uFF21",
                                               "Zed",  "\U0001F600", "early", "stranger"};
    // home is last, at index 3, behind three groups that give no pending entry. This makes its
    // index among the loaded groups differ from its place in pendingGroups.
    const auto loaded = LegacyMigrationLoadedState::make(
        {onlyMe, unselected, claimGroup("k"), home}, "m1", {"o", "k", "h"},
        std::vector<LegacyMigrationSelectedGroup>{
            {.legacyGroupId = "o", .selectedLegacyMemberKeys = std::vector<std::string>{"me"}},
            {.legacyGroupId = "u", .selectedLegacyMemberKeys = std::vector<std::string>{"u1"}},
            {.legacyGroupId = "k", .selectedLegacyMemberKeys = std::nullopt},
            {.legacyGroupId = "h", .selectedLegacyMemberKeys = homeKeys}});

    const auto presentation =
        LegacyMigrationPresentation::make(State::complete(loaded, kOneOfThree), kEn);

    ASSERT_EQ(presentation.pendingGroups.size(), 1u);
    const auto& pending = presentation.pendingGroups[0];
    // The id is the group's index among the loaded groups, not its place in this list, which is 0.
    EXPECT_EQ(pending.id, 3);
    EXPECT_EQ(pending.groupName, "Home");
    EXPECT_EQ(pending.heading, "Waiting to join Home");
    std::vector<std::string> keys;
    for (const auto& member : pending.members) {
        keys.push_back(member.legacyMemberKey);
    }
    // Join time sorts first: early at 2, four members at 10, late at 30. The tie at 10 goes by the
    // first UTF-16 unit: Z is 0x5A, a is 0x61, the emoji starts with 0xD83D, and the last is
    // 0xFF21. In UTF-8 those last two start with 0xF0 and 0xEF and would swap. "me" is missing
    // although it was chosen.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"early", "Zed", "amy", "\U0001F600", "\uFF21", "late"}));
    EXPECT_NE(pending.shareText.find("“Home”"), std::string::npos) << pending.shareText;
    // The same groups give no pending entries while ready, so the list depends on the kind of
    // state as well as on the selection.
    EXPECT_TRUE(LegacyMigrationPresentation::make(State::ready(loaded), kEn).pendingGroups.empty());
}

TEST(LegacyMigrationPresentationTest, AnUnnamedPendingGroupTakesItsFallbackName) {
    auto group = unnamed(copyGroup("g", 2));

    // The group stands second, behind an unselected claim group, so its fallback is number 2.
    // Positions count the loaded groups, including those that are not listed as pending.
    const auto presentation = LegacyMigrationPresentation::make(
        State::complete(LegacyMigrationLoadedState::make({claimGroup("k"), group}, "m1", {"g"}),
                        kOneOfThree),
        kEn);

    ASSERT_EQ(presentation.pendingGroups.size(), 1u);
    EXPECT_EQ(presentation.pendingGroups[0].groupName, "Legacy group 2");
    EXPECT_EQ(presentation.pendingGroups[0].heading, "Waiting to join Legacy group 2");
    EXPECT_EQ(presentation.pendingGroups[0].members.size(), 2u) << "the default choice: all";
}

TEST(LegacyMigrationPresentationTest, TextsFollowTheLocale) {
    // An unnamed group is used because its fallback label is a localized text; a named group would
    // show its name instead.
    const auto loaded = LegacyMigrationLoadedState::make({unnamed(copyGroup("g", 2))}, "m1", {});

    const auto ja = LegacyMigrationPresentation::make(State::ready(loaded), l10n::AppLocale::ja);

    EXPECT_EQ(ja.groups[0].label, "旧グループ 1");
}

}  // namespace legacy_migration_presentation_test
}  // namespace quorla::ui
