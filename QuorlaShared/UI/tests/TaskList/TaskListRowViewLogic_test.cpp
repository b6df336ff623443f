/*
 * Checks how a task row's data becomes what the row shows and says: the spoken label, the ordered
 * meta items with their text, symbol and colour, the completion wording, the offered actions and
 * the ring colours. Small builders make row values that the tests then alter field by field, and
 * one English translation function supplies the words, so expected strings are exact texts. The
 * later tests turn to the value types themselves, whose equality must notice data and ignore
 * callbacks, and to the tab type, which must survive a round trip through its text key.
 */
#include "UI/TaskList/TaskListRowViewLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "AppLogic/TaskList/TaskRowDisplayLogic.h"
#include "Domain/Core/RawValue.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui {
namespace {

using design_tokens::SemanticColorTokenPath;
using firestore::TaskRowDisplayItem;
namespace Logic = TaskListRowViewLogic;

// Fixed to English, so the expected texts do not depend on the language of the machine running the
// tests.
const app_logic::TranslateFunction kEnglish = catalogTranslateFunction(l10n::AppLocale::en);

// With just an ID and a title set, the row has no meta items under the default settings, and its
// spoken label is the title alone.
TaskListRowViewData row(std::string id = "t1", std::string title = "Buy milk") {
    TaskListRowViewData data;
    data.taskID = domain::TaskId{std::move(id)};
    data.title = std::move(title);
    return data;
}

// The count of two brings out the plural "2 comments"; a count of one is covered by the fuller row
// in the label test.
TaskListRowViewData overdueMilk() {
    TaskListRowViewData data = row();
    data.accessibilityContext = "Overdue";
    data.due = TaskListRowDue{"Today 9:00", TaskListRowDueTone::signal};
    data.commentCount = 2;
    return data;
}

// Every assignee made here gets the same avatar, so tests tell them apart by ID and name.
TaskListRowAssignee assignee(std::string id, std::string name) {
    return {domain::UserId{std::move(id)}, std::move(name),
            TaskListAvatarData{TaskListAvatarData::Emoji{"🦊", 1}}};
}

firestore::TaskRowDisplayConfig defaults() {
    return app_logic::TaskRowDisplayLogic::defaultSettings();
}

// Reducing the items to identifiers lets one comparison check both which items are present and
// their order.
std::vector<std::string> identifiersOf(const std::vector<TaskListRowMetaItem>& items) {
    std::vector<std::string> identifiers;
    for (const TaskListRowMetaItem& item : items) {
        identifiers.push_back(item.identifier);
    }
    return identifiers;
}

TEST(TaskListRowViewLogicTest, TheSpokenLabelReadsContextTitleAndEachVisibleItemInOrder) {
    struct Case {
        const char* name;
        TaskListRowViewData data;
        std::string expected;
    };
    // Without a context the label must start at the title, with no empty part or leading comma.
    TaskListRowViewData withoutContext = overdueMilk();
    withoutContext.accessibilityContext.reset();
    // Fills every optional part so the expected label fixes the whole default order: assignees,
    // due, recurrence, note, subtasks, comments, attachments. The counts 1 and 4 cover the
    // singular and the plural wording.
    TaskListRowViewData everything = row();
    everything.assignees = {assignee("u1", "Ana"), assignee("u2", "Ben")};
    everything.due = TaskListRowDue{"Fri", TaskListRowDueTone::muted};
    everything.recurrence = "Every day";
    everything.hasMemo = true;
    everything.subtask = TaskListRowSubtask{1, 3, std::nullopt};
    everything.commentCount = 1;
    everything.attachmentCount = 4;
    // A subtask label supplied with the data replaces the built phrase, so "Subtasks 2 of 5 done"
    // must not appear.
    TaskListRowViewData ownSubtaskLabel = row();
    ownSubtaskLabel.subtask = TaskListRowSubtask{2, 5, "Two of five"};
    const Case cases[] = {
        {"context first", overdueMilk(), "Overdue, Buy milk, Today 9:00, 2 comments"},
        {"without context", withoutContext, "Buy milk, Today 9:00, 2 comments"},
        {"every item", everything,
         "Buy milk, Ana, Ben, Fri, Every day, Has a note, Subtasks 1 of 3 done, 1 comment, "
         "4 attachments"},
        {"own subtask label", ownSubtaskLabel, "Buy milk, Two of five"},
        {"title alone", row(), "Buy milk"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Logic::spokenLabel(each.data, defaults(), kEnglish), each.expected);
    }
}

TEST(TaskListRowViewLogicTest, MetaItemsFollowTheSettingsAndSkipWhatTheTaskLacks) {
    // The ID holds a space, a slash and a non-ASCII letter, yet the item identifiers below start
    // with "row": they are built from the prefix passed in, not from the task ID.
    TaskListRowViewData data = row("a b/ü");
    data.assignees = {assignee("u1", "Ana"), assignee("u/2", "Ben")};
    data.subtask = TaskListRowSubtask{2, 5, std::nullopt};
    data.commentCount = 12;
    data.attachmentCount = 0;
    const TaskRowIdentifiers identifiers{"row"};
    // The first list decides which items appear and in what order. It puts comments first and the
    // assignees last, the reverse of the default, so a result in default order would fail.
    const firestore::TaskRowDisplayConfig settings(
        std::vector{TaskRowDisplayItem::comments, TaskRowDisplayItem::subtask,
                    TaskRowDisplayItem::assignee},
        std::vector{TaskRowDisplayItem::dueDate});

    const std::vector<TaskListRowMetaItem> items =
        Logic::metaItems(data, settings, TaskListRowAppearance::standard, identifiers);

    // This must be a fatal check, because the lines after it index items 0 to 2 and would read
    // past the end if one were missing.
    ASSERT_EQ(identifiersOf(items),
              (std::vector<std::string>{"row-comments", "row-subtask", "row-assignees"}));
    EXPECT_EQ(items[0].text, "12");
    EXPECT_EQ(items[0].symbol, "bubble.right");
    // The visible text is the short "2/5"; the spoken label words the same pair of numbers as a
    // phrase.
    EXPECT_EQ(items[1].text, "2/5");
    EXPECT_EQ(items[1].symbol, "checkmark");
    ASSERT_EQ(items[2].avatars.size(), 2U);
    EXPECT_EQ(items[2].avatars[1].identifier, "row-assignee-u/2") << "appended as it is";
    EXPECT_EQ(items[2].avatars[1].avatar, data.assignees[1].avatar);

    // The settings still ask for comments and subtasks, so it is the data alone that removes the
    // two items now.
    data.subtask = TaskListRowSubtask{0, 0, std::nullopt};
    data.commentCount = -1;
    EXPECT_EQ(identifiersOf(
                  Logic::metaItems(data, settings, TaskListRowAppearance::standard, identifiers)),
              (std::vector<std::string>{"row-assignees"}))
        << "no subtask item without subtasks, no comments item at or below zero";
}

TEST(TaskListRowViewLogicTest, ASignalledDueIsAWarningUntilTheTaskIsCompleted) {
    struct Case {
        const char* name;
        TaskListRowDueTone tone;
        bool completed;
        TaskListRowAppearance appearance;
        SemanticColorTokenPath expected;
    };
    // The warning colour needs both a signal tone and an open task. Completing the task turns the
    // same due secondary, and the previousCompleted appearance dims it further to the disabled
    // colour.
    const Case cases[] = {
        {"open signal", TaskListRowDueTone::signal, false, TaskListRowAppearance::standard,
         SemanticColorTokenPath::statusWarning},
        {"completed signal", TaskListRowDueTone::signal, true, TaskListRowAppearance::standard,
         SemanticColorTokenPath::textSecondary},
        {"muted", TaskListRowDueTone::muted, false, TaskListRowAppearance::standard,
         SemanticColorTokenPath::textSecondary},
        {"older completed", TaskListRowDueTone::muted, true,
         TaskListRowAppearance::previousCompleted, SemanticColorTokenPath::textDisabled},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListRowViewData data = row();
        data.due = TaskListRowDue{"Today 9:00", each.tone};
        data.completed = each.completed;
        const auto items =
            Logic::metaItems(data, defaults(), each.appearance, TaskRowIdentifiers{"r"});
        // The due is the one optional part set on this row, so under the default settings it must
        // be the sole item, and index 0 below is valid.
        ASSERT_EQ(items.size(), 1U);
        // Comparing raw values makes a failure print the token's raw value instead of the bytes of
        // an enum.
        EXPECT_EQ(domain::toRawValue(items[0].color), domain::toRawValue(each.expected));
        EXPECT_EQ(items[0].text, "Today 9:00");
    }
}

TEST(TaskListRowViewLogicTest, TheCandidateIsTheLongestPrefixThatFitsWithItsSpacing) {
    const std::vector<double> widths{40, 30, 50};
    struct Case {
        double available;
        std::size_t expected;
    };
    // With a spacing of 8, one item needs 40, two need 40 + 8 + 30 = 78 and three need 78 + 8 + 50
    // = 136. Each limit is tried exactly and one below: 78 fits two items, 77 just one. The
    // spacing counts between items, not after the last.
    const Case cases[] = {{39, 0}, {40, 1}, {77, 1}, {78, 2}, {135, 2}, {136, 3}, {1000, 3}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.available);
        EXPECT_EQ(Logic::metaCandidate(widths, 8, each.available), each.expected);
    }
    // An empty list must give zero however much room there is.
    EXPECT_EQ(Logic::metaCandidate({}, 8, 100), 0U);
}

