/*
 * Checks the functions that work out, from the owner's metadata and suggestions, what the chips,
 * the due menu and the assignee popover show. They are called directly with values from the small
 * builders below, so no model, window or event loop is involved. Identifiers, English texts and
 * symbol names are compared literally, and a change to one of them in the logic has to be repeated
 * here.
 */
#include "UI/TaskList/TaskListComposerOptionLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::ui {
namespace {

namespace Options = TaskListComposerOptionLogic;
using app_logic::ComposerQuickDueDay;
using l10n::AppLocale;

// Only the day and the spoken time differ between options; the due and `when` stay empty, as the
// menu entries expected below carry neither.
app_logic::ComposerQuickDueOption optionLogicQuickDue(ComposerQuickDueDay day, std::string when) {
    return {.day = day, .due = domain::NoDue{}, .when = {}, .accessibilityWhen = std::move(when)};
}

TaskListComposerAssignee optionLogicMember(std::string id, std::string name, bool selected) {
    return {.userID = domain::UserId{std::move(id)},
            .name = std::move(name),
            .avatar = {TaskListAvatarData::Emoji{"🙂", 0}},
            .selected = selected};
}

// The three options stand in the order in which the menu is expected to list them.
TaskListComposerMetadata optionLogicMetadata() {
    TaskListComposerMetadata metadata;
    metadata.dueOptions = {
        optionLogicQuickDue(ComposerQuickDueDay::today, "Today at 17:00"),
        optionLogicQuickDue(ComposerQuickDueDay::tomorrow, "Tomorrow at 9:00"),
        optionLogicQuickDue(ComposerQuickDueDay::nextMonday, "Monday, March 10 at 9:00"),
    };
    return metadata;
}

// The two labels differ so that a test can tell them apart: `label` is expected as the chip's
// title and the entry's text, `accessibilityLabel` as what the entry speaks.
TaskListComposerSuggestion optionLogicSuggestion(bool selected, std::string id = "s1") {
    return {.id = std::move(id),
            .label = "Tomorrow 9:00",
            .accessibilityLabel = "Tomorrow at 9:00. Due date suggestion. Click to apply.",
            .selected = selected,
            .onTap = {}};
}

// Reduces a menu to its identifiers, enough to check which entries there are and in what order.
std::vector<std::string> optionLogicIdentifiers(const std::vector<Options::DueMenuEntry>& entries) {
    std::vector<std::string> identifiers;
    for (const Options::DueMenuEntry& entry : entries) {
        identifiers.push_back(entry.identifier);
    }
    return identifiers;
}

TEST(TaskListComposerOptionLogicTest, TheListChipIsTheFirstSelectedListAndNoneWithoutOne) {
    TaskListComposerMetadata metadata;
    metadata.lists = {{"a", "Inbox", false}, {"b", "Errands", false}};
    EXPECT_EQ(Options::selectedList(metadata), std::nullopt);

    // "Errands" and "Home" are both selected, and the earlier one is taken.
    metadata.lists = {{"a", "Inbox", false}, {"b", "Errands", true}, {"c", "Home", true}};
    EXPECT_EQ(Options::selectedList(metadata), (TaskListChoice{"b", "Errands", true}));
}

TEST(TaskListComposerOptionLogicTest, TheDueChipShowsTheOwnersLabelThenAnAppliedSuggestion) {
    struct Case {
        const char* name;
        std::optional<std::string> dueLabel;
        std::vector<TaskListComposerSuggestion> suggestions;
        const char* title;
        bool hasDue;
    };
    // The owner's label comes first, then the first suggestion if it is selected, then the plain
    // "Due". With s1 unselected and s2 selected the result is still "Due" and no due, because the
    // search does not go on past s1.
    const Case cases[] = {
        {"nothing", std::nullopt, {}, "Due", false},
        {"a suggestion not applied", std::nullopt, {optionLogicSuggestion(false)}, "Due", false},
        {"the suggestion applied",
         std::nullopt,
         {optionLogicSuggestion(true)},
         "Tomorrow 9:00",
         true},
        {"only the first suggestion counts",
         std::nullopt,
         {optionLogicSuggestion(false), optionLogicSuggestion(true, "s2")},
         "Due",
         false},
        {"the owner's label wins",
         "Fri 3/7 9:00",
         {optionLogicSuggestion(true)},
         "Fri 3/7 9:00",
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListComposerMetadata metadata = optionLogicMetadata();
        metadata.dueLabel = each.dueLabel;

        EXPECT_EQ(Options::dueChipTitle(metadata, each.suggestions, AppLocale::en), each.title);
        EXPECT_EQ(Options::hasDue(metadata, each.suggestions), each.hasDue);
    }
}

TEST(TaskListComposerOptionLogicTest, TheDueMenuOffersTheQuickChoicesAndChoosingADate) {
    const auto entries = Options::dueMenuEntries(optionLogicMetadata(), {}, AppLocale::en);

    // The fourth value is the spoken time of the owner's option, empty for choosing a date since
    // that entry stands for no time yet. The last value stays unset here; a suggestion fills it.
    const std::vector<Options::DueMenuEntry> expected = {
        {"app-shell-task-list-create-title-due-today", "Today", "sun.max", "Today at 17:00",
         Options::SelectQuickDue{ComposerQuickDueDay::today}, std::nullopt},
        {"app-shell-task-list-create-title-due-tomorrow", "Tomorrow", "sunrise", "Tomorrow at 9:00",
         Options::SelectQuickDue{ComposerQuickDueDay::tomorrow}, std::nullopt},
        {"app-shell-task-list-create-title-due-nextMonday", "Next week (Monday)",
         "calendar.badge.clock", "Monday, March 10 at 9:00",
         Options::SelectQuickDue{ComposerQuickDueDay::nextMonday}, std::nullopt},
        {"app-shell-task-list-create-title-due-choose-date", "Choose a date and time…", "calendar",
         "", Options::ChooseDate{}, std::nullopt},
    };
    EXPECT_EQ(entries, expected);
}

TEST(TaskListComposerOptionLogicTest, ASuggestionLeadsTheMenuUntilAppliedThenClearingIsOffered) {
    const TaskListComposerMetadata metadata = optionLogicMetadata();
    const std::string quickDues[] = {"app-shell-task-list-create-title-due-today",
                                     "app-shell-task-list-create-title-due-tomorrow",
                                     "app-shell-task-list-create-title-due-nextMonday",
                                     "app-shell-task-list-create-title-due-choose-date"};

    const auto offered =
        Options::dueMenuEntries(metadata, {optionLogicSuggestion(false)}, AppLocale::en);
    // The suggestion, three quick choices and choosing a date.
    ASSERT_EQ(offered.size(), 5U);
    EXPECT_EQ(offered.front(),
              (Options::DueMenuEntry{"app-shell-task-list-quick-due", "Tomorrow 9:00", "sparkles",
                                     "", Options::ApplySuggestion{},
                                     "Tomorrow at 9:00. Due date suggestion. Click to apply."}));

    const auto applied =
        Options::dueMenuEntries(metadata, {optionLogicSuggestion(true)}, AppLocale::en);
    std::vector<std::string> expected(std::begin(quickDues), std::end(quickDues));
    expected.push_back("app-shell-task-list-create-title-due-clear");
    // Applying the suggestion takes its entry away from the front and adds clearing at the end.
    // The size is 5 in both states, so only the identifiers tell the menus apart.
    EXPECT_EQ(optionLogicIdentifiers(applied), expected);
    EXPECT_EQ(applied.back().text, "Clear due time");
    EXPECT_EQ(applied.back().symbol, "xmark");
    EXPECT_EQ(applied.back().action, Options::DueMenuAction{Options::ClearDue{}});
}

TEST(TaskListComposerOptionLogicTest, TheChosenMembersAreNamedInTheOwnersOrder) {
    TaskListComposerMetadata metadata;
    metadata.assignees = {optionLogicMember("u1", "Ann", true),
                          optionLogicMember("u2", "Cy", false),
                          optionLogicMember("u3", "Bo", true)};

    // u2 is passed over without a gap, and u1 and u3 keep their places.
    EXPECT_EQ(Options::selectedNames(metadata), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(Options::joinedNames(metadata), "Ann, Bo");
    ASSERT_EQ(Options::selectedAssignees(metadata).size(), 2U);
    EXPECT_EQ(Options::selectedAssignees(metadata).front().userID.value, "u1");

    // With nobody chosen the joined text is empty, with no separator left over.
    metadata.assignees[0].selected = false;
    metadata.assignees[2].selected = false;
    EXPECT_EQ(Options::joinedNames(metadata), "");
}

TEST(TaskListComposerOptionLogicTest, InvitingIsOfferedOnlyWhenTheUserIsTheOnlyMember) {
    struct Case {
        const char* name;
        std::vector<TaskListComposerAssignee> members;
        std::optional<domain::UserId> currentUser;
        bool invites;
        bool offered;
    };
    // An offer needs four things at once: an invitation callback, a current user, exactly one
    // member, and that member being the user. Each refused case breaks just one of them, so a
    // dropped condition shows up under its own name.
    const Case cases[] = {
        {"the user alone",
         {optionLogicMember("me", "You", false)},
         domain::UserId{"me"},
         true,
         true},
        {"without an invitation",
         {optionLogicMember("me", "You", false)},
         domain::UserId{"me"},
         false,
         false},
        {"somebody else alone",
         {optionLogicMember("u2", "Bo", false)},
         domain::UserId{"me"},
         true,
         false},
        {"two members",
         {optionLogicMember("me", "You", false), optionLogicMember("u2", "Bo", false)},
         domain::UserId{"me"},
         true,
         false},
        {"no signed-in user", {optionLogicMember("me", "You", false)}, std::nullopt, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListComposerMetadata metadata;
        metadata.assignees = each.members;
        metadata.currentUserID = each.currentUser;
        // An unset callback is how the owner says that it takes no invitations. An empty body will
        // do, since only its presence is asked for.
        if (each.invites) {
            metadata.onInviteMembers = [] {};
        }
        EXPECT_EQ(Options::offersInviteMembers(metadata), each.offered);
    }
}

TEST(TaskListComposerOptionLogicTest, ThePopoverIsAsTallAsItsEntriesUpTo800) {
    TaskListComposerMetadata three;
    for (const char* id : {"u1", "u2", "u3"}) {
        three.assignees.push_back(optionLogicMember(id, id, false));
    }
    EXPECT_EQ(Options::assigneePopoverEntryCount(three), 3);
    // Entries are 44 high with 8 between them and 12 at either end: 3 * 44 + 2 * 8 + 2 * 12 = 172.
    EXPECT_EQ(Options::assigneePopoverHeight(3), 172);

    TaskListComposerMetadata alone;
    // Being the only member brings the invitation, and being selected brings the clearing, so one
    // member makes three entries.
    alone.assignees = {optionLogicMember("me", "You", true)};
    alone.currentUserID = domain::UserId{"me"};
    alone.onInviteMembers = [] {};
    EXPECT_EQ(Options::assigneePopoverEntryCount(alone), 3) << "the member, inviting, clearing";

    TaskListComposerMetadata twenty;
    for (int index = 0; index < 20; ++index) {
        // Only the first of the twenty is selected. One is enough for the clearing entry, and more
        // than one member rules out the invitation: 20 + 1 = 21.
        twenty.assignees.push_back(optionLogicMember("u" + std::to_string(index), "M", index == 0));
    }
    EXPECT_EQ(Options::assigneePopoverEntryCount(twenty), 21);
    // 21 * 44 + 20 * 8 + 24 = 1108, above the limit.
    EXPECT_EQ(Options::assigneePopoverHeight(21), 800) << "1108 capped";
    // Without entries only the 12 at either end remain; no gap may be counted, or the height would
    // drop below 24.
    EXPECT_EQ(Options::assigneePopoverHeight(0), 24);
}

}  // namespace
}  // namespace quorla::ui
