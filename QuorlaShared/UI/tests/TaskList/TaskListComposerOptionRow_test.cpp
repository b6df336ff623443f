/*
 * Drives the composer's view in a test window: clicks and keys reach the chips, menus, assignee
 * popover and due sheet, and the owner's recorded `calls` show what came back. A `RowScene` holds
 * a `RowOwner`, which turns a plain `RowOffer` into the model's inputs. A change to the offer, or
 * a focus write from the view, makes the owner build a complete new set of inputs and hand it to
 * the model. Popups and focus changes may take several turns of the event loop, so the tests wait
 * with `runUntil` for the expected state before they go on.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListComposerModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskInputChipSettling.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace composer_option_row_test {

using app_logic::ComposerQuickDueDay;

const QString kInput = QStringLiteral("app-shell-task-list-create-title");
const QString kListChip = QStringLiteral("app-shell-task-list-create-title-list");
const QString kDueChip = QStringLiteral("app-shell-task-list-create-title-due");
const QString kAssigneeChip = QStringLiteral("app-shell-task-list-create-title-assignees");
const QString kPicker = QStringLiteral("app-shell-task-list-create-assignee-picker");
const QString kChooseDate = QStringLiteral("app-shell-task-list-create-title-due-choose-date");
const QString kSheetDone = QStringLiteral("app-shell-task-list-create-title-due-calendar-done");
// Built from `kSheetDone` and therefore placed below it: constants of one source are initialised
// in the order of their definitions.
const QString kSheetCancel = kSheetDone + QStringLiteral("-cancel");

// What the owner offers: members by id and name, the chosen ones, the lists and a due.
struct RowOffer {
    std::vector<std::pair<std::string, std::string>> members = {
        {"u1", "Ann"}, {"u2", "Bo"}, {"u3", "Cy"}};
    // Ids out of `members`. The order of `members`, not of this list, decides whose name and
    // avatar come first.
    std::vector<std::string> chosen;
    std::vector<TaskListChoice> lists = {{"l1", "Inbox", true}, {"l2", "Errands", false}};
    // While unset, the due chip falls back to an applied suggestion or to "Due".
    std::optional<std::string> dueLabel;
    std::vector<TaskListComposerSuggestion> suggestions;
    bool creating = false;
    bool invites = false;
    // None of the default members, so a scene counts the user as the only member only when a test
    // sets both the members and this id.
    std::string currentUser = "u9";
};

// The composer's owner, expanded and focused, on 2025-01-15 in UTC (no due yet); every callback
// is written to `calls`, and the focus flag is kept as a binding would.
class RowOwner {
public:
    // Inside this constructor `offer` names the parameter, already moved from. `inputs` is a
    // method of its own and so reads the member, which is filled by the time the body runs.
    explicit RowOwner(RowOffer offer) : offer(std::move(offer)) {
        model = std::make_unique<TaskListComposerModel>(inputs());
        // A fixed clock and time zone keep the sheet's days and times the same on any machine and
        // date.
        model->setScheduleEnvironment(
            {.clock = clock, .deviceTimeZone = [] { return std::string("UTC"); }});
    }

    // Builds the whole set from `offer` and `focused` at every call and keeps nothing between
    // calls. The callbacks capture `this`, so the owner must stay in place as long as the model
    // holds them.
    [[nodiscard]] TaskListComposerInputs inputs() {
        TaskListComposerInputs made;
        made.creating = offer.creating;
        made.suggestions = offer.suggestions;
        // Stores the flag first and then sends it back to the model, so the model reads the new
        // value. The write goes through `model` and therefore may only come once the constructor
        // has set it.
        made.isFocused = TaskListComposerFocusBinding{focused, [this](bool value) {
                                                          focused = value;
                                                          model->setInputs(inputs());
                                                      }};
        made.inputIdentifier = kInput.toStdString();
        made.actionIdentifier = "app-shell-task-list-create";
        TaskListComposerMetadata& metadata = made.metadata;
        metadata.isExpanded = true;
        metadata.lists = offer.lists;
        metadata.onSelectList = record("list ");
        metadata.dueLabel = offer.dueLabel;
        // Every quick choice speaks the same time; the tests tell the choices apart by their day.
        for (const ComposerQuickDueDay day : app_logic::kAllComposerQuickDueDays) {
            metadata.dueOptions.push_back(
                {.day = day, .due = domain::NoDue{}, .when = {}, .accessibilityWhen = "at 9:00"});
        }
        // The sheet starts from 15 January at 09:00. Picking the 16th and 14:00 therefore changes
        // the day and the time, and pressing done straight away changes nothing.
        metadata.scheduleFields =
            app_logic::TaskScheduleFormFields{"2025-01-15", false, {}, "09:00", "UTC"};
        // Gives the sheet its one button for an earlier used time, the one ending in
        // `time-history-14:00`.
        metadata.timeHistory = {"14:00"};
        metadata.today = app_logic::TaskScheduleDay{2025, 1, 15};
        std::int64_t palette = 0;
        for (const auto& [id, name] : offer.members) {
            // The first member's avatar is told from the others'.
            metadata.assignees.push_back(
                {.userID = domain::UserId{id},
                 .name = name,
                 .avatar = {TaskListAvatarData::Emoji{palette == 0 ? "🦊" : "🐻", palette}},
                 .selected = std::ranges::find(offer.chosen, id) != offer.chosen.end()});
            ++palette;
        }
        metadata.currentUserID = domain::UserId{offer.currentUser};
        metadata.onSelectDue = [this](ComposerQuickDueDay day) {
            calls.push_back("due " + std::string(domain::toRawValue(day)));
        };
        // Only the number of the day is noted, so 16 January 2025 reads "day 16".
        metadata.onSelectDay = [this](const app_logic::TaskScheduleDay& day) {
            calls.push_back("day " + std::to_string(day.day));
        };
        metadata.onSelectSchedule = [this](const app_logic::TaskScheduleFormFields& fields) {
            calls.push_back("schedule " + fields.date + " " + fields.time);
        };
        metadata.onClearDue = [this] { calls.push_back("clear due"); };
        metadata.onToggleAssignee = record("toggle ");
        metadata.onClearAssignees = [this] { calls.push_back("clear assignees"); };
        // Left unset otherwise, because the mere presence of the callback makes the popover offer
        // the invitation.
        if (offer.invites) {
            metadata.onInviteMembers = [this] { calls.push_back("invite"); };
        }
        return made;
    }
    // Changes the offer in place and sends everything again. Writing to `offer` alone would leave
    // the model with the old inputs.
    void update(const std::function<void(RowOffer&)>& change) {
        change(offer);
        model->setInputs(inputs());
    }

    RowOffer offer;
    // The owner wants the focus from the start. Whether the input has it is a separate question,
    // and the tests check the two apart.
    bool focused = true;
    std::vector<std::string> calls;
    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(1'736'935'200'000);  // 2025-01-15 10:00 UTC.
    std::unique_ptr<TaskListComposerModel> model;

private:
    // Gives a callback that notes its prefix and the id it receives: `record("list ")` called with
    // "l2" adds "list l2".
    std::function<void(const std::string&)> record(std::string prefix) {
        return [this, prefix = std::move(prefix)](const std::string& id) {
            calls.push_back(prefix + id);
        };
    }
};

// The composer at the foot of a window (420 wide unless given), so that its menus and popover
// open above it.
class RowScene {
public:
    explicit RowScene(RowOffer offer = {}, int height = 560, int width = 420)
        : owner(std::move(offer)) {
        // The composer keeps 16 from the left, right and lower edges, so in a window 420 wide it
        // is 388 wide.
        scope.show(QStringLiteral("TaskListComposerView { objectName: \"composer\"; x: 16\n"
                                  "  y: parent.height - height - 16\n"
                                  "  width: parent.width - 32; model: root.model }"),
                   {{QStringLiteral("model"), QVariant::fromValue(owner.model.get())}}, width,
                   height);
        // The sheet's size, as the window sets it in the application.
        scope.envOf(QStringLiteral("composer"))->setMacPresentationBounds(QSizeF(width, height));
        // One frame lays the row out, so a test can ask for positions at once.
        scope.window().renderFrame();
    }

    // Renders first, so what is found and its geometry reflect the latest inputs.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // No chip is still taking on a new title (a look's texts arrive animated).
    void settle() const {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with its next line.
        ASSERT_TRUE(runtime::runUntil([&] {
            scope.window().renderFrame();
            return !testing::taskInputChipsSettling(scope.window().window().contentItem());
        }));
    }
    // Counts the shown items with this identifier: 1 means present, 0 means absent or closed.
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // Waits until exactly one such item is shown, so a click may directly follow the one that
    // opens its menu or sheet.
    void click(const QString& identifier) const {
        ASSERT_TRUE(runtime::runUntil([&] { return shown(identifier) == 1; }))
            << identifier.toStdString();
        testing::clickIdentified(scope.window(), identifier);
    }
    // The owner's flag is true from the beginning, so it can't tell when the input really has the
    // keyboard. The wait is for the item's own active focus.
    void focusInput() const {
        click(kInput);
        ASSERT_TRUE(runtime::runUntil([&] { return item(kInput)->hasActiveFocus(); }));
    }
    [[nodiscard]] bool inputFocused() const { return item(kInput)->hasActiveFocus(); }
    // Reads what assistive technology would get. A control without an accessible interface gives
    // an empty text, which fails the comparison instead of crashing the test.
    [[nodiscard]] QString spoken(const QString& identifier, QAccessible::Text text) const {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item(identifier));
        return control != nullptr ? control->text(text) : QString();
    }
    // The item has to be shown: its size is read without a check. Scene coordinates make items
    // comparable whatever their parents are, including those in popups.
    [[nodiscard]] QRectF sceneRect(const QString& identifier) const {
        const QQuickItem* found = item(identifier);
        return found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
    }

    // Declared before `scope` because the window is given the model when it is built, and because
    // members are destroyed in reverse order: the window goes first, while the model its view uses
    // is still alive.
    RowOwner owner;
    testing::DisplayScopeWindow scope;
};

TEST(TaskListComposerOptionRowTest, TheRowStartsWithTheListWhenOneIsSelectedElseWithTheDue) {
    RowScene listed;
    EXPECT_EQ(listed.shown(kListChip), 1);
    EXPECT_LT(listed.sceneRect(kListChip).x(), listed.sceneRect(kDueChip).x());
    EXPECT_LT(listed.sceneRect(kDueChip).x(), listed.sceneRect(kAssigneeChip).x());
    for (const QString& chip : {kListChip, kDueChip, kAssigneeChip}) {
        // The smallest height a chip may have as a target to click or touch.
        EXPECT_GE(listed.item(chip)->height(), 44) << chip.toStdString();
    }
    EXPECT_EQ(listed.spoken(kListChip, QAccessible::Name), QStringLiteral("List"));
    EXPECT_EQ(listed.spoken(kListChip, QAccessible::Description), QStringLiteral("Inbox"));
    listed.scope.snapshotEachLook(QStringLiteral("composer-options-expanded"),
                                  [&](const auto&) { listed.settle(); });

    RowOffer unlisted;
    // There is a list, but it is not the selected one, so the row has no list chip.
    unlisted.lists = {{"l1", "Inbox", false}};
    RowScene scene(unlisted);
    EXPECT_EQ(scene.shown(kListChip), 0);
    // The composer stands 16 from the window's edge and its row begins another 16 inside it. No
    // gap may remain where the list chip would be.
    EXPECT_EQ(scene.sceneRect(kDueChip).x(), 16 + 16) << "the row's first chip";
}

// In a window as wide as the application's first one, the list chip's title shows whole while the
// row has room for it beside the other chips; a name too long for the row is cut, and in a narrow
// window too, never below the composer's list title width.
TEST(TaskListComposerOptionRowTest, TheListTitleIsCutOnlyWhereTheRowHasNoRoomForIt) {
    // Looks the title up again at each call, within the list chip only, since every chip has an
    // item of this name.
    const auto title = [](const RowScene& scene) {
        return testing::shownIdentified(scene.item(kListChip),
                                        QStringLiteral("task-input-chip-title"));
    };
    RowOffer started;
    started.lists = {{"l1", "Getting started", true}};
    // 960 wide instead of the usual 420; the same offer is shown at 420 further down, where the
    // title is cut.
    RowScene scene(started, 560, 960);
    scene.settle();
    ASSERT_NE(title(scene), nullptr);
    EXPECT_FALSE(title(scene)->property("truncated").toBool());
    scene.scope.snapshotEachLook(QStringLiteral("composer-options-long-list"),
                                 [&](const auto&) { scene.settle(); });

    RowOffer longer;
    longer.lists = {{"l1",
                     "Everything we still need to buy, borrow or bake for the garden party at the "
                     "lake on Saturday",
                     true}};
    RowScene crowded(longer, 560, 960);
    crowded.settle();
    ASSERT_NE(title(crowded), nullptr);
    EXPECT_TRUE(title(crowded)->property("truncated").toBool());
    // Cut, but still wider than the minimum: the title takes what room the row has left and does
    // not fall straight back to 92.
    EXPECT_GT(title(crowded)->width(), 92);
    crowded.scope.snapshotEachLook(QStringLiteral("composer-options-longer-list"),
                                   [&](const auto&) { crowded.settle(); });

    RowScene narrow(started);
    narrow.settle();
    ASSERT_NE(title(narrow), nullptr);
    EXPECT_TRUE(title(narrow)->property("truncated").toBool());
    // At 420 the room left over is less than the minimum, so the width is exactly the minimum.
    EXPECT_EQ(title(narrow)->width(), 92);
}

TEST(TaskListComposerOptionRowTest, WithoutADueTheMenuOffersTheQuickChoicesAndChoosingADate) {
    RowScene scene;
    EXPECT_EQ(scene.spoken(kDueChip, QAccessible::Name), QStringLiteral("Due"));
    EXPECT_EQ(scene.item(kDueChip)
                  ->findChild<QQuickItem*>(QStringLiteral("task-input-chip-title"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Due"));
    EXPECT_FALSE(scene.owner.model->hasDue());

    scene.click(kDueChip);

    const QString entries[] = {
        QStringLiteral("app-shell-task-list-create-title-due-today"),
        QStringLiteral("app-shell-task-list-create-title-due-tomorrow"),
        QStringLiteral("app-shell-task-list-create-title-due-nextMonday"),
        kChooseDate,
    };
    // Starts below any position inside the window, so the first entry passes; after that each
    // entry has to lie lower than the one before.
    qreal above = -1;
    for (const QString& entry : entries) {
        ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(entry) == 1; }))
            << entry.toStdString();
        EXPECT_GT(scene.sceneRect(entry).y(), above) << "in order";
        above = scene.sceneRect(entry).y();
    }
    EXPECT_EQ(scene.item(entries[2])->property("text").toString(),
              QStringLiteral("Next week (Monday)"));
    // Neither a suggestion nor a due exists yet, so there is nothing to apply and nothing to
    // clear.
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-quick-due")), 0);
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-create-title-due-clear")), 0);
    EXPECT_LE(scene.sceneRect(kChooseDate).bottom(), scene.sceneRect(kDueChip).y())
        << "the menu opens above the chip";
    scene.scope.snapshotEachLook(QStringLiteral("composer-options-due-menu"), [&](const auto&) {
        // A change of look can close the menu, and each picture needs it open. It is clicked only
        // when closed, so an open menu is left alone.
        if (scene.shown(kChooseDate) == 0) {
            scene.click(kDueChip);
        }
        ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kChooseDate) == 1; }));
        scene.settle();
    });
    scene.settle();

    scene.click(entries[1]);
    // The callback is awaited, not expected right after the click.
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.owner.calls.empty(); }));
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"due tomorrow"}));
}

TEST(TaskListComposerOptionRowTest, ASuggestionLeadsTheMenuUntilAppliedAndTheOwnersLabelWins) {
    RowOffer offer;
    offer.suggestions = {{.id = "s",
                          .label = "Tomorrow 9:00",
                          .accessibilityLabel = "Tomorrow at 9:00",
                          .selected = false,
                          .onTap = {}}};
    RowScene scene(offer);
    const QString suggestion = QStringLiteral("app-shell-task-list-quick-due");
    const QString clear = QStringLiteral("app-shell-task-list-create-title-due-clear");
    scene.click(kDueChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(suggestion) == 1; }));
    EXPECT_LT(scene.sceneRect(suggestion).y(),
              scene.sceneRect(QStringLiteral("app-shell-task-list-create-title-due-today")).y());
    EXPECT_EQ(scene.spoken(suggestion, QAccessible::Name), QStringLiteral("Tomorrow at 9:00"));
    // The first menu has to be gone before the offer changes, so that the next click opens one
    // made from the new state.
    scene.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(suggestion) == 0; }));

    // Stands in for the owner's answer to a click on the suggestion: applied, it moves from the
    // menu to the chip's title.
    scene.owner.update([](RowOffer& changed) { changed.suggestions.front().selected = true; });
    const auto chipTitle = [&] {
        return scene.item(kDueChip)
            ->findChild<QQuickItem*>(QStringLiteral("task-input-chip-title"))
            ->property("text")
            .toString();
    };
    EXPECT_EQ(chipTitle(), QStringLiteral("Tomorrow 9:00"));
    scene.click(kDueChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(clear) == 1; }));
    EXPECT_EQ(scene.shown(suggestion), 0);
    scene.click(clear);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.owner.calls.empty(); }));
    // This owner only notes the call and leaves the suggestion applied. The title would therefore
    // still be "Tomorrow 9:00" below, and the label has something to win against.
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"clear due"}));

    scene.owner.update([](RowOffer& changed) { changed.dueLabel = "Fri 1/17 9:00"; });
    EXPECT_EQ(chipTitle(), QStringLiteral("Fri 1/17 9:00"));
}

TEST(TaskListComposerOptionRowTest, ATypedDuePhraseShowsAChipThatAppliesItAndTakesItBack) {
    const QString chip = QStringLiteral("app-shell-task-list-quick-due-chip");
    RowScene scene;
    EXPECT_EQ(scene.shown(chip), 0) << "no phrase, no chip";

    // The callback refers to `scene` and is stored inside that same scene, so it never outlives
    // what it refers to.
    scene.owner.update([&scene](RowOffer& changed) {
        changed.suggestions = {
            {.id = "s",
             .label = "1/16/2025, 5:00 PM",
             .accessibilityLabel = "January 16 at 5:00 PM. Due date suggestion. Tap to apply.",
             .selected = false,
             .onTap = [&scene] { scene.owner.calls.push_back("suggestion"); }}};
    });
    // No wait is needed: `shown` renders a frame, and the new inputs have reached the model by
    // then.
    ASSERT_EQ(scene.shown(chip), 1);
    EXPECT_LT(scene.sceneRect(chip).x(), scene.sceneRect(kDueChip).x());
    EXPECT_GE(scene.item(chip)->height(), 44);
    EXPECT_EQ(scene.item(chip)
                  ->findChild<QQuickItem*>(QStringLiteral("task-input-chip-title"))
                  ->property("text")
                  .toString(),
              QStringLiteral("1/16/2025, 5:00 PM"));
    EXPECT_EQ(scene.spoken(chip, QAccessible::Name),
              QStringLiteral("January 16 at 5:00 PM. Due date suggestion. Tap to apply."));
    scene.scope.snapshotEachLook(QStringLiteral("composer-options-due-suggestion"),
                                 [&](const auto&) { scene.settle(); });

    // The input is focused first, otherwise the check after the click could not show that the chip
    // leaves the focus where it was.
    scene.focusInput();
    scene.click(chip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.owner.calls.size() == 1; }));
    EXPECT_TRUE(scene.inputFocused()) << "typing goes on in the input";

    // Applied: the chip stays, selected, and a second click takes the phrase back.
    scene.owner.update([](RowOffer& changed) { changed.suggestions.front().selected = true; });
    ASSERT_EQ(scene.shown(chip), 1);
    EXPECT_TRUE(scene.item(chip)->property("chipSelected").toBool());
    scene.click(chip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.owner.calls.size() == 2; }));
    // The same callback serves both directions. The view does not say whether it applies or takes
    // back; the owner knows that from the state it holds itself.
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"suggestion", "suggestion"}));
}

TEST(TaskListComposerOptionRowTest, TheListMenuMarksTheChosenListAndAnyEntryTellsTheOwner) {
    RowScene scene;
    scene.focusInput();
    const QString inbox = QStringLiteral("app-shell-task-list-create-title-list-l1");
    const QString errands = QStringLiteral("app-shell-task-list-create-title-list-l2");

    scene.click(kListChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(errands) == 1; }));
    // The selected states are read while the menu is open, before the click below closes it.
    QAccessibleInterface* chosen = QAccessible::queryAccessibleInterface(scene.item(inbox));
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(scene.item(errands));
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(chosen->state().selected);
    EXPECT_FALSE(other->state().selected);
    EXPECT_TRUE(scene.owner.focused) << "the menu holds the input's focus, not the owner's flag";

    scene.click(errands);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.owner.calls.empty(); }));
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"list l2"}));
    // The focus comes back by itself once the menu has closed, without another click into the
    // input.
    EXPECT_TRUE(runtime::runUntil([&] { return scene.inputFocused(); }))
        << "the input has the keyboard again";
    EXPECT_TRUE(scene.owner.focused);
}

TEST(TaskListComposerOptionRowTest, TheAssigneeChipNamesTheChosenMembersWithTheFirstsAvatar) {
    RowOffer offer;
    // Both are chosen, and u1 stands first among the members, so the avatar has to be the fox; the
    // other members have the bear.
    offer.chosen = {"u1", "u2"};
    RowScene scene(offer);
    EXPECT_EQ(scene.spoken(kAssigneeChip, QAccessible::Name), QStringLiteral("Assignees"));
    EXPECT_EQ(scene.spoken(kAssigneeChip, QAccessible::Description), QStringLiteral("Ann, Bo"));
    const QString identifier = QStringLiteral("app-shell-task-list-create-title-assignees-avatar");
    ASSERT_EQ(scene.shown(identifier), 1);
    QQuickItem* avatar = scene.item(identifier);
    // The avatar has to lie wholly within the chip.
    EXPECT_TRUE(scene.sceneRect(kAssigneeChip).contains(scene.sceneRect(identifier)));
    EXPECT_EQ(avatar->property("avatar").value<TaskListAvatarValue>().contentText(),
              QStringLiteral("🦊"))
        << "Ann's";
}

TEST(TaskListComposerOptionRowTest, ThePopoverOpensAboveTheComposerAndEveryChoiceClosesIt) {
    RowScene scene;
    scene.focusInput();
    scene.click(kAssigneeChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 1; }));
    const QRectF picker = scene.sceneRect(kPicker);
    EXPECT_EQ(picker.width(), 320);
    // 3 * 44 + 2 * 8 + 2 * 12 = 172. Nobody is chosen and no invitation is offered, so neither
    // clearing nor inviting adds to it.
    EXPECT_EQ(picker.height(), 172) << "three members, nothing else";
    EXPECT_LE(picker.bottom(), scene.sceneRect(QStringLiteral("composer")).y());
    // The input loses the keyboard while the owner's flag stays true, because the model drops
    // focus writes as long as the popover is shown. That flag is what brings the focus back after
    // the choice.
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.inputFocused(); }));
    EXPECT_TRUE(scene.owner.focused);
    scene.scope.snapshotEachLook(QStringLiteral("composer-options-popover"), [&](const auto&) {
        // As with the due menu, a change of look may have closed the popover, so it is opened
        // again before the picture.
        if (scene.shown(kPicker) == 0) {
            scene.click(kAssigneeChip);
        }
        ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 1; }));
        scene.settle();
    });
    scene.settle();

    scene.click(QStringLiteral("app-shell-task-list-create-title-assignees-u2"));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 0; }));
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"toggle u2"}));
    EXPECT_TRUE(runtime::runUntil([&] { return scene.inputFocused(); }));

    scene.click(kAssigneeChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 1; }));
    scene.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 0; }));
    // Checked apart from the popup's disappearance: a flag left at true would keep the focus from
    // the input and the options shown after the popover is gone.
    EXPECT_FALSE(scene.owner.model->focusState()->assigneePopoverPresented());

    scene.click(kAssigneeChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 1; }));
    // A point near the window's top left corner, outside the picker, so the press counts as one
    // beside the popover.
    QTest::mouseClick(&scene.scope.window().window(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 0; }));
    EXPECT_FALSE(scene.owner.model->focusState()->assigneePopoverPresented());
    // The one call is still "toggle u2" from the first opening.
    EXPECT_EQ(scene.owner.calls.size(), 1U) << "closing chose nothing";
}

TEST(TaskListComposerOptionRowTest, TheUserAloneIsOfferedTheInvitationAndClearingOnceChosen) {
    RowOffer offer;
    // One member who is also the current user, together with the callback: the combination in
    // which inviting is offered.
    offer.members = {{"me", "You"}};
    offer.currentUser = "me";
    offer.invites = true;
    RowScene scene(offer);
    UIPresentationAnchor shareAnchor;
    scene.scope.envOf(QStringLiteral("composer"))->setActivityShareAnchor(&shareAnchor);
    const QString invite =
        QStringLiteral("app-shell-task-list-create-title-assignees-invite-members");
    const QString clear = QStringLiteral("app-shell-task-list-create-title-assignees-clear");

    scene.click(kAssigneeChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(invite) == 1; }));
    // Nobody is chosen yet, so there is nothing to clear.
    EXPECT_EQ(scene.shown(clear), 0);
    EXPECT_EQ(scene.item(invite)->property("text").toString(),
              QStringLiteral("Invite to this workspace"));
    scene.click(invite);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 0; }));
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"invite"}));
    EXPECT_EQ(shareAnchor.windowRect(), scene.sceneRect(QStringLiteral("composer")))
        << "the share picker opens at the composer";

    // Being chosen adds the clearing entry; the invitation stays, since the user is still the only
    // member.
    scene.owner.update([](RowOffer& changed) { changed.chosen = {"me"}; });
    scene.click(kAssigneeChip);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(clear) == 1; }));
    // Three entries again, but of three kinds: the member, inviting and clearing.
    EXPECT_EQ(scene.sceneRect(kPicker).height(), 3 * 44 + 2 * 8 + 2 * 12);
    scene.scope.snapshotEachLook(
        QStringLiteral("composer-options-popover-chosen"), [&](const auto&) {
            if (scene.shown(kPicker) == 0) {
                scene.click(kAssigneeChip);
            }
            ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(clear) == 1; }));
            scene.settle();
        });
    scene.settle();
    // Whatever the last look left behind, the picker has to be open here, since `click` waits for
    // the clearing entry and fails without it.
    if (scene.shown(kPicker) == 0) {
        scene.click(kAssigneeChip);
    }
    scene.click(clear);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kPicker) == 0; }));
    // "invite" from the earlier click is still in the list, so only the last call is compared.
    EXPECT_EQ(scene.owner.calls.back(), "clear assignees");
}

// Whether the picker entry `identifier` shows its name before (left of) its symbol.
bool composerRowNameLeadsSymbol(const RowScene& scene, const QString& identifier) {
    // The entry has to be shown already, since its children are read without a check; each caller
    // clicks the assignee chip first.
    QQuickItem* entry = scene.item(identifier);
    QQuickItem* symbol = nullptr;
    QQuickItem* name = nullptr;
    // Goes through children at every depth. The symbol is known by its class and the name by
    // repeating the entry's own text; should several match, the last one is used.
    for (QQuickItem* child : entry->findChildren<QQuickItem*>()) {
        if (child->inherits("QQuickImage")) {
            symbol = child;
        } else if (child->property("text").toString() == entry->property("text").toString()) {
            name = child;
        }
    }
    // EXPECT instead of ASSERT, because ASSERT returns without a value and this function has to
    // return a bool.
    EXPECT_NE(symbol, nullptr);
    EXPECT_NE(name, nullptr);
    // Also false when a part is missing. A caller that expects false would pass on that alone, so
    // the two checks above report the missing part.
    return symbol != nullptr && name != nullptr &&
           name->mapToScene({0, 0}).x() < symbol->mapToScene({0, 0}).x();
}

TEST(TaskListComposerOptionRowTest, InArabicThePopoversRowsRunRightToLeftWhateverTheWindowDoes) {
    const QString ann = QStringLiteral("app-shell-task-list-create-title-assignees-u1");
    {
        RowScene scene;
        scene.click(kAssigneeChip);
        // The base case: from left to right the symbol comes before the name.
        EXPECT_FALSE(composerRowNameLeadsSymbol(scene, ann));
    }
    {
        SCOPED_TRACE("an Arabic window");
        RowScene scene;
        // The third look is an Arabic one, so the window's direction and its texts change
        // together.
        scene.scope.setLook(testing::kSnapshotLooks[2]);
        scene.click(kAssigneeChip);
        EXPECT_TRUE(composerRowNameLeadsSymbol(scene, ann));
    }
    {
        SCOPED_TRACE("Arabic texts in a window that runs left to right");
        RowScene scene;
        // Changes the language of the composer's environment only. The chip stays unmirrored like
        // its window, yet the popover's rows follow the language and run from right to left.
        scene.scope.envOf(QStringLiteral("composer"))->setAppLocale(l10n::AppLocale::ar);
        scene.click(kAssigneeChip);
        EXPECT_FALSE(scene.item(kAssigneeChip)->property("mirrored").toBool());
        EXPECT_TRUE(composerRowNameLeadsSymbol(scene, ann));
    }
}

TEST(TaskListComposerOptionRowTest, TheDueSheetCommitsOnlyAChangeAndGivesTheInputItsFocusBack) {
    // Taller than the usual 560, to give the calendar sheet room.
    RowScene scene({}, 820);
    scene.focusInput();
    // Goes the user's way: chip, menu entry, sheet. Each click waits for its target, and the last
    // wait makes sure the sheet can be used.
    const auto openSheet = [&] {
        scene.click(kDueChip);
        scene.click(kChooseDate);
        ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kSheetDone) == 1; }));
    };

    openSheet();
    EXPECT_EQ(scene.item(QStringLiteral("app-shell-task-detail-editor-title"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Due"));
    // The sheet holds the focus by suspending the keyboard, as the popover does with its own flag.
    // The owner's flag is untouched and decides where the focus goes afterwards.
    EXPECT_TRUE(scene.owner.model->keyboardSuspended());
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.inputFocused(); }));
    EXPECT_TRUE(scene.owner.focused);
    scene.click(kSheetDone);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kSheetDone) == 0; }));
    EXPECT_TRUE(scene.owner.calls.empty()) << "done without a change";
    EXPECT_TRUE(runtime::runUntil([&] { return scene.inputFocused(); }));

    openSheet();
    // The two picks change only the sheet's copy of the schedule. Closing without done drops them,
    // so no call may be noted and the next opening starts from 09:00 again.
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-calendar-day-2025-1-16"));
    scene.click(QStringLiteral("app-shell-task-list-create-title-due-time-history-14:00"));
    scene.click(kSheetCancel);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kSheetDone) == 0; }));
    EXPECT_TRUE(scene.owner.calls.empty()) << "closed without done";
    EXPECT_FALSE(scene.owner.model->keyboardSuspended());
    EXPECT_TRUE(runtime::runUntil([&] { return scene.inputFocused(); }));

    // A new look closes the window's popups, and with the sheet its copy: each look picks again.
    const auto pickTheSixteenthAtTwo = [&] {
        // Opening is needed only when the look has closed the sheet; with it open, the chip is not
        // clicked again.
        if (scene.shown(kSheetDone) == 0) {
            openSheet();
        }
        // The copy starts at 09:00, so 14:00 means that both picks are already made. The time is
        // picked last and thus stands for both.
        if (scene.owner.model->schedule()->fields().time != "14:00") {
            scene.click(
                QStringLiteral("app-shell-task-list-create-title-due-calendar-day-2025-1-16"));
            scene.click(QStringLiteral("app-shell-task-list-create-title-due-time-history-14:00"));
        }
    };
    pickTheSixteenthAtTwo();
    scene.scope.snapshotEachLook(QStringLiteral("composer-options-due-sheet"), [&](const auto&) {
        pickTheSixteenthAtTwo();
        scene.settle();
    });
    scene.settle();
    // The pictures may end with the sheet closed or freshly opened, so the picks are made sure of
    // once more before done.
    pickTheSixteenthAtTwo();
    scene.click(kSheetDone);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(kSheetDone) == 0; }));
    // Done reports the day first and then the full schedule, which already carries the new date.
    // The owner has to expect both calls, in this order, from a single press.
    EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{"day 16", "schedule 2025-01-16 14:00"}));
    EXPECT_TRUE(runtime::runUntil([&] { return scene.inputFocused(); }));
}

TEST(TaskListComposerOptionRowTest, WhileCreatingTheRowIsDimmedAndNoChipReacts) {
    RowOffer offer;
    offer.creating = true;
    RowScene scene(offer);
    // The options row itself, the parent on which dimming and disabling are checked; an item
    // inside a disabled parent takes no clicks.
    QQuickItem* row = scene.item(QStringLiteral("app-shell-task-list-create-options"));
    ASSERT_NE(row, nullptr);

    EXPECT_DOUBLE_EQ(row->opacity(), 0.52);
    EXPECT_FALSE(row->isEnabled());
    // The clicks are sent to the chips' places without waiting for an effect, since none is
    // expected.
    testing::clickIdentified(scene.scope.window(), kAssigneeChip);
    testing::clickIdentified(scene.scope.window(), kDueChip);
    // There is no state to wait for when nothing should happen. Running the loop until it is idle
    // gives a popup the chance to appear, so the zeros below are not merely read too early.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.shown(kPicker), 0);
    EXPECT_EQ(scene.shown(kChooseDate), 0);
    // The model must not have noted an opening either, or it would hold the focus for a popover
    // that nobody sees.
    EXPECT_FALSE(scene.owner.model->focusState()->assigneePopoverPresented());
}

}  // namespace composer_option_row_test
}  // namespace quorla::ui