TEST(TaskListRowViewLogicTest, CompletionLabelsValuesAndActionTitlesComeFromTheCatalog) {
    TaskListRowViewData data = row();
    // The label names what a press would do, while the value names the present state, so an open
    // task reads "completed" in the first and "Open" in the second.
    EXPECT_EQ(Logic::completionLabel(data, kEnglish), "Mark “Buy milk” completed");
    EXPECT_EQ(Logic::completionValue(false, kEnglish), "Open");
    data.completed = true;
    EXPECT_EQ(Logic::completionLabel(data, kEnglish), "Mark “Buy milk” incomplete");
    EXPECT_EQ(Logic::completionValue(true, kEnglish), "Completed");

    using Action = TaskListRowAction;
    // Fields left out of a designated initialiser keep their defaults, which the shorter calls
    // below rely on to mean that an action is not given.
    const TaskListRowActionsGiven everything{
        .more = true, .moveEarlier = true, .moveLater = true, .deleteTask = true};
    EXPECT_EQ(Logic::actions(everything, false),
              (std::vector<Action>{Action::more, Action::moveEarlier, Action::moveLater,
                                   Action::deleteTask}));
    EXPECT_EQ(Logic::actions({.more = true, .deleteTask = true}, false),
              (std::vector<Action>{Action::more, Action::deleteTask}));
    // The second argument is selection mode: the moves stay, while more and delete are dropped
    // even though the caller gives them.
    EXPECT_EQ(Logic::actions(everything, true),
              (std::vector<Action>{Action::moveEarlier, Action::moveLater}));
    EXPECT_TRUE(Logic::actions({.more = true, .deleteTask = true}, true).empty());
    EXPECT_TRUE(Logic::actions({}, false).empty()) << "only what the caller gives";
    std::vector<std::string> titles;
    // The titles are collected in the order of the actions, so the comparison below also ties each
    // title to its action.
    for (const Action action : Logic::actions(everything, false)) {
        titles.push_back(Logic::actionTitle(action, kEnglish));
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"More actions", "Move earlier", "Move later", "Delete"}));
}

