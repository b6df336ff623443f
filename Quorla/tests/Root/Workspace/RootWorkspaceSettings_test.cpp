// The workspace settings route's screen over a real environment: an account started against the
// local server of record (linked to its test identity where inviting needs it), its settings
// destination loaded offscreen and driven by clicks.
#include "Quorla/Root/Workspace/RootWorkspaceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootPersonalWorkspace.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceHostFactory.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Quorla/tests/Root/Workspace/RootWorkspaceTestAccount.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace {

using app_composition::WorkspaceSharingStore;
using nlohmann::json;
using runtime::runUntil;
using runtime::runUntilIdle;

const QString kSettingsForm = QStringLiteral("app-shell-workspace-settings");
const QString kSettingsInvite = QStringLiteral("app-shell-workspace-settings-invite");
const QString kSettingsShare = QStringLiteral("app-shell-workspace-invitation-share");
const QString kSettingsLinkAccount = QStringLiteral("app-shell-workspace-profile-link-account");
const QString kSettingsProfileClose = QStringLiteral("app-shell-workspace-profile-close");

using SettingsAccount = testing::RootWorkspaceTestAccount;

// The settings route's screen over a host of its own, as the destinations make it.
class SettingsView {
public:
    // The sheets are as wide as a form sheet at most (680) when nothing bounds them: `width`
    // leaves room for them.
    explicit SettingsView(SettingsAccount& account, bool autoInvite = false,
                          std::function<void()> onAutomaticInvitationShared = {}, int width = 520)
        : host(account.environment,
               {.isNew = false,
                .invitationToken = std::nullopt,
                .autoInvite = autoInvite,
                .onComplete = {},
                .onAutomaticInvitationShared = std::move(onAutomaticInvitationShared),
                .onPrepared = {},
                .displaySettings = nullptr}) {
        scope.show(
            QStringLiteral("SheetHeaderHost { anchors.fill: parent\n"
                           "  Loader { anchors.fill: parent\n"
                           "    Component.onCompleted: setSource("
                           "\"qrc:/qt/qml/Quorla/App/RootWorkspaceSettingsDestination.qml\", "
                           "{\"host\": root.host}) } }"),
            {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}}, width, 900);
        runUntilIdle();
    }

    // The screen goes first, with its host views, while the account still runs.
    ~SettingsView() {
        scope.show(QStringLiteral("Item {}"));
        runUntilIdle();
    }
    SettingsView(const SettingsView&) = delete;
    SettingsView& operator=(const SettingsView&) = delete;

    [[nodiscard]] QQuickItem* shown(const QString& name) const {
        return ui::testing::shownIdentified(scope.window().window().contentItem(), name);
    }
    [[nodiscard]] RootWorkspaceSettings* settings() const {
        QQuickItem* content = shown(QStringLiteral("app-shell-workspace-settings-content"));
        return content != nullptr ? qobject_cast<RootWorkspaceSettings*>(
                                        content->property("settings").value<QObject*>())
                                  : nullptr;
    }
    [[nodiscard]] bool settlesWith(const QString& name, bool present = true) const {
        return runUntil([&] { return (shown(name) != nullptr) == present; },
                        std::chrono::seconds(20));
    }
    void click(const QString& name) {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        ui::testing::clickItem(scope.window().window(), *item);
        runUntilIdle();
    }
    // The press of the last button of that name shown, the topmost sheet's, through its own
    // clicked signal (a synthesized click does not reach a sheet's header button offscreen).
    void pressButton(const QString& name) {
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item->isVisible()) {
                return;
            }
            if (item->objectName() == name) {
                found.push_back(item);
            }
            for (QQuickItem* child : item->childItems()) {
                collect(child);
            }
        };
        collect(scope.window().window().contentItem());
        ASSERT_FALSE(found.empty()) << name.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(found.back(), "clicked"));
        runUntilIdle();
    }

    RootWorkspaceHost host;
    ui::testing::DisplayScopeWindow scope;
};

