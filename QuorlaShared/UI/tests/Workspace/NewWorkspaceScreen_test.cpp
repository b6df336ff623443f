/*
 * Exercises the new workspace screen in a real window over a sharing store whose remote calls are
 * faked. Clicks and typed text travel through QML and the binding into the store, and validation
 * results come back as errors and revisions that move the page stack. The tests follow the path
 * from the choice page to the create page and on to the profile page, waiting for the stack to
 * settle before they look for items that appear on more than one page.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>

#include <functional>
#include <string>

#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Environment/Env.h"
#include "UI/Workspace/NewWorkspaceScreenModel.h"
#include "UI/Workspace/NewWorkspaceStoreBinding.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using app_composition::testing::WorkspaceSharingStoreHarness;
using app_composition::testing::WorkspaceSharingStoreSetup;

const QString kNewChoice = QStringLiteral("app-shell-new-workspace-create-choice");
const QString kNewPersonal = QStringLiteral("app-shell-new-workspace-personal");
const QString kNewClose = QStringLiteral("app-shell-new-workspace-close");
const QString kNewCreatePage = QStringLiteral("app-shell-new-workspace-create-screen");
const QString kNewCreate = QStringLiteral("app-shell-new-workspace-create");
const QString kNewBack = QStringLiteral("app-shell-navigation-back");
const QString kNewProfileRow = QStringLiteral("app-shell-workspace-profile-edit");
const QString kNewProfilePage = QStringLiteral("profile-page-content");
const QString kNewName = QStringLiteral("app-shell-workspace-name");
const QString kNewNameError = QStringLiteral("app-shell-workspace-name-error");
// The step crosses into QML as an int inside a QVariant. An empty QVariant in its place opens the
// screen on the choice page.
const QVariant kNewCreateStep =
    QVariant::fromValue(static_cast<int>(NewWorkspaceScreenModel::NewWorkspaceStep::Create));

// The screen in a sheet header host over a sharing store of a workspace still to be created,
// through the binding; its profile page is a plain item. Closes are counted in the root.
class NewWorkspaceScene {
public:
    // `before` gets the harness and runs ahead of the first display, so errors it causes are
    // standing when the bindings are first read. The name "Kai" is set earlier, so a test that
    // does nothing has a valid profile.
    explicit NewWorkspaceScene(
        const QVariant& initialStep, bool hasPersonalWorkspace = true,
        const std::function<void(WorkspaceSharingStoreHarness&)>& before = {})
        : harness(WorkspaceSharingStoreSetup{
              .workspaceId = std::nullopt, .workspaceKind = std::nullopt, .name = ""}) {
        harness.store->changeDisplayName("Kai");
        if (before) {
            before(harness);
        }
        // Properties read through `root` come from the list after the text. Typed names return
        // through onNameWritten to the binding's writeName, which is how the field reaches the
        // store.
        scope.show(
            QStringLiteral(
                "Component { id: profileView\n"
                "  Rectangle { objectName: \"profile-page-content\"; color: "
                "Env.theme.surface.canvas\n"
                "    Text { anchors.centerIn: parent; text: \"Profile\"; color: "
                "Env.theme.text.primary } } }\n"
                "SheetHeaderHost { anchors.fill: parent\n"
                "  NewWorkspaceScreen { objectName: \"new-workspace\"; anchors.fill: parent\n"
                "    name: root.binding.name; hasPersonalWorkspace: root.hasPersonal\n"
                "    busy: root.binding.busy\n"
                "    imageSelectionInProgress: root.binding.imageSelectionInProgress\n"
                "    nameError: root.binding.nameError\n"
                "    nameValidationRevision: root.binding.nameValidationRevision\n"
                "    initialStep: root.initialStep; hasProfileError: root.binding.hasProfileError\n"
                "    profileValidationRevision: root.binding.profileValidationRevision\n"
                "    displayName: root.binding.displayName\n"
                "    draftImageData: root.binding.draftImageData\n"
                "    createAction: root.binding.createAction\n"
                "    personalAction: root.binding.personalAction; profile: profileView\n"
                "    onClose: root.closes = root.closes + 1\n"
                "    onNameWritten: text => root.binding.writeName(text) } }"),
            {{QStringLiteral("binding"), QVariant::fromValue(static_cast<QObject*>(&binding))},
             {QStringLiteral("hasPersonal"), hasPersonalWorkspace},
             {QStringLiteral("initialStep"), initialStep},
             {QStringLiteral("closes"), 0}},
            480, 640);
        runtime::runUntilIdle();
    }

    [[nodiscard]] app_composition::WorkspaceSharingStore& store() const { return *harness.store; }
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        return testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    [[nodiscard]] bool isShown(const QString& identifier) const {
        return shown(identifier) != nullptr;
    }
    // Waits for the stack to settle with `identifier` shown or not.
    [[nodiscard]] bool settlesWith(const QString& identifier, bool present) const {
        return runtime::runUntil([&] { return isShown(identifier) == present; });
    }
    // Fails the test if the item isn't shown, but returns only from this helper, so later lines of
    // the test still run.
    void click(const QString& identifier) {
        QQuickItem* item = shown(identifier);
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        testing::clickItem(scope.window().window(), *item);
        runtime::runUntilIdle();
    }
    // The click comes first to give the field keyboard focus, because the text is typed into the
    // window and not into a particular item.
    void typeName(const QString& text) {
        click(kNewName);
        scope.window().typeText(text);
    }
    [[nodiscard]] int closes() const { return scope.window().root()->property("closes").toInt(); }

    // The binding refers to the store in the harness, and the window's QML refers to the binding.
    // Declared in this order, they are destroyed in reverse, with the window first.
    WorkspaceSharingStoreHarness harness;
    NewWorkspaceStoreBinding binding{*harness.store, rpc_contract::BootstrapLocale::en};
    testing::DisplayScopeWindow scope;
};

TEST(NewWorkspaceScreenTest, TheChoicePageOffersPersonalUseOnlyWithoutAPersonalWorkspace) {
    for (const bool hasPersonal : {true, false}) {
        SCOPED_TRACE(hasPersonal);
        NewWorkspaceScene scene(QVariant(), hasPersonal);
        EXPECT_TRUE(scene.isShown(kNewChoice));
        // The personal choice is offered exactly when the user has no personal workspace yet,
        // hence the negation.
        EXPECT_EQ(scene.isShown(kNewPersonal), !hasPersonal);
        EXPECT_TRUE(scene.isShown(kNewClose));
        EXPECT_FALSE(scene.isShown(kNewCreatePage));
        scene.scope.snapshotEachLook(hasPersonal ? QStringLiteral("choice")
                                                 : QStringLiteral("choice-with-personal"));
        scene.click(kNewClose);
        EXPECT_EQ(scene.closes(), 1);
    }
}

TEST(NewWorkspaceScreenTest, TheCreateStepOpensOnTheCreatePageWithTheCloseButtonAndNoBack) {
    // Here the create page is the root of the stack, so there is nothing to go back to and Close
    // is the way out.
    NewWorkspaceScene scene(kNewCreateStep);
    EXPECT_TRUE(scene.isShown(kNewCreatePage));
    EXPECT_TRUE(scene.isShown(kNewClose));
    EXPECT_FALSE(scene.isShown(kNewBack));
    EXPECT_FALSE(scene.isShown(kNewChoice));
    EXPECT_TRUE(scene.isShown(kNewCreate));

    // The same page reached by a push from the choice page does get a back button, and pressing it
    // has to bring the choice page back.
    NewWorkspaceScene pushed{QVariant()};
    pushed.click(kNewChoice);
    ASSERT_TRUE(pushed.settlesWith(kNewChoice, false));
    EXPECT_TRUE(pushed.isShown(kNewCreatePage));
    EXPECT_TRUE(pushed.isShown(kNewBack));
    pushed.click(kNewBack);
    EXPECT_TRUE(pushed.settlesWith(kNewChoice, true));
}

TEST(NewWorkspaceScreenTest, AProfileErrorAtTheStartPushesTheProfilePageOnceTheCreatePageShows) {
    // The workspace name is valid, so the empty display name is the only fault, and running the
    // creation leaves feedback for the profile alone.
    const auto profileError = [](WorkspaceSharingStoreHarness& harness) {
        harness.store->changeName("Home");
        harness.store->changeDisplayName("");
        runtime::runToCompletion(
            harness.store->createSharedWorkspace(rpc_contract::BootstrapLocale::en));
        ASSERT_TRUE(harness.store->displayNameFeedback().has_value());
    };
    NewWorkspaceScene root(kNewCreateStep, true, profileError);
    EXPECT_TRUE(root.settlesWith(kNewProfilePage, true));
    // The profile page can be visible while the create page is still leaving, so the end of the
    // push is awaited separately.
    EXPECT_TRUE(root.settlesWith(kNewCreatePage, false));

    NewWorkspaceScene choice{QVariant(), true, profileError};
    // The error is already standing, but the profile page belongs above the create page. It has to
    // wait until the choice has been pressed.
    EXPECT_FALSE(choice.isShown(kNewProfilePage)) << "not over the choice page";
    choice.click(kNewChoice);
    EXPECT_TRUE(choice.settlesWith(kNewProfilePage, true));
}

TEST(NewWorkspaceScreenTest, ABlankNameShowsItsErrorUnderTheFieldKeepsItAndCreatesNothing) {
    NewWorkspaceScene scene(kNewCreateStep);
    // Three spaces are not empty, yet they must count as a blank name. The store keeps them as
    // typed, and the field must still show them after the error appears.
    scene.typeName(QStringLiteral("   "));
    ASSERT_EQ(scene.store().name(), QStringLiteral("   "));

    scene.click(kNewCreate);

    ASSERT_TRUE(scene.settlesWith(kNewNameError, true));
    EXPECT_EQ(scene.shown(kNewNameError)->property("text").toString(),
              QStringLiteral("Enter a workspace name of 1–50 characters."));
    EXPECT_EQ(scene.shown(kNewName)->property("text").toString(), QStringLiteral("   "));
    // Validation stops the attempt before any remote call is made.
    EXPECT_EQ(scene.harness.remote->createShared.count(), 0U);
    scene.scope.snapshotEachLook(QStringLiteral("name-error"));
}

TEST(NewWorkspaceScreenTest, EachNewValidationBringsItsFaultyPageIntoView) {
    NewWorkspaceScene scene(kNewCreateStep);
    scene.typeName(QStringLiteral("Home"));
    // Leaves a valid workspace name with a faulty profile, so that the first create press can only
    // lead to the profile page.
    scene.store().changeDisplayName("");

    scene.click(kNewCreate);
    ASSERT_TRUE(scene.settlesWith(kNewProfilePage, true)) << "the profile error's revision";
    // Waits for the create page to be gone before pressing back, so that the press meets a settled
    // stack.
    ASSERT_TRUE(scene.settlesWith(kNewCreatePage, false));
    scene.click(kNewBack);
    ASSERT_TRUE(scene.settlesWith(kNewProfilePage, false));
    // Going back must also reset the model's flag, not just the visible stack. If it stayed true,
    // the next failure would bring no change from false to true.
    EXPECT_FALSE(scene.shown(QStringLiteral("new-workspace"))
                     ->property("screenModel")
                     .value<QObject*>()
                     ->property("profilePresented")
                     .toBool());
    // The error itself hasn't changed since the last press; only the validation is new, and that
    // has to be enough to push the page again.
    scene.click(kNewCreate);
    ASSERT_TRUE(scene.settlesWith(kNewProfilePage, true)) << "the same error again";
    ASSERT_TRUE(scene.settlesWith(kNewCreatePage, false));

    // The display name is still empty, so both fields are at fault now. The name's page is the one
    // expected in view, with its error under the field.
    scene.store().changeName("   ");
    // This press lands on the profile page's own create button, which shares its identifier with
    // the one on the create page.
    scene.click(kNewCreate);
    EXPECT_TRUE(scene.settlesWith(kNewProfilePage, false)) << "the name error pops";
    EXPECT_TRUE(scene.isShown(kNewNameError));
    EXPECT_EQ(scene.harness.remote->createShared.count(), 0U);
}

TEST(NewWorkspaceScreenTest, BusyDisablesTheCreateButtonsAndPersonalUseButNotCloseOrTheChoice) {
    NewWorkspaceScene scene(QVariant(), false);
    scene.click(kNewPersonal);
    // The test leaves the remote call unanswered, so the store remains busy while it moves through
    // all three pages.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.store().busy(); }));
    EXPECT_FALSE(scene.shown(kNewPersonal)->isEnabled());
    // Choosing to create only navigates and starts no work, so it stays available while busy.
    EXPECT_TRUE(scene.shown(kNewChoice)->isEnabled());
    EXPECT_TRUE(scene.shown(kNewClose)->isEnabled());
    scene.scope.snapshotEachLook(QStringLiteral("busy"));

    scene.click(kNewChoice);
    // Waits for the choice page to leave, so that the button examined next is looked up on a
    // settled create page.
    ASSERT_TRUE(scene.settlesWith(kNewChoice, false));
    EXPECT_FALSE(scene.shown(kNewCreate)->isEnabled());
    scene.click(kNewProfileRow);
    ASSERT_TRUE(scene.settlesWith(kNewProfilePage, true));
    // Both pages have a create button with the same identifier. Once the create page has gone, the
    // lookup can only find the one on the profile page.
    ASSERT_TRUE(scene.settlesWith(kNewCreatePage, false));
    EXPECT_FALSE(scene.shown(kNewCreate)->isEnabled()) << "the profile page's create button";
    // Exactly one call: neither the navigation nor the disabled buttons may have sent another.
    EXPECT_EQ(scene.harness.remote->ensurePersonal.count(), 1U);
}

TEST(NewWorkspaceScreenTest, APickedImageStillLoadingDisablesOnlyTheCreateButton) {
    NewWorkspaceScene scene(QVariant(), false);
    // Nothing is being sent, so this is not the busy state. Personal use stays enabled, and only
    // the create action has to wait for the image.
    scene.store().setImageSelectionInProgress(true);
    runtime::runUntilIdle();
    EXPECT_TRUE(scene.shown(kNewPersonal)->isEnabled());
    scene.click(kNewChoice);
    ASSERT_TRUE(scene.settlesWith(kNewChoice, false));
    EXPECT_FALSE(scene.shown(kNewCreate)->isEnabled());
}

TEST(NewWorkspaceScreenTest, ACreatePressPointsTheShareAnchorWhenThereIsOneAndCreatesEitherWay) {
    // Without an anchor the press must still create the workspace, so the anchor is optional and
    // not a precondition.
    for (const bool anchored : {false, true}) {
        SCOPED_TRACE(anchored);
        NewWorkspaceScene scene(kNewCreateStep);
        UIPresentationAnchor share;
        if (anchored) {
            // Set on the environment of the screen item itself, after the display, so the press
            // has to read the anchor at the time of the click.
            Env::of(scene.shown(QStringLiteral("new-workspace")))->setActivityShareAnchor(&share);
        }
        scene.typeName(QStringLiteral("Home"));

        scene.click(kNewCreate);

        // The remote call follows the click through the event loop, so the test waits for it
        // before it reads the recorded arguments.
        ASSERT_TRUE(
            runtime::runUntil([&] { return scene.harness.remote->createShared.count() == 1U; }));
        EXPECT_EQ(std::get<1>(scene.harness.remote->createShared.calls()[0]), "Home");
        if (anchored) {
            ASSERT_NE(share.view(), nullptr);
            // The anchor's view must be a child of the pressed button, which ties a later share
            // presentation to that place on the screen.
            EXPECT_EQ(share.view()->parentItem(), scene.shown(kNewCreate));
        }
    }
}

}  // namespace
}  // namespace quorla::ui
