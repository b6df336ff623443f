/*
 * Clicks, types, pastes and presses Return in a real WorkspaceNameField, then checks the text it
 * hands back, when it commits and whether it keeps the focus. NameFieldScene stores each edit in
 * `root.name`, so `name()` is what the field's owner would hold. RecordingAction counts commits
 * and answers them from a coroutine, which is why the tests run the event loop before they judge
 * the outcome. Input needs `focus()` first. The last test uses the same scene to measure the form
 * column around the field.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QQuickItem>

#include <memory>
#include <string>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Workspace/WorkspaceNameAction.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {
namespace {

const QString kNameInput = QStringLiteral("app-shell-workspace-name");
const QString kNameError = QStringLiteral("app-shell-workspace-name-error");

// An action whose commits are counted and answer `answer`.
struct RecordingAction {
    int commits = 0;
    bool answer = true;

    [[nodiscard]] QVariant value(bool disabled = false) {
        // The callback holds `this`, so the RecordingAction must outlive the scene that was given
        // its value; the tests declare it first, so it is destroyed last. `answer` is read when
        // the commit runs, not when the value is made.
        return QVariant::fromValue(WorkspaceNameAction(disabled, [this]() -> QCoro::Task<bool> {
            ++commits;
            co_return answer;
        }));
    }
};

// The field in a section of the workspace form, over the root's "name" (written back as a
// binding would), "busy", "error", "action" and "submission".
class NameFieldScene {
public:
    explicit NameFieldScene(QVariant action = QVariant(), QVariant error = QVariant(),
                            int width = 420) {
        QVariantMap properties{{QStringLiteral("name"), QString()},
                               {QStringLiteral("busy"), false},
                               {QStringLiteral("error"), error},
                               {QStringLiteral("action"), action},
                               {QStringLiteral("submission"), QVariant::fromValue(&submission)}};
        scope.show(
            QStringLiteral("WorkspaceFormStyle { objectName: \"style\"; anchors.fill: parent\n"
                           "  UIFormSection { header: \"Name\"\n"
                           "    WorkspaceNameField { Layout.fillWidth: true; showsSeparator: "
                           "false; text: root.name\n"
                           "      busy: root.busy; error: root.error; commitAction: root.action\n"
                           "      submission: root.submission\n"
                           "      onTextWritten: text => root.name = text } } }"),
            properties, width, 200);
    }

    [[nodiscard]] QString name() const {
        return scope.window().root()->property("name").toString();
    }
    void set(const char* property, const QVariant& value) {
        scope.window().root()->setProperty(property, value);
    }
    [[nodiscard]] QQuickItem* input() const { return scope.item(kNameInput); }
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // still goes on, though it is marked as failed.
    void focus() {
        testing::clickIdentified(scope.window(), kNameInput);
        ASSERT_TRUE(runtime::runUntil([this] { return input()->hasActiveFocus(); }));
    }
    // Running to idle lets a commit started by the key do its work before the caller counts.
    void pressReturn() {
        scope.window().pressKey(Qt::Key_Return);
        runtime::runUntilIdle();
    }
    [[nodiscard]] QString accessible(QAccessible::Text text) const {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(input());
        return interface != nullptr ? interface->text(text) : QString();
    }

    // Declared before the scope and so destroyed after it: the root holds a pointer to this object
    // for as long as the window lives.
    uikit_text::TextInputSubmission submission;
    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceNameFieldTest, EditsAreFoldedToOneLineAndCutTo50CharactersButNeverTrimmed) {
    struct Case {
        const char* name;
        QString pasted;
        QString expected;
    };
    // Two line breaks in a row fold into one space. A toned thumb is two code points, or four
    // UTF-16 units, yet counts as one character: 50 of them are 200 units, where a cut at 50 units
    // would leave twelve and a half. Outer spaces stay.
    const Case cases[] = {
        {"line breaks", QStringLiteral("Home\n\nWork"), QStringLiteral("Home Work")},
        {"60 letters", QString(60, u'x'), QString(50, u'x')},
        {"60 toned thumbs", QStringLiteral("👍🏽").repeated(60),
         QStringLiteral("👍🏽").repeated(50)},
        {"leading spaces", QStringLiteral("  Family "), QStringLiteral("  Family ")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        NameFieldScene scene;
        scene.focus();
        // Pasting brings in the whole text, line breaks included, as one edit.
        scene.scope.window().paste(each.pasted);
        EXPECT_EQ(scene.name(), each.expected);
    }
}

TEST(WorkspaceNameFieldTest, ReturnCommitsOnlyAnEnabledActionOverANameThatIsNotBlank) {
    struct Case {
        const char* name;
        QString typed;
        bool disabled;
        bool busyAfterFocus;
        int commits;
    };
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), false, false, 0},
        {"disabled action", QStringLiteral("Home"), true, false, 0},
        {"busy", QStringLiteral("Home"), false, true, 0},
        {"enabled", QStringLiteral("Home"), false, false, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RecordingAction action;
        NameFieldScene scene(action.value(each.disabled));
        scene.focus();
        scene.scope.window().typeText(each.typed);
        // The field turns busy only after the typing, because a busy field would not have taken
        // the name.
        if (each.busyAfterFocus) {
            scene.set("busy", true);
            EXPECT_TRUE(scene.input()->property("readOnly").toBool());
            scene.scope.window().typeText(QStringLiteral("x"));
            EXPECT_EQ(scene.name(), each.typed) << "a busy field takes no edits";
        }

        scene.pressReturn();

        // The loop has already gone idle, so a commit that should not have started would show up
        // in the count of 0.
        EXPECT_EQ(action.commits, each.commits);
        EXPECT_EQ(scene.name(), each.typed) << "the commit's test trims nothing";
        // The enabled case is left out, since its commit answers true and so ends editing.
        if (each.commits == 0) {
            EXPECT_TRUE(scene.input()->hasActiveFocus()) << "with an action Return keeps focus";
        }
    }
}

TEST(WorkspaceNameFieldTest, ASucceedingCommitEndsEditingAndAFailingOneKeepsTheFocus) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        RecordingAction action;
        action.answer = answer;
        NameFieldScene scene(action.value());
        scene.focus();
        scene.scope.window().typeText(QStringLiteral("Home"));

        scene.pressReturn();

        // Waits for the commit to have begun; its answer may take effect on the focus later, which
        // the branches below allow for.
        ASSERT_TRUE(runtime::runUntil([&] { return action.commits == 1; }));
        if (answer) {
            EXPECT_TRUE(runtime::runUntil([&] { return !scene.input()->hasActiveFocus(); }));
        } else {
            // Focus that should stay gives no change to wait for, so the loop runs to idle to let
            // a wrongful loss of it happen before the check.
            runtime::runUntilIdle();
            EXPECT_TRUE(scene.input()->hasActiveFocus());
        }
    }
}

TEST(WorkspaceNameFieldTest, WithoutAnActionReturnOnlyEndsEditingAndNoHintIsRead) {
    NameFieldScene scene;
    EXPECT_EQ(scene.accessible(QAccessible::Name), QStringLiteral("Workspace name"));
    // The name check above shows that the accessible interface exists. Without it `accessible()`
    // would return an empty string as well, and this check would prove nothing.
    EXPECT_TRUE(scene.accessible(QAccessible::Description).isEmpty());
    scene.focus();
    scene.scope.window().typeText(QStringLiteral("Home"));

    scene.pressReturn();

    EXPECT_TRUE(runtime::runUntil([&] { return !scene.input()->hasActiveFocus(); }));
    EXPECT_EQ(scene.name(), QStringLiteral("Home"));

    // An action gives Return something to do, and the description then tells a screen reader so.
    RecordingAction action;
    NameFieldScene withAction(action.value());
    EXPECT_EQ(withAction.accessible(QAccessible::Description),
              QStringLiteral("Save workspace name"));
}

TEST(WorkspaceNameFieldTest, TheCallersErrorShowsVerbatimUnderTheFieldAndNoneShowsNoLine) {
    const QString message = QStringLiteral("Enter a workspace name of 1–50 characters.");
    // The error is there from the start and stays while a valid name is typed: the field neither
    // judges the name nor clears the message itself.
    NameFieldScene scene(QVariant(), message);
    scene.focus();
    scene.scope.window().typeText(QStringLiteral("Home"));
    ASSERT_EQ(testing::shownCount(scene.scope.window(), kNameError), 1);
    EXPECT_EQ(scene.scope.item(kNameError)->property("text").toString(), message);
    EXPECT_EQ(scene.name(), QStringLiteral("Home"));

    scene.set("error", QString());
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kNameError), 1)
        << "an empty error is a line";
    EXPECT_TRUE(scene.scope.item(kNameError)->property("text").toString().isEmpty());

    // None is an invalid QVariant. Only this takes the line away; the empty string above kept it.
    scene.set("error", QVariant());
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kNameError), 0);
}

TEST(WorkspaceNameFieldTest, TheFirstSubmissionStaysTheFieldsForItsLife) {
    NameFieldScene scene;
    scene.focus();
    scene.scope.window().typeText(QStringLiteral("Home"));
    uikit_text::TextInputSubmission later;
    // The property changes after the field has attached to the scene's own submission. `first`
    // reaching 1 shows that this one still works, and `second` staying 0 that the new one did not
    // replace it.
    scene.set("submission", QVariant::fromValue(&later));
    int first = 0;
    int second = 0;

    scene.submission.submit([&first] { ++first; });
    later.submit([&second] { ++second; });

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the later submission was never attached";
}

TEST(WorkspaceNameFieldTest, PlainWithAnErrorAndBusyInEachLook) {
    RecordingAction action;
    NameFieldScene scene(action.value());
    scene.focus();
    scene.scope.window().typeText(QStringLiteral("Family"));
    scene.scope.snapshotEachLook(QStringLiteral("plain"));
    scene.set("error", QStringLiteral("Enter a workspace name of 1–50 characters."));
    scene.scope.snapshotEachLook(QStringLiteral("error"));
    // The error is cleared before busy is set, so each snapshot shows one state alone.
    scene.set("error", QVariant());
    scene.set("busy", true);
    scene.scope.snapshotEachLook(QStringLiteral("busy"));
}

TEST(WorkspaceFormStyleTest, TheFormColumnIsAtMost680WideAndCentredOnTheCanvas) {
    // At 1000 the column is 680 wide and starts at (1000 - 680) / 2 = 160; at 500 it fills the
    // width and starts at 0.
    for (const int width : {1000, 500}) {
        SCOPED_TRACE(width);
        NameFieldScene scene(QVariant(), QVariant(), width);
        QQuickItem* form = scene.scope.item(QStringLiteral("style-form"));
        ASSERT_NE(form, nullptr);
        const double expected = std::min(width, 680);
        EXPECT_EQ(form->width(), expected);
        EXPECT_EQ(form->mapToScene(QPointF(0, 0)).x(), (width - expected) / 2);
        // The environment is read at the form itself, so this checks the tint that the style hands
        // down to what it contains.
        EXPECT_EQ(Env::of(form)->tint(),
                  Env::of(form)->theme().color(QStringLiteral("accent.default")));
        if (width == 1000) {
            scene.scope.snapshotEachLook(QStringLiteral("wide"));
        }
    }
}

}  // namespace
}  // namespace quorla::ui