TEST(RootWorkspaceSettingsTest, ThePersonalWorkspacesSettingsShowTheirRowsAndHostViews) {
    SettingsAccount account(false);
    SettingsView view(account);
    ASSERT_TRUE(view.settlesWith(kSettingsForm)) << account.server.errorOutput();
    auto* settings = view.settings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(runUntil([&] { return !settings->members().isEmpty(); }));

    // The user's own row, first and with the profile action; the owner may invite, which turns
    // the workspace into a shared one.
    const std::vector<ui::WorkspaceMemberRow> rows = settings->memberRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.front().isCurrentUser());
    EXPECT_EQ(rows.front().id(), account.environment->accountLink().user()->uid);
    EXPECT_TRUE(settings->personal());
    EXPECT_TRUE(settings->canInvite());
    EXPECT_TRUE(settings->canRename());
    EXPECT_EQ(settings->workspaceId().toStdString(), account.workspaceIds().front().value);
    // The storage line: what the server published, nothing used of its 5 GiB.
    EXPECT_TRUE(runUntil([&] {
        return settings->storageUsage() == QStringLiteral("Zero KB / 5 GB");
    })) << settings->storageUsage().toStdString();

    // The name as stored disables the rename; another name allows it.
    EXPECT_TRUE(settings->renameDisabled());
    settings->writeName(QStringLiteral("Home base"));
    EXPECT_FALSE(settings->renameDisabled());
    settings->writeName(settings->exitWorkspace().name());
    EXPECT_TRUE(settings->renameDisabled());

    // The host views in their slots: the background image row and the notification settings.
    ASSERT_TRUE(view.settlesWith(QStringLiteral("app-shell-workspace-background-image-host")));
    ASSERT_TRUE(view.settlesWith(QStringLiteral("app-shell-workspace-settings-notifications")));
    // The last workspace: its deletion shows, to say why it cannot go; no leave.
    EXPECT_TRUE(settings->hasExitSection());
    EXPECT_FALSE(settings->leaveAvailability().visible());
    EXPECT_TRUE(settings->deleteAvailability().visible());

    view.click(QStringLiteral("app-shell-workspace-settings-notifications"));
    ASSERT_TRUE(view.settlesWith(QStringLiteral("app-shell-workspace-notifications-host")));
    ASSERT_TRUE(view.settlesWith(kSettingsForm, false));
}

TEST(RootWorkspaceSettingsTest, AnAnonymousInviteAsksForTheLinkAndADeletionShowsThePersonalList) {
    SettingsAccount account(false);
    const domain::WorkspaceId personal = account.workspaceIds().front();
    const domain::WorkspaceId team = account.makeTeam();
    ASSERT_EQ(account.shownWorkspace(), std::optional(team));
    ui::AppNavigator& navigator = *account.environment->navigator();

    SettingsView view(account);
    ASSERT_TRUE(view.settlesWith(kSettingsInvite)) << account.server.errorOutput();
    auto* settings = view.settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->personal());
    EXPECT_TRUE(settings->canInvite());
    ASSERT_EQ(settings->memberRows().size(), 1u);
    EXPECT_EQ(settings->memberRows().front().displayName(), "Kai");
    ASSERT_TRUE(view.settlesWith(QStringLiteral("app-shell-workspace-background-image-host")));
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-shared"));

    // Not linked: the prompt, and no notice.
    view.click(kSettingsInvite);
    ASSERT_TRUE(view.settlesWith(kSettingsLinkAccount)) << account.server.errorOutput();
    EXPECT_FALSE(account.environment->notices->activeNotice().has_value());
    EXPECT_FALSE(view.host.invitation().has_value());
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-link-required"));
    view.click(kSettingsLinkAccount);
    ASSERT_TRUE(view.settlesWith(kSettingsLinkAccount, false));
    EXPECT_TRUE(std::ranges::any_of(navigator.state().path, [](const app_logic::Route& route) {
        return std::holds_alternative<app_logic::AuthRoute>(route);
    }));

    // The owner deletes the shared workspace: the personal one's first list shows.
    ASSERT_TRUE(settings->deleteAvailability().visible());
    view.click(QStringLiteral("app-shell-workspace-exit-delete"));
    ASSERT_TRUE(view.settlesWith(QStringLiteral("app-shell-workspace-exit-alert-confirm")));
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-delete-alert"));
    view.click(QStringLiteral("app-shell-workspace-exit-alert-confirm"));
    ASSERT_TRUE(runUntil(
        [&] { return navigator.state().taskList.workspaceId == std::optional(personal.value); },
        std::chrono::seconds(30)))
        << account.server.errorOutput();
    EXPECT_TRUE(std::holds_alternative<app_logic::TaskListRoute::FirstList>(
        navigator.state().taskList.selection));
}