TEST(TaskListRowViewLogicTest, TheTitleWrapsOnlyAtAccessibilitySizes) {
    // Walks the sizes by number, which relies on the enumerators running upwards from 0 to
    // accessibility5 without gaps.
    for (int size = 0; size <= static_cast<int>(DynamicTypeSize::accessibility5); ++size) {
        SCOPED_TRACE(size);
        const auto typeSize = static_cast<DynamicTypeSize>(size);
        // An empty limit means that the title may take as many lines as it needs.
        EXPECT_EQ(Logic::titleLineLimit(typeSize), typeSize >= DynamicTypeSize::accessibility1
                                                       ? std::nullopt
                                                       : std::optional<int>(1));
    }
    // The loop computes its expectation with a comparison; these two lines name the sizes on
    // either side of the boundary outright.
    EXPECT_EQ(Logic::titleLineLimit(DynamicTypeSize::xxxLarge), 1);
    EXPECT_EQ(Logic::titleLineLimit(DynamicTypeSize::accessibility1), std::nullopt);
}

TEST(TaskListRowViewLogicTest, RingColoursFollowStyleAndState) {
    using Style = TaskListCompletionRingStyle;
    struct Case {
        Style style;
        bool completed;
        TaskListCompletionRingColors expected;
    };
    // An absent colour means that the style does not use that part: fill has no third colour and
    // mutedCheckmark no second. For fill, completion changes just the first colour, and
    // mutedCheckmark gives the same three values in both states.
    const Case cases[] = {
        {Style::fill,
         false,
         {SemanticColorTokenPath::textSecondary, SemanticColorTokenPath::accentDefault,
          std::nullopt}},
        {Style::fill,
         true,
         {SemanticColorTokenPath::accentDefault, SemanticColorTokenPath::accentDefault,
          std::nullopt}},
        {Style::checkmark,
         true,
         {SemanticColorTokenPath::accentDefault, SemanticColorTokenPath::accentDefault,
          SemanticColorTokenPath::accentOnAccent}},
        {Style::mutedCheckmark,
         false,
         {SemanticColorTokenPath::textDisabled, std::nullopt,
          SemanticColorTokenPath::textDisabled}},
        {Style::mutedCheckmark,
         true,
         {SemanticColorTokenPath::textDisabled, std::nullopt,
          SemanticColorTokenPath::textDisabled}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(each.style)) +
                     (each.completed ? " completed" : " open"));
        EXPECT_EQ(Logic::ringColors(each.style, each.completed), each.expected);
    }
    EXPECT_EQ(Logic::ringStyle(TaskListRowAppearance::previousCompleted), Style::mutedCheckmark);
    EXPECT_EQ(Logic::ringStyle(TaskListRowAppearance::standard), Style::checkmark);
}

