/*
 * Drives the exit rows and their alerts inside the settings screen, from a click down to the
 * request at the remote. The scene stores a workspace, works out from it what the user may do, and
 * binds the section to a host over a real sharing store. A row click raises an alert, its confirm
 * button calls the host's action, and the store sends the request and stays busy until the test
 * answers it. Clicks take effect through the event loop, so the tests wait for an item to appear
 * or go before they read it.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/WorkspaceSharing/WorkspaceLeaveResult.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Domain/Workspace/WorkspaceExitLogic.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Workspace/WorkspaceExitSectionValues.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Workspace/WorkspaceSettingsStoreHost.h"

namespace quorla::ui {
namespace {

namespace fixture = app_composition::testing;
using app_composition::testing::WorkspaceSharingStoreHarness;
using app_composition::testing::WorkspaceSharingStoreSetup;
using domain::MembershipRole;

const QString kExitLeave = QStringLiteral("app-shell-workspace-exit-leave");
const QString kExitDelete = QStringLiteral("app-shell-workspace-exit-delete");
const QString kExitProgress = QStringLiteral("app-shell-workspace-exit-progress");
const QString kExitConfirm = QStringLiteral("app-shell-workspace-exit-alert-confirm");
// Also the identifier of the "Close" button in a blocked alert, which has no confirm button.
const QString kExitCancel = QStringLiteral("app-shell-workspace-exit-alert-cancel");
const QString kExitTitle = QStringLiteral("app-shell-workspace-exit-alert-title");
const QString kExitMessage = QStringLiteral("app-shell-workspace-exit-alert-message");

// The defaults describe a plain member of a shared workspace who has another one to go to, so
// leaving is offered and not blocked.
struct ExitSceneSetup {
    // "u1"'s role in "w1"; "b", the other member, has the other role unless `bothOwners`.
    MembershipRole role = MembershipRole::member;
    // Matters only when the user is an owner. With `role` owner and this false, "b" is a member
    // and the user is the sole owner; with `role` member, "b" is the owner either way.
    bool bothOwners = false;
    domain::WorkspaceKind kind = domain::WorkspaceKind::shared;
    // The user's workspaces besides "w1".
    std::vector<std::string> others{"w2"};
};

// The section inside the settings screen, over the account's stored "w1": its availabilities
// from the exit logic for "u1", `busy`, the exit flag and the actions from a real sharing store.
class ExitScene {
public:
    // The sharing store is named "Team" but the stored workspace `Say "hi"`. The alert titles
    // expected below carry the second name, so they come from the workspace value and not from the
    // store.
    explicit ExitScene(const ExitSceneSetup& setup = {})
        : account({app_logic::testing::listOf("l1", "a")}, {}),
          harness(WorkspaceSharingStoreSetup{
              .workspaceId = domain::WorkspaceId{fixture::kWorkspaceID}, .name = "Team"}) {
        using domain::testing::membershipOf;
        // The membership of "b" completes the pair: there are always two members and at least one
        // owner, whatever the setup.
        account.receiveWorkspace(domain::makeWorkspace(
            domain::WorkspaceId{fixture::kWorkspaceID}, setup.kind,
            {membershipOf(fixture::kUserID, setup.role, fixture::kWorkspaceID, "Alex"),
             membershipOf("b",
                          setup.role == MembershipRole::owner && !setup.bothOwners
                              ? MembershipRole::member
                              : MembershipRole::owner,
                          fixture::kWorkspaceID, "Sam")},
            "Say \"hi\"", false));
        // The section gets the workspace as the account returns it, so the value has passed
        // through storage before the exit logic sees it.
        const auto workspaces = runtime::runToCompletion(account.controller()->readWorkspaces());
        EXPECT_TRUE(workspaces.has_value());
        const auto found = std::ranges::find_if(*workspaces, [](const domain::Workspace& each) {
            return each.id.value == fixture::kWorkspaceID;
        });
        EXPECT_NE(found, workspaces->end());
        // Tells the exit logic whether this is the user's only workspace. With `others` empty the
        // list is just "w1" and leaving is blocked; with "w2" it is not. The scene stores no
        // workspace for the other ids.
        std::vector<domain::WorkspaceId> ids{domain::WorkspaceId{fixture::kWorkspaceID}};
        for (const auto& other : setup.others) {
            ids.push_back(domain::WorkspaceId{other});
        }
        const domain::UserId me{fixture::kUserID};
        // The workspace and both availabilities are values computed once, so a finished exit does
        // not change which rows are offered. Busy, progress and the actions are bound to the host
        // and follow the store while a test runs.
        scope.show(
            QStringLiteral(
                "Component { id: profileView; Item {} }\n"
                "Component { id: exitView\n"
                "  WorkspaceExitSection { objectName: \"exit-section\"; workspace: root.workspace\n"
                "    leaveAvailability: root.leave; deleteAvailability: root.deletion\n"
                "    busy: root.host.busy; exitInProgress: root.host.exitInProgress\n"
                "    leaveAction: root.host.leaveAction; deleteAction: root.host.deleteAction } }\n"
                "WorkspaceSettingsScreen { anchors.fill: parent; workspaceId: \"w1\"\n"
                "  name: root.host.name; busy: root.host.busy; canRename: true\n"
                "  exitActions: exitView; profile: profileView }"),
            {{QStringLiteral("host"), QVariant::fromValue(static_cast<QObject*>(&host))},
             {QStringLiteral("workspace"), QVariant::fromValue(WorkspaceValue(*found))},
             {QStringLiteral("leave"),
              QVariant::fromValue(WorkspaceLeaveAvailabilityValue(
                  domain::WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(me, *found, ids)))},
             {QStringLiteral("deletion"),
              QVariant::fromValue(WorkspaceDeleteAvailabilityValue(
                  domain::WorkspaceExitLogic::resolveDeleteWorkspaceAvailability(me, *found,
                                                                                 ids)))}},
            720, 960);
        runtime::runUntilIdle();
    }
    // Runs queued work while the store, host and window still exist, since they are destroyed
    // after this body.
    ~ExitScene() { runtime::runUntilIdle(); }

    // Returns null when nothing with the identifier is on show, so callers must check before they
    // use the item.
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        return testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    [[nodiscard]] bool isShown(const QString& identifier) const {
        return shown(identifier) != nullptr;
    }
    // Waits for the item to be there or to be gone, and returns false if that does not happen. Use
    // it after a click, since an alert need not have opened or closed by then; `isShown` looks
    // only once.
    [[nodiscard]] bool settlesWith(const QString& identifier, bool present) const {
        return runtime::runUntil([&] { return isShown(identifier) == present; });
    }
    [[nodiscard]] int count(const QString& identifier) const {
        return testing::countShownIdentified(scope.window().window().contentItem(), identifier);
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        // A function that returns a value cannot use ASSERT, so a missing item is reported here
        // and yields an empty string, which then fails the caller's comparison.
        QQuickItem* item = shown(identifier);
        EXPECT_NE(item, nullptr) << identifier.toStdString();
        return item != nullptr ? item->property("text").toString() : QString();
    }
    void click(const QString& identifier) {
        QQuickItem* item = shown(identifier);
        // Ends only this helper when the item is missing; the test itself continues to its next
        // check.
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        testing::clickItem(scope.window().window(), *item);
        runtime::runUntilIdle();
    }
    // The shown alert's buttons, in order.
    [[nodiscard]] QStringList buttons() const {
        QStringList labels;
        collectButtons(scope.window().window().contentItem(), labels);
        return labels;
    }
    // Holds what the section is asking the user at the moment. An invalid variant means that no
    // alert is pending.
    [[nodiscard]] QVariant confirmation() const {
        return scope.item(QStringLiteral("exit-section"))->property("confirmation");
    }

    // The order of these members matters: the host refers to the harness's store and the window's
    // bindings refer to the host, so each is built after what it uses and destroyed before it.
    fixture::LocalAccountFixture account;
    WorkspaceSharingStoreHarness harness;
    testing::WorkspaceSettingsStoreHost host{*harness.store};
    testing::DisplayScopeWindow scope;

private:
    // Walks the item tree depth first and adds labels in child order, not by position on screen. A
    // hidden item ends its branch, so buttons of a closed alert are left out. An open leave alert
    // gives "Leave", "Cancel"; a blocked one gives only "Close".
    static void collectButtons(QQuickItem* item, QStringList& labels) {
        if (!item->isVisible()) {
            return;
        }
        if (item->objectName() == kExitConfirm || item->objectName() == kExitCancel) {
            labels.append(item->property("text").toString());
        }
        for (QQuickItem* child : item->childItems()) {
            collectButtons(child, labels);
        }
    }
};

TEST(WorkspaceExitSectionTest, AnOwnerDeletesAMemberLeavesAndNeitherShowsNothing) {
    // The other member is no owner in this setup, which makes the user the sole owner.
    ExitScene owner({.role = MembershipRole::owner});
    EXPECT_TRUE(owner.isShown(kExitDelete));
    EXPECT_FALSE(owner.isShown(kExitLeave)) << "a sole owner cannot leave";
    owner.scope.snapshotEachLook(QStringLiteral("exit-delete"));

    ExitScene member;
    EXPECT_TRUE(member.isShown(kExitLeave));
    EXPECT_FALSE(member.isShown(kExitDelete));
    EXPECT_FALSE(member.isShown(kExitProgress));
    member.scope.snapshotEachLook(QStringLiteral("exit-leave"));

    // With an unknown kind neither exit is offered, even though role and membership are the same
    // as for the member above.
    ExitScene unknown({.kind = domain::WorkspaceKind::unknown});
    EXPECT_FALSE(unknown.isShown(kExitLeave));
    EXPECT_FALSE(unknown.isShown(kExitDelete));
    EXPECT_FALSE(unknown.isShown(kExitProgress));
}

TEST(WorkspaceExitSectionTest, AnOwnerBesideAnotherOwnerSeesLeaveAboveDelete) {
    // The second owner is what makes leaving possible here, so both rows show at once.
    ExitScene scene({.role = MembershipRole::owner, .bothOwners = true});
    ASSERT_TRUE(scene.isShown(kExitLeave));
    ASSERT_TRUE(scene.isShown(kExitDelete));
    EXPECT_FALSE(scene.isShown(kExitProgress));
    // An item's own `y` is relative to its parent, so both origins are mapped to scene coordinates
    // before they are compared.
    EXPECT_LT(scene.shown(kExitLeave)->mapToScene({}).y(),
              scene.shown(kExitDelete)->mapToScene({}).y());
    EXPECT_TRUE(scene.shown(kExitLeave)->isEnabled());
    EXPECT_TRUE(scene.shown(kExitDelete)->isEnabled());
    scene.scope.snapshotEachLook(QStringLiteral("exit-both"));
}

TEST(WorkspaceExitSectionTest, ConfirmingLeaveStartsItOnceAndTheRunShowsProgressAndDisablesRows) {
    ExitScene scene;
    scene.click(kExitLeave);
    ASSERT_TRUE(scene.settlesWith(kExitConfirm, true));
    EXPECT_EQ(scene.text(kExitTitle), QStringLiteral("Leave workspace “Say \"hi\"”?"));
    EXPECT_EQ(scene.buttons(), (QStringList{QStringLiteral("Leave"), QStringLiteral("Cancel")}));
    scene.scope.snapshotEachLook(QStringLiteral("exit-leave-alert"));

    scene.click(kExitConfirm);

    ASSERT_TRUE(scene.settlesWith(kExitConfirm, false));
    // The alert closes without waiting for the remote, so the request has its own wait.
    // `host.leaves` counts calls of the action, and the remote's count the requests that came out
    // of it.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.harness.remote->leave.count() == 1U; }));
    EXPECT_EQ(scene.host.leaves, 1);
    ASSERT_TRUE(scene.settlesWith(kExitProgress, true));
    // The request is still unanswered, so the store must be busy; the leave row stays visible but
    // disabled, which prevents a second start.
    EXPECT_TRUE(scene.harness.store->busy());
    EXPECT_FALSE(scene.shown(kExitLeave)->isEnabled());
    scene.scope.snapshotEachLook(QStringLiteral("exit-progress"));
    // Only this answer ends the run. Progress then goes away, and the count below shows that no
    // further request was sent.
    scene.harness.remote->leave.answer(app_logic::WorkspaceLeaveResult::left);
    EXPECT_TRUE(scene.settlesWith(kExitProgress, false));
    EXPECT_EQ(scene.harness.remote->leave.count(), 1U);
}

TEST(WorkspaceExitSectionTest, CancelCallsNothingAndLeavesNoAlertHeld) {
    ExitScene scene;
    scene.click(kExitLeave);
    ASSERT_TRUE(scene.settlesWith(kExitCancel, true));

    scene.click(kExitCancel);

    EXPECT_TRUE(scene.settlesWith(kExitCancel, false));
    EXPECT_EQ(scene.host.leaves, 0);
    EXPECT_EQ(scene.harness.remote->leave.count(), 0U);
    // The alert must be dropped from the section's state as well as from the screen.
    EXPECT_FALSE(scene.confirmation().isValid());
}

TEST(WorkspaceExitSectionTest, TheOnlyWorkspaceExplainsWhyWithOneCloseAndRunsNothing) {
    struct Case {
        const char* name;
        MembershipRole role;
        domain::WorkspaceKind kind;
        QString row;
        QString text;
    };
    // Role and kind select the rejection: a member is refused leaving, an owner is refused
    // deletion, and for deletion the kind decides between the short text and the one with advice.
    const Case cases[] = {
        {"leave", MembershipRole::member, domain::WorkspaceKind::shared, kExitLeave,
         QStringLiteral("You can’t leave your only workspace. First, go to “Create workspace” and "
                        "select “Start personal use”.")},
        {"delete personal", MembershipRole::owner, domain::WorkspaceKind::personal, kExitDelete,
         QStringLiteral("You can’t delete your only workspace.")},
        {"delete shared", MembershipRole::owner, domain::WorkspaceKind::shared, kExitDelete,
         QStringLiteral("You can’t delete your only workspace. First, go to “Create workspace” "
                        "and select “Start personal use”.")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // With no other workspaces the id list is only "w1", which is what makes the section
        // explain instead of ask.
        ExitScene scene({.role = each.role, .kind = each.kind, .others = {}});
        scene.click(each.row);
        ASSERT_TRUE(scene.settlesWith(kExitCancel, true));

        // The explanation stands in the title, so the message item must not be shown.
        EXPECT_EQ(scene.text(kExitTitle), each.text);
        EXPECT_FALSE(scene.isShown(kExitMessage));
        EXPECT_EQ(scene.buttons(), QStringList{QStringLiteral("Close")});
        if (each.row == kExitLeave) {
            scene.scope.snapshotEachLook(QStringLiteral("exit-blocked-alert"));
        }
        scene.click(kExitCancel);
        EXPECT_TRUE(scene.settlesWith(kExitCancel, false));
        // Neither action may have been called, so the sum of both counts must be zero.
        EXPECT_EQ(scene.host.leaves + scene.host.deletes, 0);
    }
}

TEST(WorkspaceExitSectionTest, ConfirmingDeleteOfASharedWorkspaceCountsItsMembers) {
    // The user owns the workspace and "b" is a member, so the message counts 2. The default "w2"
    // keeps the deletion from being blocked.
    ExitScene scene({.role = MembershipRole::owner});
    scene.click(kExitDelete);
    ASSERT_TRUE(scene.settlesWith(kExitConfirm, true));
    EXPECT_EQ(scene.text(kExitTitle), QStringLiteral("Delete workspace “Say \"hi\"”?"));
    EXPECT_EQ(scene.text(kExitMessage),
              QStringLiteral("All lists, tasks, comments, and attachments for all 2 members will "
                             "be deleted. This can’t be undone."));
    EXPECT_EQ(scene.buttons(), (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
    scene.scope.snapshotEachLook(QStringLiteral("exit-delete-alert"));

    scene.click(kExitConfirm);

    // The test stops at the request and gives no answer; it checks that the confirmation reached
    // the delete action and not the leave one.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.harness.remote->remove.count() == 1U; }));
    EXPECT_EQ(scene.host.deletes, 1);
    EXPECT_EQ(scene.host.leaves, 0);
}

}  // namespace
}  // namespace quorla::ui
