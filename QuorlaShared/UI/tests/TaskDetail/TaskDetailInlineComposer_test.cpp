/*
 * Drives the inline composer with real clicks and keys, and checks its focus, its submits and when
 * it takes input. The composer's inputs are bound to the window's root, while a recording owner
 * holds the text and logs commits, focus losses and submits in order. Tests usually bring the
 * composer into a state, clear the log, act, and compare what was logged after that. The last two
 * tests check the layout with an error message and take snapshots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/ComposerOwner.h"

namespace quorla::ui {
namespace {

using Events = std::vector<std::string>;

// Identifies the text input, and with "-error" added, the message under it.
const QString kSubtaskInput = QStringLiteral("app-shell-task-detail-subtask");

// Gives a full set of inputs with neutral defaults, so a test names just the ones it cares about
// and each property the composer binds to exists on the root.
QVariantMap composerInputs(const QVariantMap& changes) {
    QVariantMap inputs{{QStringLiteral("text"), QString()},
                       {QStringLiteral("label"), QStringLiteral("New subtask")},
                       {QStringLiteral("placeholder"), QStringLiteral("Add subtasks")},
                       {QStringLiteral("inputIdentifier"), kSubtaskInput},
                       {QStringLiteral("maxLength"), 300},
                       {QStringLiteral("saving"), false},
                       {QStringLiteral("autofocus"), false},
                       {QStringLiteral("keepsFocusOnSubmit"), false},
                       {QStringLiteral("allowsInputWhileSaving"), false},
                       {QStringLiteral("error"), QString()},
                       {QStringLiteral("inputBlocked"), false}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // Inserting under an existing key replaces its value, which is how a change overrides a
        // default.
        inputs.insert(it.key(), it.value());
    }
    return inputs;
}

// An inline composer alone, its inputs on the window's root, its text owned by a recording owner.
class InlineComposerFixture {
public:
    // The view comes first, because the owner and the input lookup both need the shown window.
    explicit InlineComposerFixture(const QVariantMap& changes = {}) {
        scope.showView(QStringLiteral("TaskDetailInlineComposer"), composerInputs(changes), 320,
                       120);
        owner = std::make_unique<testing::ComposerOwner>(scope.window().root(), scope.view());
        // Looked up once and kept, so the tests act on the same input throughout.
        input = scope.window().findByIdentifier(kSubtaskInput);
    }

    // Writes to the root, not to the composer, so the change arrives through the binding as it
    // would from a parent view.
    void set(const char* name, const QVariant& value) const {
        scope.window().root()->setProperty(name, value);
    }
    void clickInput() const { testing::clickItem(scope.window().window(), *input); }
    void type(const QString& text) const { scope.window().typeText(text); }
    void pressReturn() const { scope.window().pressKey(Qt::Key_Return); }
    [[nodiscard]] QString shown() const { return input->property("text").toString(); }
    [[nodiscard]] bool focused() const { return input->hasActiveFocus(); }

    testing::DisplayScopeWindow scope;
    // Declared after the window, so it is destroyed before the root and view it was given.
    std::unique_ptr<testing::ComposerOwner> owner;
    QQuickItem* input = nullptr;
};

// The owner decides when the text is cleared; after a submit the composer still shows what was
// typed, so a failed save loses nothing.
TEST(TaskDetailInlineComposerTest, ReturnEndsEditingBeforeItSubmitsAndNeverClearsTheText) {
    InlineComposerFixture fixture;
    ASSERT_NE(fixture.input, nullptr);
    fixture.clickInput();
    ASSERT_TRUE(fixture.focused());
    fixture.type(QStringLiteral("Milk"));
    // Drops the events of the click and the typing, leaving those of Return alone.
    fixture.owner->events.clear();

    fixture.pressReturn();

    // The order matters: the focus loss is reported before the submit, so an owner has handled the
    // end of editing by the time it saves.
    EXPECT_EQ(fixture.owner->events, (Events{"focusLost", "submitted"}));
    EXPECT_FALSE(fixture.focused());
    EXPECT_EQ(fixture.owner->text(), QStringLiteral("Milk"));
    EXPECT_EQ(fixture.shown(), QStringLiteral("Milk"));
}

// Text made of spaces counts as blank: Return still gives up focus, but no submit follows.
TEST(TaskDetailInlineComposerTest, ABlankReturnEndsEditingAndSubmitsNothing) {
    InlineComposerFixture fixture;
    fixture.clickInput();
    fixture.type(QStringLiteral("  "));
    fixture.owner->events.clear();

    fixture.pressReturn();

    EXPECT_EQ(fixture.owner->events, (Events{"focusLost"}));
}

// With keepsFocusOnSubmit a user can type the next entry during a save, but a second Return must
// not start another submit.
TEST(TaskDetailInlineComposerTest, KeptFocusStaysEditableWhileSavingAndReturnThenSubmitsNothing) {
    InlineComposerFixture fixture({{QStringLiteral("keepsFocusOnSubmit"), true}});
    fixture.clickInput();
    fixture.type(QStringLiteral("Milk"));
    fixture.pressReturn();
    EXPECT_TRUE(fixture.focused()) << "Return keeps focus for the next entry";
    // The test plays the owner's part here, as it is the input that tells the composer a save is
    // running.
    fixture.set("saving", true);
    fixture.owner->events.clear();

    fixture.type(QStringLiteral(" too"));
    fixture.pressReturn();

    EXPECT_TRUE(fixture.focused());
    EXPECT_EQ(fixture.shown(), QStringLiteral("Milk too"));
    // One commit per character, each with the whole text so far: four keys turn "Milk" into "Milk
    // too". Neither focusLost nor submitted appears for the Return.
    EXPECT_EQ(fixture.owner->events,
              (Events{"commit Milk ", "commit Milk t", "commit Milk to", "commit Milk too"}))
        << "typed while saving, nothing submitted";
}

TEST(TaskDetailInlineComposerTest, ASaveOrBlockedInputSwitchesTheInputOff) {
    struct Case {
        const char* name;
        bool saving;
        bool keepsFocusOnSubmit;
        bool allowsInputWhileSaving;
        bool inputBlocked;
        bool takesInput;
    };
    // The first two rows differ in allowsInputWhileSaving alone, which decides whether a save
    // closes the input. The third turns both permissions on without a save, to show that
    // inputBlocked overrides them.
    const Case cases[] = {
        {"saving, nothing keeps it open", true, false, false, false, false},
        {"saving, input allowed", true, false, true, false, true},
        {"blocked", false, true, true, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        InlineComposerFixture fixture(
            {{QStringLiteral("text"), QStringLiteral("Milk")},
             {QStringLiteral("keepsFocusOnSubmit"), row.keepsFocusOnSubmit},
             {QStringLiteral("allowsInputWhileSaving"), row.allowsInputWhileSaving}});
        // Focus is taken while the input is still open, so the change below has to shut an editor
        // already in use.
        fixture.clickInput();
        ASSERT_TRUE(fixture.focused());
        fixture.set("saving", row.saving);
        fixture.set("inputBlocked", row.inputBlocked);
        fixture.owner->events.clear();

        fixture.type(QStringLiteral("!"));
        // Clicking again checks that a switched-off input can't be reopened by the user before
        // Return is pressed.
        fixture.clickInput();
        fixture.pressReturn();

        EXPECT_EQ(fixture.shown(),
                  row.takesInput ? QStringLiteral("Milk!") : QStringLiteral("Milk"));
        // Other events, such as a focus loss, may occur here; what must not occur is a submit,
        // even in the row that accepts typing.
        for (const std::string& event : fixture.owner->events) {
            EXPECT_NE(event, "submitted");
        }
    }
}

TEST(TaskDetailInlineComposerTest, AutofocusTakesFocusOnceInTheComposersLife) {
    InlineComposerFixture fixture({{QStringLiteral("autofocus"), true}});
    // Autofocus may arrive after the view is shown, so the event loop runs until it does.
    ASSERT_TRUE(runtime::runUntil([&fixture] { return fixture.focused(); }));
    fixture.scope.view()->setVisible(false);
    // Hiding and moving focus away ends the first editing, which is the single focusLost expected
    // from here on.
    fixture.scope.window().root()->forceActiveFocus();
    EXPECT_EQ(fixture.owner->events, (Events{"focusLost"}));

    fixture.scope.view()->setVisible(true);
    // Showing the view again and a fresh change to true are the two triggers that could focus
    // again; neither may.
    fixture.set("autofocus", false);
    fixture.set("autofocus", true);
    // Gives a late focus request the chance to run; without this the check below could pass too
    // early.
    QCoreApplication::processEvents();
    fixture.scope.window().renderFrame();

    EXPECT_FALSE(fixture.focused()) << "shown again, the same composer does not focus again";
    EXPECT_EQ(fixture.owner->events, (Events{"focusLost"}));
}

// A request made while hidden is kept, not dropped: it is carried out once the view is visible.
TEST(TaskDetailInlineComposerTest, AutofocusTurningTrueLaterFocusesAndAHiddenOneWaits) {
    InlineComposerFixture fixture;
    fixture.scope.view()->setVisible(false);
    fixture.set("autofocus", true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.focused()) << "hidden, it does not take focus";

    fixture.scope.view()->setVisible(true);

    ASSERT_TRUE(runtime::runUntil([&fixture] { return fixture.focused(); }));
}

// The side item lines up with the text input's centre, not with the whole composer, so a message
// that makes the composer taller leaves both in place.
TEST(TaskDetailInlineComposerTest, TheErrorShowsUnderTheInputWithoutMovingTheSideItems) {
    testing::DisplayScopeWindow scope;
    QVariantMap inputs = composerInputs({});
    QString bindings;
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        // Builds one binding per input, such as "; error: root.error". QString::arg fills both
        // places of %1 with the same key.
        bindings += QStringLiteral("; %1: root.%1").arg(it.key());
    }
    // The 52 taken off the width is the side item's 44 plus the spacing of 8, so both fit the line
    // exactly.
    scope.show(QStringLiteral("TaskDetailTextCenterRow { id: line; objectName: \"line\"; "
                              "width: parent.width; spacing: 8; "
                              "TaskDetailInlineComposer { width: line.width - 52%1 } "
                              "Rectangle { objectName: \"side\"; width: 44; height: 30; "
                              "color: Env.theme.accent.default } }")
                   .arg(bindings),
               inputs, 320, 140);
    QQuickItem* input = scope.item(kSubtaskInput);
    QQuickItem* side = scope.item(QStringLiteral("side"));
    ASSERT_NE(side, nullptr);
    const auto centreY = [](QQuickItem* item) {
        return item->mapToScene(QPointF(0, item->height() / 2)).y();
    };
    scope.window().renderFrame();
    EXPECT_NEAR(centreY(side), centreY(input), 0.5);
    // Kept from before the message appears, as the later checks are about movement and not about
    // alignment alone.
    const double before = centreY(side);
    EXPECT_EQ(testing::shownCount(scope.window(), kSubtaskInput + QStringLiteral("-error")), 0);

    scope.window().root()->setProperty("error",
                                       QStringLiteral("Keep subtasks within 300 characters."));
    scope.window().renderFrame();

    EXPECT_EQ(testing::shownCount(scope.window(), kSubtaskInput + QStringLiteral("-error")), 1);
    EXPECT_NEAR(centreY(side), before, 0.5);
    EXPECT_NEAR(centreY(input), before, 0.5);
    QQuickItem* line = scope.item(QStringLiteral("line"));
    // The row must grow beyond the side item's 30, or the message would overlap whatever follows
    // the row.
    EXPECT_GT(line->implicitHeight(), side->height()) << "the row holds the message";
    scope.snapshotEachLook(QStringLiteral("with-error"));
}

TEST(TaskDetailInlineComposerTest, Snapshots) {
    InlineComposerFixture fixture;
    fixture.scope.snapshotEachLook(QStringLiteral("empty"));
    fixture.set("text", QStringLiteral("Buy milk"));
    fixture.set("saving", true);
    // Saving with neither permission set disables the input, so the snapshot shows the disabled
    // look.
    EXPECT_FALSE(fixture.input->isEnabled());
    fixture.scope.snapshotEachLook(QStringLiteral("saving"));
}

}  // namespace
}  // namespace quorla::ui