TEST(TaskListRowValuesTest, MakeTakesCompletionBusyBeforeHasMemoAndEveryFieldCounts) {
    // completionBusy and hasMemo are neighbouring bools, so swapping them would still compile.
    // They get opposite values here, which makes a swap fail the two checks that follow.
    const TaskListRowViewData made = TaskListRowViewData::make(
        "t1", "Buy milk", true, true, "Overdue", TaskListRowDue{"Fri", TaskListRowDueTone::signal},
        "Daily", TaskListRowSubtask{1, 2, "one of two"}, {assignee("u1", "Ana")},
        /*completionBusy=*/true, /*hasMemo=*/false, 3, 4);
    EXPECT_TRUE(made.completionBusy);
    EXPECT_FALSE(made.hasMemo);
    EXPECT_EQ(made.id(), "t1");

    // Each function changes one field, and a field added to the row data needs its own entry here
    // or its part in equality goes unchecked. The entries for due, subtask and the first assignee
    // reach into values that the call above must have set.
    const std::vector<std::function<void(TaskListRowViewData&)>> changes = {
        [](auto& value) { value.taskID.value = "t2"; },
        [](auto& value) { value.title = "Buy bread"; },
        [](auto& value) { value.completed = false; },
        [](auto& value) { value.pinned = false; },
        [](auto& value) { value.accessibilityContext.reset(); },
        [](auto& value) { value.due->tone = TaskListRowDueTone::muted; },
        [](auto& value) { value.recurrence = "Weekly"; },
        [](auto& value) { value.subtask->accessibilityLabel.reset(); },
        [](auto& value) { value.assignees[0].name = "Ann"; },
        [](auto& value) { value.hasMemo = true; },
        [](auto& value) { value.commentCount = 5; },
        [](auto& value) { value.attachmentCount = 5; },
        [](auto& value) { value.completionBusy = false; },
    };
    for (std::size_t index = 0; index < changes.size(); ++index) {
        SCOPED_TRACE(index);
        // A fresh copy for each change keeps the differences from piling up, so an inequality can
        // come from that one field alone.
        TaskListRowViewData changed = made;
        changes[index](changed);
        EXPECT_NE(changed, made);
    }
}

