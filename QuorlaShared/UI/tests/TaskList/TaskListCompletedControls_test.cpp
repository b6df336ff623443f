/*
 * Checks two controls for completed tasks: the button that unfolds earlier ones, and the alert
 * that asks before all of them are reopened. The button is shown from short QML snippets without a
 * screen model, and it reports a click while its caller keeps the state. The alert is shown
 * through the whole screen by a scene that hands the model new inputs on each request. It follows
 * those inputs, so an answer raises a counter but does not by itself settle the question.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include <memory>
#include <string>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Components/OverlayPopups.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// The tests find items by these names. The button and its label have one each, so the label can be
// measured apart from the button around it.
const QString kOlder = QStringLiteral("app-shell-task-list-tasks-list-previous-completed");
const QString kOlderLabel =
    QStringLiteral("app-shell-task-list-tasks-list-previous-completed-label");
const QString kTitle = QStringLiteral("app-shell-task-list-tasks-completed-reopen-all-title");
const QString kCompletedControlsMessage =
    QStringLiteral("app-shell-task-list-tasks-completed-reopen-all-message");
const QString kCancel = QStringLiteral("app-shell-task-list-tasks-completed-reopen-all-cancel");
const QString kConfirm = QStringLiteral("app-shell-task-list-tasks-completed-reopen-all-confirm");

// An item without an accessible interface yields an empty text, so the comparison fails with a
// readable message instead of reaching through a null pointer.
QString accessible(QQuickItem* item, QAccessible::Text text) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->text(text) : QString();
}

TEST(TaskListPreviousCompletedButtonTest, ReadsItsTextsCountAndStateAndTogglesOnAClick) {
    // The name carries the count and its singular or plural, and the value, "Collapsed" or
    // "Expanded", is read from the accessible description.
    struct Case {
        int count;
        bool expanded;
        const char* name;
        const char* chevron;
        const char* value;
    };
    const Case cases[] = {
        {1, false, "Earlier completed tasks, 1 task", "chevron.down", "Collapsed"},
        {3, false, "Earlier completed tasks, 3 tasks", "chevron.down", "Collapsed"},
        {3, true, "Earlier completed tasks, 3 tasks", "chevron.up", "Expanded"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case opens its own window, so the toggle counter starts at 0 and one click must
        // leave exactly 1.
        testing::DisplayScopeWindow scope;
        scope.show(QStringLiteral("TaskListPreviousCompletedButton { x: 8; y: 8; count: %1;"
                                  " expanded: %2\n  onToggle: root.toggles += 1 }")
                       .arg(each.count)
                       .arg(each.expanded ? "true" : "false"),
                   {{QStringLiteral("toggles"), 0}}, 360, 60);
        QQuickItem* button = scope.item(kOlder);
        ASSERT_NE(button, nullptr);

        EXPECT_EQ(accessible(button, QAccessible::Name), QString::fromLatin1(each.name));
        EXPECT_EQ(accessible(button, QAccessible::Description), QString::fromLatin1(each.value));
        // The chevron is found by its symbol's name, so a button showing the wrong direction gives
        // a count of 0.
        EXPECT_EQ(testing::shownCount(scope.window(), QString::fromLatin1(each.chevron)), 1);
        // 44 is the least height for a comfortable touch target, and a taller button passes too.
        EXPECT_GE(button->height(), 44);
        testing::clickIdentified(scope.window(), kOlder);
        EXPECT_EQ(scope.window().root()->property("toggles").toInt(), 1);
        // The button only reports the click. Its `expanded` keeps the value it was given until the
        // caller sets another.
        EXPECT_EQ(button->property("expanded").toBool(), each.expanded) << "the caller's to change";
    }
}

// The label's natural width is measured as the label itself lays it out, so a script whose
// shaped width exceeds its plain advance (Devanagari) keeps one line when the room is there, and
// still wraps in a narrow page.
TEST(TaskListPreviousCompletedButtonTest, TheLabelTakesOneLineWhereItFitsInEveryLocale) {
    testing::DisplayScopeWindow scope;
    // The second button gets a name of its own, so looking for the usual name finds the wide one
    // and the two are not confused.
    scope.show(QStringLiteral("Column { x: 8; y: 8; spacing: 8\n"
                              "  TaskListPreviousCompletedButton { count: 3; expanded: false }\n"
                              "  TaskListPreviousCompletedButton { objectName: 'narrow'; count: 3;"
                              " expanded: false; offeredWidth: 120 } }"),
               {}, 600, 200);
    for (const l10n::AppLocale locale : l10n::supportedLocales) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        scope.setLook({"look", locale, design_tokens::ThemeColorScheme::light});
        // The new locale changes the label's text and font shaping, so a frame has to be laid out
        // before its lines are counted.
        scope.window().renderFrame();
        QQuickItem* wide = scope.item(kOlder);
        QQuickItem* narrow = scope.item(QStringLiteral("narrow"));
        ASSERT_NE(wide, nullptr);
        ASSERT_NE(narrow, nullptr);
        // Both labels share one name, so each is looked up inside its own button.
        auto* label = wide->findChild<QQuickItem*>(kOlderLabel);
        auto* narrowLabel = narrow->findChild<QQuickItem*>(kOlderLabel);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(narrowLabel, nullptr);
        EXPECT_EQ(label->property("lineCount").toInt(), 1);
        EXPECT_GT(narrowLabel->property("lineCount").toInt(), 1) << "120 holds no label";
    }
}

TEST(TaskListPreviousCompletedButtonTest, EachLook) {
    testing::DisplayScopeWindow scope;
    // Together these cover both states, a singular, a count of two digits and a width narrow
    // enough to press on the label.
    scope.show(QStringLiteral("Column { x: 8; y: 8; spacing: 8\n"
                              "  TaskListPreviousCompletedButton { count: 3; expanded: false }\n"
                              "  TaskListPreviousCompletedButton { count: 1; expanded: true }\n"
                              "  TaskListPreviousCompletedButton { count: 12; expanded: false;"
                              " offeredWidth: 160 } }"),
               {}, 360, 200);
    scope.snapshotEachLook(QStringLiteral("older"));
}

// The screen with a reopen-all action whose count the test sets, counting the answers.
class ReopenAllScene {
public:
    // The members' initial values are set before this body runs, so the first inputs have an
    // action but no count, and no alert is asked for.
    ReopenAllScene() {
        model =
            std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
        scope.show(QStringLiteral("TaskListScreenView { anchors.fill: parent; model: root.model }"),
                   {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 480, 360);
    }

    // The inputs are built afresh from the fields each time. The callbacks capture this scene,
    // which therefore must stay where it is while the model lives.
    [[nodiscard]] TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        // Without an action the count has nowhere to go, so it is left out of the inputs even when
        // one is set.
        if (hasAction) {
            made.reopenAll.emplace();
            made.reopenAll->confirmationCount = count;
            made.reopenAll->onCancel = [this] { ++cancels; };
            made.reopenAll->onConfirm = [this] { ++confirms; };
        }
        return made;
    }
    // Plays the host: it stores what is asked and replaces the model's inputs as a whole. No count
    // means no question, and `action` set to false takes the action away as well.
    void ask(std::optional<std::int64_t> asked, bool action = true) {
        count = asked;
        hasAction = action;
        model->setInputs(inputs());
    }
    // The title stands for the whole alert, and it must be found exactly once.
    [[nodiscard]] bool shown() const { return testing::shownCount(scope.window(), kTitle) == 1; }

    bool hasAction = true;
    std::optional<std::int64_t> count;
    int cancels = 0;
    int confirms = 0;
    // The window is declared after the model and so is destroyed first, while the model its QML
    // refers to still exists.
    std::unique_ptr<TaskListScreenModel> model;
    testing::DisplayScopeWindow scope;
};

TEST(TaskListReopenAllConfirmationTest, ShowsWhileTheHostAsksAndPassesOnOneAnswer) {
    ReopenAllScene scene;
    EXPECT_FALSE(scene.shown()) << "an action without a count";

    scene.ask(1);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(); }));
    EXPECT_EQ(scene.scope.item(kTitle)->property("text").toString(),
              QStringLiteral("Mark 1 completed task as incomplete?"));
    EXPECT_EQ(scene.scope.item(kCompletedControlsMessage)->property("text").toString(),
              QStringLiteral("Subtasks in every task in this list will be unchecked too."));
    scene.scope.snapshotEachLook(QStringLiteral("one"));

    // One click must give one answer, and a confirmation must not be counted as a cancel as well.
    testing::clickIdentified(scene.scope.window(), kConfirm);
    EXPECT_EQ(scene.confirms, 1);
    EXPECT_EQ(scene.cancels, 0);
    EXPECT_TRUE(runtime::runUntil([&] { return scene.shown(); }))
        << "a count the host leaves in place brings the alert back";

    // Clearing the count is how the host ends the question. The alert closes without giving
    // another answer, so the number of confirmations stays at 1.
    scene.ask(std::nullopt);
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.shown(); }));
    EXPECT_EQ(scene.confirms, 1);
}

TEST(TaskListReopenAllConfirmationTest, CancelAndEscapeCancelAndNoActionShowsNothing) {
    ReopenAllScene scene;
    scene.ask(3);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(); }));
    testing::clickIdentified(scene.scope.window(), kCancel);
    EXPECT_EQ(scene.cancels, 1);
    // The count is still 3, so the alert returns after the cancel, and Escape needs it open to
    // have something to close.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(); }));

    scene.scope.window().pressKey(Qt::Key_Escape);
    EXPECT_EQ(scene.cancels, 2);
    EXPECT_EQ(scene.confirms, 0);

    // The count stays at 3 while the action goes, which shows that a count alone does not keep the
    // alert open.
    scene.ask(3, false);
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.shown(); })) << "no action, no alert";
}

// The alert takes the focus as it opens, so that Escape cancels it at once, before any Tab, and a
// screen reader meets it named by its title.
TEST(TaskListReopenAllConfirmationTest, TheAlertTakesTheFocusAsItOpensAndEscapeCancelsItAtOnce) {
    ReopenAllScene scene;
    scene.ask(2);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.shown(); }));
    QQuickItem* title = scene.scope.item(kTitle);
    ASSERT_NE(title, nullptr);
    // The lookup returns a pointer to const, but the accessibility query further down takes a
    // mutable object.
    auto* dialog = const_cast<QQuickItem*>(popupItemOf(title));
    ASSERT_NE(dialog, nullptr);
    QQuickWindow& window = scene.scope.window().window();
    // The focus may rest on an item inside the alert, so the popup around the focused item is
    // compared and not the item itself.
    ASSERT_TRUE(runtime::runUntil([&] {
        return window.activeFocusItem() != nullptr &&
               popupItemOf(window.activeFocusItem()) == dialog;
    })) << "the alert has the focus";
    // As a screen reader connecting to the open window does.
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(accessible, nullptr);
    // The dialog's name is the title with its count, here in the plural: 2 gives "tasks" where 1
    // gives "task".
    EXPECT_EQ(accessible->text(QAccessible::Name),
              QStringLiteral("Mark 2 completed tasks as incomplete?"));
    // The switch applies to the whole process, so it is turned off again for the tests that run
    // later.
    QAccessible::setActive(false);

    // No Tab has been pressed, so the key reaches the alert only through the focus it took on
    // opening.
    scene.scope.window().pressKey(Qt::Key_Escape);

    EXPECT_EQ(scene.cancels, 1);
    EXPECT_EQ(scene.confirms, 0);
}

}  // namespace
}  // namespace quorla::ui