TEST(RootWorkspaceSettingsTest, TheTaskListAfterAnExitIsTheRemainingPersonalOrFirstWorkspaces) {
    SettingsAccount account(false);
    const domain::WorkspaceId personal = account.workspaceIds().front();
    const domain::UserId me{account.environment->accountLink().user()->uid};
    ui::AppNavigator& navigator = *account.environment->navigator();
    const domain::WorkspaceId exited{"exited"};
    const domain::WorkspaceId other{"other"};
    struct Case {
        const char* name;
        RootWorkspaceExitContext context;
        // The task list's workspace afterwards.
        std::optional<std::string> shown;
    };
    const std::vector<Case> cases{
        // The account's fresher state of the same user wins: the personal workspace remains.
        {"fresher state", {me, std::nullopt, {exited, other}}, personal.value},
        // Another user: nothing changes.
        {"another user",
         {domain::UserId{"someone-else"}, std::nullopt, {exited, other}},
         "unchanged"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navigator.showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::Today{}, .workspaceId = "unchanged"});
        rootReturnToTaskList(*account.environment, exited, c.context);
        EXPECT_EQ(navigator.state().taskList.workspaceId, c.shown);
    }
    // Exiting the personal workspace itself leaves no workspace in the account's state.
    rootReturnToTaskList(*account.environment, personal, {me, personal, {personal}});
    EXPECT_EQ(navigator.state().taskList.workspaceId, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<app_logic::TaskListRoute::FirstList>(
        navigator.state().taskList.selection));
}

TEST(RootWorkspaceSettingsTest, ALinkedOwnersInviteSharesAtOnceEachTimeWithANewIdentity) {
    SettingsAccount account(true);
    ASSERT_TRUE(account.environment->accountLink().hasLinkedAccount());
    const domain::WorkspaceId team = account.makeTeam();
    ASSERT_EQ(account.shownWorkspace(), std::optional(team));
    int automatic = 0;
    SettingsView view(account, true, [&] { ++automatic; });
    // Opened to invite: the share sheet comes by itself, and the owner is told once.
    ASSERT_TRUE(view.settlesWith(kSettingsShare)) << account.server.errorOutput();
    ASSERT_TRUE(view.host.invitation().has_value());
    EXPECT_EQ(automatic, 1);
    const WorkspaceInvitationPresentation first = *view.host.invitation();
    EXPECT_TRUE(first.url.starts_with("https://invite.quorla.localhost/")) << first.url;
    EXPECT_EQ(first.message, "You’re invited to “Team” on Quorla. Open the link to join.\n" +
                                 first.url + "\n(This link works once and expires in 3 days.)");
    EXPECT_EQ(view.shown(kSettingsShare)->property("text").toString().toStdString(), first.message);
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-share-sheet"));

    // Closed, then invited again from the screen: a new presentation.
    auto* settings = view.settings();
    ASSERT_NE(settings, nullptr);
    settings->closeInvitation();
    ASSERT_TRUE(view.settlesWith(kSettingsShare, false));
    view.click(kSettingsInvite);
    ASSERT_TRUE(view.settlesWith(kSettingsShare)) << account.server.errorOutput();
    ASSERT_TRUE(view.host.invitation().has_value());
    EXPECT_NE(view.host.invitation()->id, first.id);
    EXPECT_EQ(automatic, 2);
}