TEST(TaskListRowValuesTest, ValuesWithCallbacksCompareEverythingElse) {
    // One entry carries a callback and its copy has none, yet the two must be equal; the label,
    // the flags and the children decide.
    TaskListMenuAction entry{"delete", "Delete", true, {}, [] {}};
    TaskListMenuAction other = entry;
    other.perform = nullptr;
    EXPECT_EQ(entry, other);
    EXPECT_FALSE(entry.isSubmenu());
    // A single child does two things: it breaks the equality and turns the entry into a submenu.
    other.children.push_back({"due-today", "Today", false, {}, nullptr});
    EXPECT_NE(entry, other);
    EXPECT_TRUE(other.isSubmenu());

    TaskListPreviousCompletedData older;
    older.count = 3;
    // The callback is set on one side only, so the equality below shows that it is left out of the
    // comparison.
    older.onToggle = [] {};
    TaskListPreviousCompletedData same;
    same.count = 3;
    EXPECT_EQ(older, same);
    same.failed = true;
    EXPECT_NE(older, same);

    EXPECT_NE((TaskListChoice{"w1", "Home", true}), (TaskListChoice{"w1", "Home", false}));
    EXPECT_NE((TaskListChoice{"w1", "Home", true}), (TaskListChoice{"w1", "House", true}));
    // With no URL on either side, the number beside it still has to take part in the comparison.
    const TaskListAvatarData noURL{TaskListAvatarData::Image{std::nullopt, 2}};
    EXPECT_EQ(noURL, (TaskListAvatarData{TaskListAvatarData::Image{std::nullopt, 2}}));
    EXPECT_NE(noURL, (TaskListAvatarData{TaskListAvatarData::Image{std::nullopt, 3}}));
}

TEST(TaskListTabTest, TodayAndListsCompareHashAndRoundTripTheirKeys) {
    EXPECT_EQ(TaskListTab::list("a"), TaskListTab::list("a"));
    EXPECT_NE(TaskListTab::list("a"), TaskListTab::today());
    EXPECT_NE(TaskListTab::list("a"), TaskListTab::list("b"));
    EXPECT_EQ(TaskListTab::today(), TaskListTab::today());
    EXPECT_EQ(std::hash<TaskListTab>{}(TaskListTab::list("a")),
              std::hash<TaskListTab>{}(TaskListTab::list("a")));
    // A list whose ID happens to be "today" must stay apart from the Today tab, so three different
    // tabs are expected in the set.
    const std::unordered_set<TaskListTab> tabs{TaskListTab::today(), TaskListTab::list("today"),
                                               TaskListTab::list("a")};
    EXPECT_EQ(tabs.size(), 3U);

    struct Case {
        const char* key;
        std::optional<TaskListTab> expected;
    };
    // Just the leading "list:" is removed, so "list:a:b" gives the ID "a:b" and "list:" gives an
    // empty ID. Matching is case-sensitive, and a text without the prefix other than "today" gives
    // no tab.
    const Case cases[] = {
        {"today", TaskListTab::today()},
        {"list:today", TaskListTab::list("today")},
        {"list:a:b", TaskListTab::list("a:b")},
        {"list:", TaskListTab::list("")},
        {"Today", std::nullopt},
        {"a", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.key);
        EXPECT_EQ(TaskListTab::fromKey(each.key), each.expected);
        // The way back is checked only for keys that parse, as there is no tab to ask otherwise.
        if (each.expected) {
            EXPECT_EQ(each.expected->key(), each.key);
        }
    }
}

}  // namespace
}  // namespace quorla::ui
