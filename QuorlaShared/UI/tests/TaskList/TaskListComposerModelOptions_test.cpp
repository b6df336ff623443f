/*
 * Checks the option side of the composer's model: its chips, menus, assignee popover and calendar
 * sheet. OptionsOwner plays the part of the owner: it turns its flags into a fresh set of inputs
 * and logs the callbacks the model makes. A test changes a flag, passes `inputs()` to `setInputs`
 * again, and then compares the model's values, its signal counts or the log. Signal order and
 * counts matter as much as values here, since views rebuild their entries and open the sheet in
 * answer to them.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListComposerModel.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace composer_model_options_test {

using app_logic::ComposerQuickDueDay;

// The owner of an expanded composer over "Inbox" and "l 2", with quick dues, a due suggestion
// and the members "u 1/é" (Ann) and u2 (Bo); every callback is written to `calls`.
struct OptionsOwner {
    // In order of arrival, so that a test can check the sequence of callbacks as well as their
    // arguments.
    std::vector<std::string> calls;
    // Without a value there is no schedule, and the calendar sheet gets no model.
    std::optional<app_logic::TaskScheduleFormFields> scheduleFields;
    bool suggestionApplied = false;
    bool annChosen = false;
    bool invites = false;
    // Tells one rendering's schedule callback from another's.
    std::string scheduleTag;
    // Read while the invitation is asked for.
    std::function<void()> onInvite;

    // A snapshot of the flags as they stand: changing a flag later has no effect on a model until
    // new inputs are set. The callbacks hold `this`, so the owner must outlive the model's use of
    // them; the tests declare it first.
    TaskListComposerInputs inputs() {
        TaskListComposerInputs made;
        made.inputIdentifier = "app-shell-task-list-create-title";
        made.actionIdentifier = "app-shell-task-list-create";
        made.suggestions = {{.id = "s",
                             .label = "Tomorrow 9:00",
                             .accessibilityLabel = "Tomorrow at 9:00",
                             .selected = suggestionApplied,
                             .onTap = [this] { calls.push_back("suggestion"); }}};
        TaskListComposerMetadata& metadata = made.metadata;
        metadata.isExpanded = true;
        // The space in "l 2" is there to show how an id is escaped within an identifier.
        metadata.lists = {{"l1", "Inbox", true}, {"l 2", "Errands", false}};
        metadata.onSelectList = [this](const std::string& id) { calls.push_back("list " + id); };
        // The entries carry the day and otherwise empty values, since these tests find them by
        // identifier and follow the day that comes back.
        for (const ComposerQuickDueDay day : app_logic::kAllComposerQuickDueDays) {
            metadata.dueOptions.push_back(
                {.day = day, .due = domain::NoDue{}, .when = {}, .accessibilityWhen = {}});
        }
        metadata.scheduleFields = scheduleFields;
        // `annChosen` selects both members, which is why the chip later reads "Ann, Bo". The slash
        // and the accent in the first id are there for the escaping.
        metadata.assignees = {
            {.userID = domain::UserId{"u 1/é"},
             .name = "Ann",
             .avatar = {TaskListAvatarData::Emoji{"🦊", 1}},
             .selected = annChosen},
            {.userID = domain::UserId{"u2"},
             .name = "Bo",
             .avatar = {TaskListAvatarData::Emoji{"🐻", 2}},
             .selected = annChosen},
        };
        metadata.currentUserID = domain::UserId{"u2"};
        metadata.onSelectDue = [this](ComposerQuickDueDay day) {
            calls.push_back("due " + std::string(domain::toRawValue(day)));
        };
        metadata.onSelectSchedule =
            [this, tag = scheduleTag](const app_logic::TaskScheduleFormFields& fields) {
                calls.push_back("schedule " + tag + fields.time);
            };
        metadata.onClearDue = [this] { calls.push_back("clear due"); };
        metadata.onToggleAssignee = [this](const std::string& id) {
            calls.push_back("toggle " + id);
        };
        metadata.onClearAssignees = [this] { calls.push_back("clear assignees"); };
        // Left empty unless `invites` is set, so the other tests run without an invitation
        // callback.
        if (invites) {
            metadata.onInviteMembers = [this] {
                calls.push_back("invite");
                // Looked up when the callback runs, so a test may set `onInvite` after the inputs
                // were made.
                if (onInvite) {
                    onInvite();
                }
            };
        }
        return made;
    }
};

// The index of the due menu's entry named `identifier`, or -1.
int dueEntry(const TaskListComposerModel& model, const QString& identifier) {
    // The index found is what `chooseDueEntry` takes. A missing entry gives -1, which
    // `chooseDueEntry` ignores, so a mistyped identifier shows up as a missing call.
    const QVariantList menu = model.dueMenu();
    for (int index = 0; index < menu.size(); ++index) {
        if (menu[index].toMap().value(QStringLiteral("identifier")) == identifier) {
            return index;
        }
    }
    return -1;
}

TEST(TaskListComposerModelOptionsTest, TheChipsAndMenusFollowTheInputsAndTheLocale) {
    OptionsOwner owner;
    TaskListComposerModel model(owner.inputs());
    QSignalSpy options(&model, &TaskListComposerModel::optionsChanged);

    EXPECT_TRUE(model.listChipShown());
    EXPECT_EQ(model.listChipTitle(), QStringLiteral("Inbox"));
    // Ids are percent-encoded byte by byte in UTF-8: a space becomes %20, the slash %2F, and "é"
    // the two bytes %C3%A9.
    EXPECT_EQ(model.lists()[1].toMap().value(QStringLiteral("identifier")),
              QStringLiteral("app-shell-task-list-create-title-list-l%202"));
    EXPECT_EQ(model.assignees()[0].toMap().value(QStringLiteral("identifier")),
              QStringLiteral("app-shell-task-list-create-title-assignees-u%201%2F%C3%A9"));
    EXPECT_EQ(model.dueChipTitle(), QStringLiteral("Due"));
    EXPECT_EQ(model.assigneeChipTitle(), QStringLiteral("Assignees"));
    // With no member selected the chip has no avatar, and the variant is invalid rather than an
    // empty avatar.
    EXPECT_FALSE(model.assigneeChipAvatar().isValid());
    EXPECT_EQ(model.selectedNames(), QString());

    owner.annChosen = true;
    owner.suggestionApplied = true;
    model.setInputs(owner.inputs());
    // Two options changed in one `setInputs`, and they are reported with one signal.
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(model.dueChipTitle(), QStringLiteral("Tomorrow 9:00"));
    EXPECT_TRUE(model.hasDue());
    EXPECT_EQ(model.assigneeChipTitle(), QStringLiteral("Ann, Bo"));
    EXPECT_EQ(model.selectedNames(), QStringLiteral("Ann, Bo"));
    // Of several selected members, the chip shows the first one's avatar, here Ann's.
    EXPECT_EQ(model.assigneeChipAvatar().value<TaskListAvatarValue>().contentText(),
              QStringLiteral("🦊"));
    EXPECT_TRUE(model.clearsAssignees());
    // This comes to 172, taken while both members are selected and clearing is offered.
    EXPECT_EQ(model.assigneePopoverHeight(), 3 * 44 + 2 * 8 + 2 * 12);

    // These inputs are built anew with new callbacks. Function objects can't be compared, so
    // replacing them must not count as a change.
    model.setInputs(owner.inputs());
    EXPECT_EQ(options.count(), 1) << "nothing drawn changed";
    // A new locale changes the texts although the inputs are the same, so the options signal
    // again.
    model.setLocale(l10n::AppLocale::enXA);
    EXPECT_EQ(options.count(), 2);
    EXPECT_NE(model.texts().value(QStringLiteral("due")), QStringLiteral("Due"));
    EXPECT_FALSE(model.assigneesRightToLeft());
    model.setLocale(l10n::AppLocale::ar);
    EXPECT_TRUE(model.assigneesRightToLeft());
}

// A view makes every menu entry anew when its list signals: a key that changes the text alone
// leaves the option row as it is, and a change reaches only the menus whose entries differ.
TEST(TaskListComposerModelOptionsTest, OnlyTheMenusWhoseEntriesChangedSignal) {
    struct Case {
        const char* name;
        std::function<void(OptionsOwner&, TaskListComposerInputs&)> change;
        int options;
        int lists;
        int dueMenu;
        int assignees;
    };
    // The four numbers are the expected signals for options, lists, due menu and assignees, in
    // that order. Applying the suggestion alters the chip and the due menu, hence 1, 0, 1, 0;
    // choosing another list alters the chip and the list menu, hence 1, 1, 0, 0.
    const Case cases[] = {
        {"a key typed", [](OptionsOwner&, TaskListComposerInputs& made) { made.text = "Buy m"; }, 0,
         0, 0, 0},
        {"the suggestion applied",
         [](OptionsOwner& owner, TaskListComposerInputs& made) {
             owner.suggestionApplied = true;
             made = owner.inputs();
         },
         1, 0, 1, 0},
        {"the suggestion gone",
         [](OptionsOwner&, TaskListComposerInputs& made) { made.suggestions.clear(); }, 1, 0, 1, 0},
        {"a member chosen",
         [](OptionsOwner& owner, TaskListComposerInputs& made) {
             owner.annChosen = true;
             made = owner.inputs();
         },
         1, 0, 0, 1},
        {"another list chosen",
         [](OptionsOwner&, TaskListComposerInputs& made) {
             made.metadata.lists[0].selected = false;
             made.metadata.lists[1].selected = true;
         },
         1, 1, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OptionsOwner owner;
        TaskListComposerInputs made = owner.inputs();
        made.text = "Buy ";
        TaskListComposerModel model(made);
        // The spies are attached once the model holds its first inputs, so the counts cover the
        // one `setInputs` below.
        QSignalSpy options(&model, &TaskListComposerModel::optionsChanged);
        QSignalSpy lists(&model, &TaskListComposerModel::listsChanged);
        QSignalSpy dueMenu(&model, &TaskListComposerModel::dueMenuChanged);
        QSignalSpy assignees(&model, &TaskListComposerModel::assigneesChanged);
        QSignalSpy inputs(&model, &TaskListComposerModel::inputsChanged);

        each.change(owner, made);
        // Copied before `made` is moved from. Cases that rebuild `made` from the owner lose the
        // "Buy " set above, so the expected text has to be read after the change.
        const std::string text = made.text;
        model.setInputs(std::move(made));

        EXPECT_EQ(options.count(), each.options);
        EXPECT_EQ(lists.count(), each.lists);
        EXPECT_EQ(dueMenu.count(), each.dueMenu);
        EXPECT_EQ(assignees.count(), each.assignees);
        EXPECT_EQ(inputs.count(), 1) << "each change is drawn";
        EXPECT_EQ(model.text().toStdString(), text);
    }
}

TEST(TaskListComposerModelOptionsTest,
     EachDueEntryReachesItsCallbackAndChoosingADateOpensTheSheet) {
    OptionsOwner owner;
    TaskListComposerModel model(owner.inputs());
    std::vector<std::string> order;
    // Both signals write to one list, which shows their order; separate spies would give just
    // their counts.
    QObject::connect(&model, &TaskListComposerModel::keyboardSuspendedChanged,
                     [&] { order.push_back("suspended"); });
    QObject::connect(&model, &TaskListComposerModel::calendarPresentedChanged,
                     [&] { order.push_back("calendar"); });

    // The suggestion has an entry of its own in the due menu and reaches its `onTap`, while a
    // quick day goes through `onSelectDue`.
    model.chooseDueEntry(dueEntry(model, QStringLiteral("app-shell-task-list-quick-due")));
    model.chooseDueEntry(
        dueEntry(model, QStringLiteral("app-shell-task-list-create-title-due-nextMonday")));
    // An index outside the menu at either end makes no call, as the two logged calls show.
    model.chooseDueEntry(-1);
    model.chooseDueEntry(99);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"suggestion", "due nextMonday"}));

    model.chooseDueEntry(
        dueEntry(model, QStringLiteral("app-shell-task-list-create-title-due-choose-date")));
    // The keyboard is suspended before the sheet is presented, and dismissing the sheet lifts
    // both.
    EXPECT_EQ(order, (std::vector<std::string>{"suspended", "calendar"}));
    EXPECT_TRUE(model.calendarPresented());
    EXPECT_TRUE(model.keyboardSuspended());

    model.dismissCalendar();
    EXPECT_FALSE(model.calendarPresented());
    EXPECT_FALSE(model.keyboardSuspended());

    owner.suggestionApplied = true;
    model.setInputs(owner.inputs());
    // Once applied, the suggestion leaves the menu, and there is an entry that clears the due.
    EXPECT_EQ(dueEntry(model, QStringLiteral("app-shell-task-list-quick-due")), -1);
    model.chooseDueEntry(
        dueEntry(model, QStringLiteral("app-shell-task-list-create-title-due-clear")));
    model.selectList(QStringLiteral("l1"));
    EXPECT_EQ(owner.calls.back(), "list l1") << "the chosen list is told again";
    EXPECT_EQ(owner.calls[owner.calls.size() - 2], "clear due");
}

TEST(TaskListComposerModelOptionsTest, EveryPickerChoiceClosesThePopoverAfterTellingTheOwner) {
    OptionsOwner owner;
    owner.invites = true;
    TaskListComposerModel model(owner.inputs());
    // The focus state is reached through the model, so this reference must not be used beyond the
    // model's life.
    MacTaskListComposerFocusState& focus = *model.focusState();

    model.openAssigneePopover();
    ASSERT_TRUE(focus.assigneePopoverPresented());
    model.toggleAssignee(QStringLiteral("u2"));
    EXPECT_FALSE(focus.assigneePopoverPresented());
    model.openAssigneePopover();
    model.clearAssignees();
    EXPECT_FALSE(focus.assigneePopoverPresented());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"toggle u2", "clear assignees"}));

    // The invitation: the share picker is anchored at the composer, then the popover closes,
    // then the owner is asked.
    UIPresentationAnchor shareAnchor;
    QSignalSpy captured(&shareAnchor, &UIPresentationAnchor::captured);
    bool closedFirst = false;
    int capturesFirst = 0;
    // The state is recorded inside the callback, because after `inviteMembers` returns the popover
    // is closed whatever the order was.
    owner.onInvite = [&] {
        closedFirst = !focus.assigneePopoverPresented();
        capturesFirst = static_cast<int>(captured.count());
    };
    model.setInputs(owner.inputs());
    model.openAssigneePopover();
    model.inviteMembers(&shareAnchor);
    EXPECT_EQ(owner.calls.back(), "invite");
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(capturesFirst, 1);

    // The popover is opened again first, so that its closing is due to this call and not to the
    // one before.
    model.openAssigneePopover();
    model.inviteMembers(nullptr);
    EXPECT_FALSE(focus.assigneePopoverPresented());
    EXPECT_EQ(owner.calls.back(), "invite") << "without a share anchor the owner is still asked";
}

TEST(TaskListComposerModelOptionsTest, TheSheetsModelLivesWhileTheSheetIsUpWithASchedule) {
    OptionsOwner owner;
    TaskListComposerModel model(owner.inputs());
    QSignalSpy schedules(&model, &TaskListComposerModel::scheduleChanged);
    // Presenting the sheet isn't enough to make a schedule model: the inputs must also carry
    // schedule fields.
    model.setCalendarPresented(true);
    EXPECT_EQ(model.schedule(), nullptr) << "no schedule to edit";
    model.dismissCalendar();

    const app_logic::TaskScheduleFormFields committed{"2025-01-15", true, {}, "09:00", "UTC"};
    owner.scheduleFields = committed;
    model.setInputs(owner.inputs());
    // Set before the sheet is presented, with a fake clock and a fixed zone so that the result
    // doesn't depend on the machine.
    model.setScheduleEnvironment({.clock = std::make_shared<runtime::FakeClock>(),
                                  .deviceTimeZone = [] { return std::string("UTC"); }});
    model.setCalendarPresented(true);
    ASSERT_NE(model.schedule(), nullptr);
    // The draft now differs from the owner's fields, so being seeded again would show as a return
    // to the 15th.
    model.schedule()->selectDay({2025, 1, 20});

    // The owner's time and tag change while the sheet is up. The draft keeps the 20th and 09:00,
    // yet committing it goes to the newest callback, so the log reads "later " with the old time.
    owner.scheduleFields->time = "10:00";
    owner.scheduleTag = "later ";
    model.setInputs(owner.inputs());
    EXPECT_EQ(model.schedule()->fields().date, "2025-01-20") << "seeded once";
    model.schedule()->commitDraft(model.schedule()->draft());
    EXPECT_EQ(owner.calls.back(), "schedule later 09:00") << "the owner's callback of the moment";

    // A QPointer turns null when its object is destroyed. The model lets go of the schedule at
    // once, but the object may live on until the event loop runs, hence the wait below.
    const QPointer<TaskListComposerScheduleModel> shown = model.schedule();
    model.dismissCalendar();
    EXPECT_EQ(model.schedule(), nullptr);
    // One signal for the schedule's arrival and one for its departure. The first presentation,
    // which had no schedule, and the new inputs add none.
    EXPECT_EQ(schedules.count(), 2);
    EXPECT_TRUE(runtime::runUntil([&] { return shown.isNull(); }));
}

}  // namespace composer_model_options_test
}  // namespace quorla::ui