TEST(RootWorkspaceSettingsTest, TheInvitationProfileSheetClosesToTheDraftOrToTheShareSheet) {
    SettingsAccount account(true);
    int automatic = 0;
    // Opened to invite from the personal workspace: a profile and a name are asked for first.
    SettingsView view(
        account, true, [&] { ++automatic; }, 720);
    ASSERT_TRUE(view.settlesWith(kSettingsProfileClose)) << account.server.errorOutput();
    WorkspaceSharingStore& store = *view.host.store();
    ASSERT_TRUE(store.invitationProfilePresented());
    const QString draft = store.displayName();
    store.changeDisplayName("Someone else");
    runUntilIdle();
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-invitation-profile"));

    // A failed save marks the sheet's field, not the settings' own profile row.
    if (store.invitationNeedsWorkspaceName()) {
        store.changeInvitationWorkspaceName("Team");
    }
    store.changeDisplayName("");
    runtime::runToCompletion(store.saveProfileAndCreateInvitation());
    EXPECT_TRUE(store.displayNameFeedback().has_value());
    EXPECT_TRUE(store.invitationProfilePresented());
    EXPECT_FALSE(view.settings()->hasProfileError());

    // Closed by its button: the draft as before, no share sheet.
    view.pressButton(kSettingsProfileClose);
    ASSERT_TRUE(runUntil([&] { return !store.invitationProfilePresented(); }));
    EXPECT_TRUE(runUntil([&] { return view.shown(kSettingsProfileClose) == nullptr; }))
        << "the sheet is still shown";
    EXPECT_EQ(store.displayName(), draft);
    EXPECT_FALSE(view.host.invitation().has_value());
    EXPECT_EQ(view.shown(kSettingsShare), nullptr);
    EXPECT_EQ(automatic, 0);
    view.scope.snapshotEachLook(QStringLiteral("workspace-settings-invitation-profile-closed"));

    // Invited again and saved: the sheet closes, the share sheet opens, the owner is told once.
    runtime::runToCompletion(view.host.invite(), std::chrono::seconds(30));
    ASSERT_TRUE(runUntil([&] { return store.invitationProfilePresented(); }));
    store.changeDisplayName("Kai");
    if (store.invitationNeedsWorkspaceName()) {
        store.changeInvitationWorkspaceName("Team");
    }
    runtime::runToCompletion(store.saveProfileAndCreateInvitation(), std::chrono::seconds(30));
    ASSERT_TRUE(view.settlesWith(kSettingsShare)) << account.server.errorOutput();
    EXPECT_FALSE(store.invitationProfilePresented());
    ASSERT_TRUE(view.host.invitation().has_value());
    EXPECT_NE(view.host.invitation()->message.find("“Team”"), std::string::npos)
        << view.host.invitation()->message;
    EXPECT_EQ(automatic, 1);
}

TEST(RootWorkspaceSettingsTest, ShownAgainForTheSameIdentityTheyInviteAgainWithoutARebuild) {
    SettingsAccount account(true);
    account.makeTeam();
    int prepared = 0;
    int automatic = 0;
    RootWorkspaceHost host(
        account.environment,
        {.isNew = false,
         .invitationToken = std::nullopt,
         .autoInvite = true,
         .onComplete = {},
         .onAutomaticInvitationShared = [&] { ++automatic; },
         .onPrepared =
             [&](const std::shared_ptr<app_composition::WorkspaceSharingStore>&) { ++prepared; },
         .displaySettings = nullptr});
    host.appear();
    ASSERT_TRUE(runUntil([&] { return host.invitation().has_value(); }, std::chrono::seconds(30)))
        << account.server.errorOutput();
    const QUuid first = host.invitation()->id;
    const auto* store = host.store().get();
    host.clearInvitation();
    host.disappear();

    host.appear();
    ASSERT_TRUE(runUntil([&] { return host.invitation().has_value(); }, std::chrono::seconds(30)))
        << account.server.errorOutput();
    EXPECT_NE(host.invitation()->id, first);
    EXPECT_EQ(host.store().get(), store);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(automatic, 2);
    host.disappear();
}

