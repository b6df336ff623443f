/*
 * Drives the complete settings screen in a window, over a stored account workspace and a real
 * sharing store, and checks what is shown, what is enabled and what reaches the host and the
 * remote. The scene turns the stored memberships into member rows and binds the screen to root
 * properties: plain values for a case's setup, and the host and profile objects for the store's
 * state. A click or key goes through the screen's signals and actions to the host and on to the
 * store, whose new state comes back through the same bindings. Tests choose when a remote call is
 * answered, which lets them hold the store in a busy or leaving state. Since changes settle over
 * several turns of the event loop, the helpers run it before the next look at the screen.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/WorkspaceSharing/WorkspaceMemberSettingsLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Environment/Env.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"
#include "UI/Workspace/WorkspaceProfileStoreBinding.h"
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

const QString kSettingsScreen = QStringLiteral("app-shell-workspace-settings-screen");
const QString kSettingsName = QStringLiteral("app-shell-workspace-name");
const QString kSettingsNameError = QStringLiteral("app-shell-workspace-name-error");
const QString kSettingsCompression = QStringLiteral("app-shell-workspace-image-compression");
const QString kSettingsAttachments = QStringLiteral("app-shell-workspace-attachment-management");
const QString kSettingsProfile = QStringLiteral("app-shell-workspace-settings-profile");
const QString kSettingsNotifications = QStringLiteral("app-shell-workspace-settings-notifications");
const QString kSettingsInvite = QStringLiteral("app-shell-workspace-settings-invite");
const QString kSettingsMembers = QStringLiteral("app-shell-workspace-settings-members");
const QString kSettingsPending = QStringLiteral("app-shell-workspace-settings-pending-members");
const QString kSettingsShare = QStringLiteral("app-shell-workspace-settings-pending-members-share");
const QString kSettingsProfileEdit = QStringLiteral("app-shell-workspace-profile-edit");
const QString kSettingsProfileClose = QStringLiteral("app-shell-workspace-profile-close");
const QString kSettingsRemoveConfirm = QStringLiteral("app-shell-workspace-member-remove-confirm");
const QString kSettingsRemoveCancel = QStringLiteral("app-shell-workspace-member-remove-cancel");
const QString kSettingsRemoveMessage = QStringLiteral("app-shell-workspace-member-remove-message");
// This page and the next two items are named in the scene's own markup, not by the screen, so a
// change to an objectName there must be repeated here.
const QString kSettingsProfilePage = QStringLiteral("profile-page-content");
const QString kSettingsNotificationsPage = QStringLiteral("notifications-page");
const QString kSettingsBackgroundRow = QStringLiteral("background-row");
const QString kSettingsBack = QStringLiteral("app-shell-navigation-back");

// "w1" shared: the user "u1" ("Alex", owner unless `owner` is false), "b" ("Sam") and "m 1/x"
// ("Kim").
domain::Workspace settingsWorkspace(bool owner = true) {
    using domain::testing::membershipOf;
    // The user is stored between the other two, so a correct order on screen has to come from the
    // ordering logic. Without `owner` the ownership moves to "m 1/x", which keeps exactly one
    // owner in the workspace. The space and slash in that id check that identifiers carry ids
    // unchanged.
    return domain::makeWorkspace(
        domain::WorkspaceId{fixture::kWorkspaceID}, domain::WorkspaceKind::shared,
        {membershipOf("b", MembershipRole::member, fixture::kWorkspaceID, "Sam"),
         membershipOf(fixture::kUserID, owner ? MembershipRole::owner : MembershipRole::member,
                      fixture::kWorkspaceID, "Alex"),
         membershipOf("m 1/x", owner ? MembershipRole::member : MembershipRole::owner,
                      fixture::kWorkspaceID, "Kim")},
        "Team", false);
}

// What one case changes about the scene; the defaults are an owner who may rename and invite.
// Tests use designated initializers, which must follow the order of declaration, so a new field
// belongs where the existing uses still compile.
struct SettingsSceneSetup {
    bool owner = true;
    bool canRename = true;
    bool canInvite = true;
    // Passed to the screen on its own; the stored workspace stays a shared one either way.
    bool personal = false;
    bool hasProfileError = false;
    // When empty, the screen shows no section for pending members at all.
    QVariantList pending{};
    // An invalid value means that no name is given, and the share text then uses the name as
    // edited on the screen.
    QVariant pendingName{};
};

// The screen over the account's stored workspace: its members ordered and given their actions by
// the member settings logic for "u1", every other input from a real sharing store through the
// test host; the profile sheet holds the real editor over the same store, the other host views
// are plain items.
class SettingsScene {
public:
    explicit SettingsScene(const SettingsSceneSetup& setup = {})
        : account({app_logic::testing::listOf("l1", "a")}, {}),
          harness(WorkspaceSharingStoreSetup{
              .workspaceId = domain::WorkspaceId{fixture::kWorkspaceID}, .name = "Team"}) {
        // The workspace has to be in the account before the read below, which is where the scene
        // takes its memberships from.
        account.receiveWorkspace(settingsWorkspace(setup.owner));
        const auto workspaces = runtime::runToCompletion(account.controller()->readWorkspaces());
        EXPECT_TRUE(workspaces.has_value());
        const auto found = std::ranges::find_if(*workspaces, [](const domain::Workspace& each) {
            return each.id.value == fixture::kWorkspaceID;
        });
        EXPECT_NE(found, workspaces->end());
        // A copy, as the list that was read ends with the constructor.
        workspace = *found;
        const domain::UserId me{fixture::kUserID};
        QVariantList members;
        for (const domain::Membership& membership :
             app_logic::WorkspaceMemberSettingsLogic::orderedMemberships(workspace.memberships,
                                                                         me)) {
            // A missing display name becomes an empty one. The action depends on all the
            // memberships, not just this one: in a workspace owned by "m 1/x", the user gets an
            // action on the own row alone.
            members.append(QVariant::fromValue(WorkspaceMemberRow(
                membership.userId.value, membership.profile.displayName.value_or(""),
                TaskListAvatarValue(
                    WorkspaceMembershipAvatar::data(membership.profile, membership.userId, {})),
                membership.userId == me,
                app_logic::WorkspaceMemberSettingsLogic::action(membership, me,
                                                                workspace.memberships))));
        }
        // The host and profile objects are bound, so store changes reach the screen by themselves.
        // The members, flags and pending list are plain values that stay as given until a test
        // writes the root property. The handlers at the end carry typed names, compression,
        // dismissals and navigation back to the host.
        scope.show(
            QStringLiteral(
                "Component { id: profileView\n"
                "  WorkspaceProfileEditor { objectName: \"profile-page-content\"\n"
                "    displayName: root.profile.displayName\n"
                "    imageSelectionInProgress: root.profile.imageSelectionInProgress\n"
                "    avatar: root.profile.avatar; imageSelected: root.profile.imageSelected\n"
                "    emoji: root.profile.emoji; emojiCandidates: root.profile.emojiCandidates\n"
                "    busy: root.profile.busy; saveDisabled: root.profile.saveDisabled\n"
                "    displayNameError: root.profile.displayNameError\n"
                "    draftImageData: root.profile.draftImageData\n"
                "    actions: root.profile.actions; showSave: true\n"
                "    onDisplayNameWritten: text => root.profile.writeDisplayName(text) } }\n"
                "Component { id: notificationsView\n"
                "  Rectangle { objectName: \"notifications-page\"; color: "
                "Env.theme.surface.canvas } }\n"
                "Component { id: backgroundRow\n"
                "  UIFormRow { objectName: \"background-row\"; showsSeparator: false\n"
                "    Text { text: \"Background image\"; color: Env.theme.text.primary } } }\n"
                "Component { id: exitView\n"
                "  UIFormSection { Button { objectName: \"exit-view\"; text: \"Leave\" } } }\n"
                "WorkspaceSettingsScreen { anchors.fill: parent\n"
                "  workspaceId: \"w1\"; storageUsage: \"12 MB\"; name: root.host.name\n"
                "  compressAttachmentImages: root.host.compressAttachmentImages\n"
                "  members: root.members; personal: root.personal; canInvite: root.canInvite\n"
                "  canRename: root.canRename; busy: root.host.busy; nameError: "
                "root.host.nameError\n"
                "  pendingMembers: root.pending; pendingMembersWorkspaceName: root.pendingName\n"
                "  hasProfileError: root.hasProfileError\n"
                "  profileValidationRevision: root.host.profileValidationRevision\n"
                "  profileSaveRevision: root.host.profileSaveRevision; actions: root.host.actions\n"
                "  backgroundImage: backgroundRow; notificationSettings: notificationsView\n"
                "  exitActions: exitView; exitInProgress: root.host.exitInProgress\n"
                "  profile: profileView\n"
                "  onNameWritten: text => root.host.writeName(text)\n"
                "  onCompressAttachmentImagesWritten: compress => "
                "root.host.writeCompression(compress)\n"
                "  onProfileDismiss: root.host.profileDismissed()\n"
                "  onNavigate: route => root.host.navigated(route) }"),
            {{QStringLiteral("host"), QVariant::fromValue(static_cast<QObject*>(&host))},
             {QStringLiteral("profile"), QVariant::fromValue(static_cast<QObject*>(&profile))},
             {QStringLiteral("members"), members},
             {QStringLiteral("personal"), setup.personal},
             {QStringLiteral("canInvite"), setup.canInvite},
             {QStringLiteral("canRename"), setup.canRename},
             {QStringLiteral("hasProfileError"), setup.hasProfileError},
             {QStringLiteral("pending"), setup.pending},
             {QStringLiteral("pendingName"), setup.pendingName}},
            720, 900);
        runtime::runUntilIdle();
    }
    // The body runs before any field is destroyed, so work still queued can finish while the
    // store, the host and the window exist.
    ~SettingsScene() { runtime::runUntilIdle(); }

    [[nodiscard]] app_composition::WorkspaceSharingStore& store() const { return *harness.store; }
    // Null when no item with this identifier is shown, which isShown turns into a plain answer.
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        return testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    [[nodiscard]] bool isShown(const QString& identifier) const {
        return shown(identifier) != nullptr;
    }
    // Runs the loop until the item is present, or gone, as asked, and tells whether that came
    // about. Use it after anything that opens, closes or slides; isShown judges this moment only.
    [[nodiscard]] bool settlesWith(const QString& identifier, bool present) const {
        return runtime::runUntil([&] { return isShown(identifier) == present; });
    }
    // A missing item is reported as a failure besides returning false. Otherwise a check that
    // something is disabled would also pass when it is not there. The answer includes the parents'
    // state, so a control in a disabled form counts as disabled.
    [[nodiscard]] bool enabled(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        EXPECT_NE(item, nullptr) << identifier.toStdString();
        return item != nullptr && item->isEnabled();
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* item = shown(identifier);
        EXPECT_NE(item, nullptr) << identifier.toStdString();
        return item != nullptr ? item->property("text").toString() : QString();
    }
    void click(const QString& identifier) {
        QQuickItem* item = shown(identifier);
        // The assertion leaves this helper and not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        testing::clickItem(scope.window().window(), *item);
        runtime::runUntilIdle();
    }
    // Opens the member's menu and picks its one item.
    void pickMenuItem(const QString& memberId, const QString& item) {
        click(QStringLiteral("app-shell-workspace-member-menu-") + memberId);
        // The item cannot be clicked before the menu is open, so its appearance is awaited first.
        ASSERT_TRUE(settlesWith(item, true)) << item.toStdString();
        click(item);
    }
    void typeName(const QString& text) {
        // The click gives the field focus, and the text is added to what is there. A test that
        // needs an exact name empties the store's name beforehand.
        click(kSettingsName);
        scope.window().typeText(text);
        runtime::runUntilIdle();
    }
    // The name must be one of the keys passed to the scene at the start, as those are the
    // properties the markup is bound to.
    void setRoot(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
        runtime::runUntilIdle();
    }
    // Whether a text item whose text is exactly `text` is shown now.
    [[nodiscard]] bool showsText(const QString& text) const {
        return showsTextBelow(scope.window().window().contentItem(), text);
    }

    // The order of these fields matters. Host and profile are built from the harness's store, so
    // the harness stands before them. Fields are destroyed in reverse, so the window in `scope`
    // goes first, while the objects its bindings read are still alive.
    fixture::LocalAccountFixture account;
    WorkspaceSharingStoreHarness harness;
    testing::WorkspaceSettingsStoreHost host{*harness.store};
    WorkspaceProfileStoreBinding profile{*harness.store};
    domain::Workspace workspace;
    testing::DisplayScopeWindow scope;

private:
    static bool showsTextBelow(QQuickItem* item, const QString& text) {
        // A hidden item ends the search in its branch, so texts inside closed parts do not count.
        if (!item->isVisible()) {
            return false;
        }
        // The type check covers Text items and those derived from them but not an editable field,
        // so a name in a text input is not found. The text must match in full: "Alex" does not
        // match "Alex (you)".
        if (item->inherits("QQuickText") && item->property("text").toString() == text) {
            return true;
        }
        const auto children = item->childItems();
        return std::ranges::any_of(children,
                                   [&](QQuickItem* child) { return showsTextBelow(child, text); });
    }
};

TEST(WorkspaceSettingsScreenTest, TheOwnerSeesEveryMemberTheInvitationAndThePendingMembers) {
    // The second pending member has no name, which is what puts "Unnamed member" on the screen.
    SettingsScene scene({.pending = {QVariant::fromValue(WorkspacePendingMemberRow("p1", "Ren")),
                                     QVariant::fromValue(WorkspacePendingMemberRow("p2", {}))}});

    EXPECT_TRUE(scene.isShown(kSettingsScreen));
    EXPECT_TRUE(scene.showsText(QStringLiteral("Alex (you)")));
    EXPECT_TRUE(scene.showsText(QStringLiteral("Sam")));
    EXPECT_TRUE(scene.showsText(QStringLiteral("Unnamed member")));
    EXPECT_TRUE(scene.isShown(kSettingsMembers));
    EXPECT_TRUE(scene.isShown(kSettingsPending));
    EXPECT_TRUE(scene.isShown(kSettingsInvite));
    EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-settings-members-m 1/x-avatar")));
    EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-m 1/x")));
    EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-u1")));
    EXPECT_FALSE(scene.showsText(QStringLiteral(
        "Inviting someone turns this workspace into a shared one. Your tasks stay as they are. "
        "First, give it a name.")))
        << "not personal";
    scene.scope.snapshotEachLook(QStringLiteral("owner"));

    // The menu of the own row edits the profile where the others remove, so this opens the same
    // sheet as the profile row.
    scene.pickMenuItem(QStringLiteral("u1"), kSettingsProfileEdit);
    EXPECT_FALSE(scene.isShown(QStringLiteral("app-shell-workspace-member-remove-u1")));
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, true)) << "the own row edits the profile";
}

// A screen reader meets each member as one list item named by the member's name, holding the
// menu named for that member.
TEST(WorkspaceSettingsScreenTest, EachMemberRowIsAListItemNamedByTheMember) {
    struct Case {
        const char* id;
        const char* name;
        const char* actions;
    };
    // The row's name carries "(you)" for the user, while the menu is named with the plain name, so
    // the two texts for "u1" differ.
    const Case cases[] = {{"u1", "Alex (you)", "Actions for Alex"},
                          {"m 1/x", "Kim", "Actions for Kim"}};
    SettingsScene scene;
    // This setting holds for the whole process, so it is turned on for these lookups and off again
    // after the cases.
    QAccessible::setActive(true);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.id);
        QQuickItem* button =
            scene.shown(QStringLiteral("app-shell-workspace-member-menu-") + each.id);
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(menu, nullptr);

        // Climbs from the menu button to the nearest list item around it. It ends at null when
        // there is none, which the assertion below reports.
        QAccessibleInterface* row = menu->parent();
        while (row != nullptr && row->role() != QAccessible::ListItem) {
            row = row->parent();
        }

        EXPECT_EQ(menu->text(QAccessible::Name), QString::fromUtf8(each.actions));
        ASSERT_NE(row, nullptr) << "the row is a list item";
        EXPECT_EQ(row->text(QAccessible::Name), QString::fromUtf8(each.name));
    }
    QAccessible::setActive(false);
}

TEST(WorkspaceSettingsScreenTest, AMemberSeesNoMenusWithoutActionsAndNoInvitationWhenNotOffered) {
    // Both kinds run without an invitation on offer: the hint about sharing must stay away from a
    // personal workspace too, as it explains a row that is not there.
    for (const bool personal : {false, true}) {
        SCOPED_TRACE(personal);
        SettingsScene scene({.owner = false, .canInvite = false, .personal = personal});

        EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-u1")));
        EXPECT_FALSE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-b")));
        EXPECT_FALSE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-m 1/x")));
        // The avatar proves that Sam's row is shown, so the missing menu above means a row without
        // actions and not a missing row.
        EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-settings-members-b-avatar")));
        EXPECT_FALSE(scene.isShown(kSettingsInvite));
        EXPECT_FALSE(scene.isShown(kSettingsPending)) << "no pending members, no section";
        EXPECT_FALSE(scene.showsText(QStringLiteral(
            "Inviting someone turns this workspace into a shared one. Your tasks stay as they "
            "are. First, give it a name.")));
        if (!personal) {
            scene.scope.snapshotEachLook(QStringLiteral("member"));
        }
    }
    // Personal and with the invitation offered, the one combination in this test that shows the
    // hint.
    SettingsScene personal({.personal = true});
    EXPECT_TRUE(personal.showsText(QStringLiteral(
        "Inviting someone turns this workspace into a shared one. Your tasks stay as they are. "
        "First, give it a name.")));
}

TEST(WorkspaceSettingsScreenTest, WithoutRenamingTheNameIsPlainTextAndCompressionIsDisabled) {
    SettingsScene scene({.canRename = false});

    // Rules out a busy store as the cause, so the disabled compression below follows from the
    // missing right to rename.
    ASSERT_FALSE(scene.store().busy());
    EXPECT_EQ(scene.text(kSettingsName), QStringLiteral("Team"));
    // The identifier stays the same in both forms, so the type of the item tells plain text from
    // an editable field.
    EXPECT_FALSE(scene.shown(kSettingsName)->inherits("QQuickTextInput"));
    EXPECT_FALSE(scene.enabled(kSettingsCompression));
    EXPECT_TRUE(scene.enabled(kSettingsProfile));
    scene.scope.snapshotEachLook(QStringLiteral("read-only"));

    SettingsScene renaming;
    EXPECT_TRUE(renaming.enabled(kSettingsCompression));
    renaming.click(kSettingsCompression);
    // The store holds the new value although the test has not answered the remote call.
    EXPECT_TRUE(renaming.store().compressAttachmentImages());
    ASSERT_EQ(renaming.harness.remote->imageCompression.count(), 1U);
    // The second recorded argument is the new setting, sent as true after one click.
    EXPECT_TRUE(std::get<1>(renaming.harness.remote->imageCompression.calls()[0]));
}

TEST(WorkspaceSettingsScreenTest, BusyDisablesTheOwnControlsButNeverTheNavigationOrTheHostsViews) {
    SettingsScene scene({.pending = {QVariant::fromValue(WorkspacePendingMemberRow("p1", "Ren"))}});
    // The letter changes the name, and Return then commits it. The remote rename is not answered
    // until further down, so the store stays busy during all the checks between.
    scene.typeName(QStringLiteral("s"));
    scene.scope.window().pressKey(Qt::Key_Return);
    ASSERT_TRUE(runtime::runUntil([&] { return scene.store().busy(); }));
    EXPECT_EQ(scene.host.renames, 1);

    // These act on the workspace or the profile through the store and so have to wait while it is
    // busy.
    for (const QString& off : {kSettingsCompression, kSettingsProfile, kSettingsInvite,
                               QStringLiteral("app-shell-workspace-member-menu-b"),
                               QStringLiteral("app-shell-workspace-member-menu-u1")}) {
        EXPECT_FALSE(scene.enabled(off)) << off.toStdString();
    }
    // Navigation, the host's own row and copying the instructions remain usable during a rename.
    for (const QString& on :
         {kSettingsAttachments, kSettingsNotifications, kSettingsBackgroundRow, kSettingsShare}) {
        EXPECT_TRUE(scene.enabled(on)) << on.toStdString();
    }
    scene.scope.snapshotEachLook(QStringLiteral("busy"));
    // The answer completes the rename; the store leaves its busy state some turns later, so that
    // is awaited before looking at the invitation row.
    scene.harness.remote->rename.answer();
    EXPECT_TRUE(runtime::runUntil([&] { return !scene.store().busy(); }));
    EXPECT_TRUE(scene.enabled(kSettingsInvite));
}

TEST(WorkspaceSettingsScreenTest,
     TheNotificationsRowPushesTheHostsViewAndTheAttachmentRowNavigates) {
    SettingsScene scene;

    // The screen does not open this page itself but hands the host a route with the workspace's
    // id.
    scene.click(kSettingsAttachments);
    ASSERT_EQ(scene.host.navigations.size(), 1U);
    EXPECT_EQ(scene.host.navigations[0].route(),
              app_logic::Route(app_logic::AttachmentManagementRoute{fixture::kWorkspaceID}));

    scene.click(kSettingsNotifications);
    ASSERT_TRUE(scene.settlesWith(kSettingsNotificationsPage, true));
    // Waits until the settings rows have left the screen, so that the back click meets a finished
    // push.
    ASSERT_TRUE(scene.settlesWith(kSettingsProfile, false));
    scene.click(kSettingsBack);
    EXPECT_TRUE(scene.settlesWith(kSettingsProfile, true));
    // Still the one from the attachment row: the notifications page is pushed inside the screen,
    // without telling the host.
    EXPECT_EQ(scene.host.navigations.size(), 1U);
}

TEST(WorkspaceSettingsScreenTest, AProfileErrorAtTheStartShowsTheSheetWhichStaysUntilItIsClosed) {
    SettingsScene scene({.hasProfileError = true});
    ASSERT_TRUE(scene.settlesWith(kSettingsProfilePage, true));
    scene.scope.snapshotEachLook(QStringLiteral("profile-sheet"));

    // The error decides when the sheet opens and not how long it stays, so a user's edits are not
    // closed away when the error clears.
    scene.setRoot("hasProfileError", false);
    EXPECT_TRUE(scene.isShown(kSettingsProfilePage)) << "a fall changes nothing";
    EXPECT_EQ(scene.host.profileDismissals, 0);

    scene.click(kSettingsProfileClose);
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, false));
    EXPECT_EQ(scene.host.profileDismissals, 1);

    // The flag fell before this, so writing true is a real change; the sheet shows again although
    // the user closed it once.
    scene.setRoot("hasProfileError", true);
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, true)) << "a rise shows it again";
    scene.setRoot("hasProfileError", false);
    EXPECT_TRUE(scene.isShown(kSettingsProfilePage));
    // The counterpart without an error at the start: the sheet is closed until something opens it.
    SettingsScene closed;
    EXPECT_FALSE(closed.isShown(kSettingsProfilePage));
}

TEST(WorkspaceSettingsScreenTest, ASavedProfileClosesTheSheetOnceAndEscapeIsOneDismissalToo) {
    SettingsScene scene;
    scene.click(kSettingsProfile);
    ASSERT_TRUE(scene.settlesWith(kSettingsProfilePage, true));

    // The answers are given before the click, so the save can run to its end: the lookup of an
    // earlier attempt finds none, the attempt is stored, the remote profile is updated and the
    // attempt is cleared. Leaving one out would keep the save waiting.
    scene.store().changeDisplayName("Alexa");
    scene.harness.attempts->loads.answer(std::nullopt);
    scene.harness.attempts->saves.answer();
    scene.harness.remote->profileUpdate.answer();
    scene.harness.attempts->clears.answer();
    scene.click(QStringLiteral("app-shell-workspace-profile-save"));

    // The revision moves from 0 to 1 when the save has gone through, and this step is what closes
    // the sheet.
    ASSERT_TRUE(runtime::runUntil([&] { return scene.store().profileSaveRevision() == 1; }));
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, false));
    // One dismissal in total, so the close by the save is not also reported as one by the user.
    EXPECT_EQ(scene.host.profileDismissals, 1);

    scene.click(kSettingsProfile);
    ASSERT_TRUE(scene.settlesWith(kSettingsProfilePage, true));
    scene.scope.window().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, false));
    // The count goes on from the save's dismissal: 1 + 1 for Escape.
    EXPECT_EQ(scene.host.profileDismissals, 2);
}

TEST(WorkspaceSettingsScreenTest, AnExitInProgressDisablesTheWholeFormButNotAnOpenProfileSheet) {
    SettingsScene scene({.pending = {QVariant::fromValue(WorkspacePendingMemberRow("p1", "Ren"))}});
    // The sheet is opened before the exit starts, as the form and its profile row are disabled
    // from then on.
    scene.click(kSettingsProfile);
    ASSERT_TRUE(scene.settlesWith(kSettingsProfilePage, true));

    // Spawned and not awaited, since the test gives the exit no answer and has to look at the
    // screen while it is in progress.
    runtime::spawn([&]() -> QCoro::Task<void> { co_await scene.store().leaveWorkspace(); });
    ASSERT_TRUE(runtime::runUntil([&] { return scene.store().workspaceExitInProgress(); }));

    // Reaches further than a busy store does: the attachment, notification, background and share
    // rows, which stay enabled during a rename, are off here, and so is the host's own exit view.
    for (const QString& off :
         {kSettingsAttachments, kSettingsNotifications, kSettingsBackgroundRow, kSettingsShare,
          kSettingsInvite, kSettingsName, QStringLiteral("exit-view")}) {
        EXPECT_FALSE(scene.enabled(off)) << off.toStdString();
    }
    // The sheet is kept out of the disabled form, so the user can still close it during an exit.
    EXPECT_TRUE(scene.enabled(kSettingsProfileClose));
    scene.click(kSettingsProfileClose);
    EXPECT_TRUE(scene.settlesWith(kSettingsProfilePage, false));
    EXPECT_EQ(scene.host.profileDismissals, 1);
}

TEST(WorkspaceSettingsScreenTest, RemovingAMemberAsksFirstAndOnlyTheConfirmationRemoves) {
    SettingsScene scene;

    scene.pickMenuItem(QStringLiteral("b"), QStringLiteral("app-shell-workspace-member-remove-b"));
    ASSERT_TRUE(scene.settlesWith(kSettingsRemoveConfirm, true));
    EXPECT_EQ(scene.text(kSettingsRemoveMessage),
              QStringLiteral("Remove Sam from this workspace? Their assignments and comments will "
                             "show as “Former member”."));
    scene.scope.snapshotEachLook(QStringLiteral("removal"));
    // Cancelling must leave no trace: the host has recorded no removal when the next member is
    // asked about.
    scene.click(kSettingsRemoveCancel);
    ASSERT_TRUE(scene.settlesWith(kSettingsRemoveConfirm, false));
    EXPECT_TRUE(scene.host.removals.empty());

    scene.pickMenuItem(QStringLiteral("m 1/x"),
                       QStringLiteral("app-shell-workspace-member-remove-m 1/x"));
    ASSERT_TRUE(scene.settlesWith(kSettingsRemoveConfirm, true));
    // The question now names Kim, so nothing is left of the cancelled one about Sam. The space
    // after the name makes sure that it is the whole name.
    EXPECT_TRUE(scene.text(kSettingsRemoveMessage).startsWith(QStringLiteral("Remove Kim ")));
    scene.click(kSettingsRemoveConfirm);

    EXPECT_TRUE(scene.settlesWith(kSettingsRemoveConfirm, false)) << "closed at once";
    EXPECT_EQ(scene.host.removals, std::vector<std::string>{"m 1/x"});
    // The host has the removal as soon as it is confirmed, while the remote call follows in the
    // store's own time and is awaited.
    ASSERT_TRUE(
        runtime::runUntil([&] { return scene.harness.remote->removeMember.count() == 1U; }));
    EXPECT_EQ(std::get<1>(scene.harness.remote->removeMember.calls()[0]), domain::UserId{"m 1/x"});
    // The rows come from the root's members, which nothing here replaces; a removal by itself does
    // not edit that list.
    EXPECT_TRUE(scene.isShown(QStringLiteral("app-shell-workspace-member-menu-m 1/x")))
        << "the row stays until new members arrive";
}

TEST(WorkspaceSettingsScreenTest, TheInvitationRowPointsTheShareAnchorFirstWhenThereIsOne) {
    for (const bool anchored : {false, true}) {
        SCOPED_TRACE(anchored);
        SettingsScene scene;
        UIPresentationAnchor share;
        if (anchored) {
            // The anchor is set in the environment of the screen's own item, where the invitation
            // row can find it. The round without one shows that an anchor is not required to
            // invite.
            Env::of(scene.shown(kSettingsScreen))->setActivityShareAnchor(&share);
        }

        scene.click(kSettingsInvite);

        EXPECT_EQ(scene.host.invites, 1);
        if (anchored) {
            ASSERT_NE(share.view(), nullptr);
            // The anchor's view is a child of the invitation row, so whatever is presented from it
            // is placed at that row.
            EXPECT_EQ(share.view()->parentItem(), scene.shown(kSettingsInvite));
        }
    }
}

TEST(WorkspaceSettingsScreenTest, TheShareRowCopiesTheInstructionsNamingTheGivenOrTheEditedName) {
    const QVariantList pending{QVariant::fromValue(WorkspacePendingMemberRow("p1", "Ren"))};
    struct Case {
        const char* name;
        QVariant pendingName;
        std::string named;
    };
    // The field reads "Famly" in both cases. The given name "Old" still wins over it, and without
    // one the edited name is used.
    const Case cases[] = {{"edited", QVariant(), "Famly"}, {"given", QStringLiteral("Old"), "Old"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SettingsScene scene({.pending = pending, .pendingName = each.pendingName});
        // Empties the name first, as typing adds to the text in the field and would otherwise
        // leave parts of "Team" in it.
        scene.store().changeName("");
        runtime::runUntilIdle();
        scene.typeName(QStringLiteral("Famly"));
        ASSERT_EQ(scene.store().name(), QStringLiteral("Famly"));

        scene.click(kSettingsShare);

        // The clipboard is shared by both rounds, and as the expected names differ, the second
        // cannot pass on what the first one left there.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString::fromStdString(l10n::WorkspaceSharing::pendingMembersShareText(
                      l10n::AppLocale::en, each.named)));
        // The edited name was used as a draft: clicking the share row neither commits the rename
        // nor needs it.
        EXPECT_EQ(scene.harness.remote->rename.count(), 0U) << "nothing was committed";
    }
}

TEST(WorkspaceSettingsScreenTest, ABlankOrTooLongNameIsRefusedWithItsMessageAndKeptAsTyped) {
    SettingsScene blank;
    blank.store().changeName("");
    runtime::runUntilIdle();
    blank.typeName(QStringLiteral("   "));
    blank.scope.window().pressKey(Qt::Key_Return);
    // A name of spaces is stopped at the screen, so not even the host hears of it. The long name
    // below gets one step further, to the store.
    EXPECT_EQ(blank.host.renames, 0) << "Return commits nothing";
    EXPECT_EQ(blank.harness.remote->rename.count(), 0U);

    SettingsScene scene;
    scene.store().changeName("");
    runtime::runUntilIdle();
    // Fifty times "e" with a combining accent: 50 characters to a reader but 100 UTF-16 units. It
    // fits the field's limit and is still too long for the store, which is how the test gets the
    // store's refusal through the screen.
    QString combining;
    for (int i = 0; i < 50; ++i) {
        combining += QStringLiteral("e\u0301");
    }
    scene.typeName(combining);
    ASSERT_EQ(scene.store().name(), combining) << "the field takes 50 characters";
    scene.scope.window().pressKey(Qt::Key_Return);

    ASSERT_TRUE(scene.settlesWith(kSettingsNameError, true));
    EXPECT_EQ(scene.text(kSettingsNameError),
              QStringLiteral("Enter a workspace name of 1–50 characters."));
    // The host was asked once and the remote not at all, which places the refusal in the store
    // between them.
    EXPECT_EQ(scene.host.renames, 1);
    EXPECT_EQ(scene.harness.remote->rename.count(), 0U) << "the store refused it";
    // The refused text stays in the store, so the user can shorten it instead of typing it again.
    EXPECT_EQ(scene.store().name(), combining) << "kept as typed";
    scene.scope.snapshotEachLook(QStringLiteral("name-error"));
}

}  // namespace
}  // namespace quorla::ui