// Started again for a user who has one, the server answers the same personal workspace.
TEST(RootPersonalWorkspaceTest, ThePersonalListShowsUnlessAnInvitationWaitsOrAnotherUserCame) {
    SettingsAccount account(false);
    const domain::WorkspaceId personal = account.workspaceIds().front();
    const domain::WorkspaceId team = account.makeTeam();
    ui::AppNavigator& navigator = *account.environment->navigator();
    const std::string me = account.environment->accountLink().user()->uid;
    const auto shownOnce = [&](const std::string& userID) {
        navigator.showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::Today{}, .workspaceId = team.value});
        runtime::runToCompletion(
            rootEnsurePersonalWorkspace(account.environment, userID, l10n::AppLocale::en),
            std::chrono::seconds(30));
        runUntilIdle();
        return navigator.state().taskList.workspaceId;
    };

    // A pending invitation keeps the list where it was; the same with another user's start.
    account.harness.invitationLinks().receive(
        {app_logic::InvitationLinkResolution::Token{std::string(43, 'A')}});
    ASSERT_TRUE(account.harness.invitationLinks().state().pending.has_value());
    EXPECT_EQ(shownOnce(me), std::optional(team.value));
    account.harness.invitationLinks().cancel();
    ASSERT_FALSE(account.harness.invitationLinks().state().pending.has_value());
    EXPECT_EQ(shownOnce("someone-else"), std::optional(team.value));
    EXPECT_FALSE(account.environment->notices->activeNotice().has_value());

    // Otherwise its first list.
    EXPECT_EQ(shownOnce(me), std::optional(personal.value));
    EXPECT_TRUE(std::holds_alternative<app_logic::TaskListRoute::FirstList>(
        navigator.state().taskList.selection));
    EXPECT_EQ(account.shownWorkspace(), std::optional(personal));
}

TEST(RootWorkspaceSettingsTest, InvitingFromTheTaskListOpensSettingsThatInviteOnceByThemselves) {
    SettingsAccount account(false);
    const domain::WorkspaceId team = account.makeTeam();
    ui::AppNavigator& navigator = *account.environment->navigator();
    const RootAwaitedInvitation awaited = std::make_shared<std::optional<domain::WorkspaceId>>();
    rootInviteMembers(*account.environment, awaited)();
    EXPECT_EQ(*awaited, std::optional(team));
    ASSERT_FALSE(navigator.state().path.empty());
    EXPECT_TRUE(
        std::holds_alternative<app_logic::WorkspaceSettingsRoute>(navigator.state().path.back()));

    // The first settings invite by themselves (not linked: the store asks for the link); the
    // wait ends with them, so the next ones do not.
    const MakeRootWorkspaceHost hosts =
        rootWorkspaceSettingsHosts(*account.environment, nullptr, awaited);
    for (const bool invites : {true, false}) {
        SCOPED_TRACE(invites);
        const std::unique_ptr<RootWorkspaceHost> host(hosts(nullptr));
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(awaited->has_value());
        host->appear();
        // The invitation follows the store's start, which reads the database on the pool.
        ASSERT_TRUE(runUntil([&] { return host->store() != nullptr && !host->store()->busy(); }));
        const auto& notice = host->store()->notice();
        EXPECT_EQ(notice.has_value() &&
                      notice->key == app_logic::WorkspaceSharingFeedbackKey::linkRequired,
                  invites);
        host->disappear();
    }
}

// The task list shows "Team" while the personal workspace is the one awaited: its settings leave
// the invitation to the user, and the wait ends all the same.
TEST(RootWorkspaceSettingsTest, SettingsWhileAnotherWorkspaceIsAwaitedDoNotInvite) {
    SettingsAccount account(false);
    ASSERT_EQ(account.workspaceIds().size(), 1U);
    const domain::WorkspaceId personal = account.workspaceIds().front();
    const domain::WorkspaceId team = account.makeTeam();
    ASSERT_EQ(account.shownWorkspace(), std::optional(team));
    const RootAwaitedInvitation awaited =
        std::make_shared<std::optional<domain::WorkspaceId>>(personal);

    const std::unique_ptr<RootWorkspaceHost> host(
        rootWorkspaceSettingsHosts(*account.environment, nullptr, awaited)(nullptr));

    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(awaited->has_value());
    host->appear();
    ASSERT_TRUE(runUntil([&] { return host->store() != nullptr && !host->store()->busy(); }));
    EXPECT_FALSE(host->store()->notice().has_value()) << "no invitation, so no link asked for";
    host->disappear();
}

}  // namespace
}  // namespace quorla::app
