// The root's workspace flows over a real environment: an account started against the local server
// of record (linked to its test identity where inviting or joining needs it), the window's
// navigator and the process's invitation link store.
#include "Quorla/Root/Workspace/RootWorkspaceFlows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQmlPropertyMap>
#include <QTemporaryDir>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceFeedback.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Quorla/tests/Root/Workspace/RootWorkspaceTestAccount.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace {

using app_logic::InvitationLinkSession;
using runtime::runUntil;
using runtime::runUntilIdle;
using testing::RootWorkspaceTestAccount;

// Handed to the link store and to acceptInvitation, and expected back unchanged as the navigator's
// token text. No test here creates an invitation for it.
const std::string kWorkspaceFlowsToken(43, 'A');

template <class Case>
bool workspaceFlowsLastIs(const std::vector<app_logic::Route>& path) {
    // The empty check comes first because back() on an empty vector is undefined; an empty path
    // counts as no match.
    return !path.empty() && std::holds_alternative<Case>(path.back());
}

// The flows over an account whose update gate has let the start-up through, as the root's
// effects do once the window shows.
class WorkspaceFlowsScene {
public:
    // The members are made in their declared order: the account, the flows over its environment,
    // then the navigator. The wait lets the tests start from a settled session. It uses EXPECT
    // because a constructor cannot hold an ASSERT, which returns; a failure prints the server's
    // own errors.
    explicit WorkspaceFlowsScene(bool link)
        : account(link), flows(makeFlows(account)), navigator(*account.environment->navigator()) {
        EXPECT_TRUE(runUntil([&] {
            return flows->invitationLinkSession() != InvitationLinkSession::loading;
        })) << account.server.errorOutput();
    }
    // The flows end while the account and its environment still live, and the loop then runs so
    // that tasks they leave behind can unwind before the members go.
    ~WorkspaceFlowsScene() {
        flows.reset();
        runUntilIdle();
    }
    WorkspaceFlowsScene(const WorkspaceFlowsScene&) = delete;
    WorkspaceFlowsScene& operator=(const WorkspaceFlowsScene&) = delete;

    // Static, as it runs while the scene is still being constructed. The gate's start has
    // completed before the flows exist, so they never see it unstarted.
    static std::unique_ptr<RootWorkspaceFlows> makeFlows(RootWorkspaceTestAccount& account) {
        runtime::runToCompletion(account.environment->updateGate->start(),
                                 std::chrono::seconds(30));
        return std::make_unique<RootWorkspaceFlows>(account.environment, nullptr);
    }

    [[nodiscard]] app_composition::InvitationLinkStore& links() {
        return account.harness.invitationLinks();
    }

    // Stands first so that it is destroyed last: the flows use its environment and the navigator
    // is a reference into it.
    RootWorkspaceTestAccount account;
    std::unique_ptr<RootWorkspaceFlows> flows;
    ui::AppNavigator& navigator;
};

// Follows one invitation through its stages: submitting the sheet leaves the new workspace's id
// pending, the sheet's dismissal takes that id, and the link that then arrives is the
// presentation.
TEST(RootWorkspaceFlowsTest, ASharedWorkspaceIsInvitedOnlyOnceTheSheetClosedOverItsTaskList) {
    WorkspaceFlowsScene scene(true);
    ASSERT_EQ(scene.flows->invitationLinkSession(), InvitationLinkSession::linkedReady);
    const domain::WorkspaceId personal = scene.account.workspaceIds().front();
    scene.navigator.setNewWorkspacePresented(true);
    // newWorkspaceHosts() returns a factory, and the second call makes the host, which the test
    // owns. The host has no store until it has appeared and the loop has run, hence the wait
    // before the names are typed in.
    std::unique_ptr<RootWorkspaceHost> host(scene.flows->newWorkspaceHosts()(nullptr));
    ASSERT_NE(host, nullptr);
    host->appear();
    ASSERT_TRUE(runUntil([&] { return host->store() != nullptr; }));
    EXPECT_EQ(scene.flows->newWorkspaceStore(), host->store());
    host->store()->changeName("Team");
    host->store()->changeDisplayName("Kai");

    runtime::runToCompletion(host->submitNewSharedWorkspace(), std::chrono::seconds(60));
    // The sheet closed over the new workspace's first list; its invitation waits for the
    // dismissal.
    ASSERT_TRUE(scene.flows->pendingCreatedWorkspaceInvitation().has_value())
        << scene.account.server.errorOutput();
    const domain::WorkspaceId team = *scene.flows->pendingCreatedWorkspaceInvitation();
    EXPECT_NE(team, personal);
    EXPECT_FALSE(scene.navigator.newWorkspacePresented());
    EXPECT_EQ(scene.navigator.state().taskList.workspaceId, std::optional(team.value));
    EXPECT_TRUE(std::holds_alternative<app_logic::TaskListRoute::FirstList>(
        scene.navigator.state().taskList.selection));
    EXPECT_EQ(scene.account.shownWorkspace(), std::optional(team));
    EXPECT_EQ(scene.flows->newWorkspaceStore(), nullptr);
    // The loop runs dry before the check, so an invitation started too early would have had its
    // chance to show.
    runUntilIdle();
    EXPECT_FALSE(scene.flows->createdInvitation().has_value());
    host->disappear();
    host.reset();

    // The pending id is gone as soon as this call returns, so a second dismissal finds nothing to
    // invite to. The link itself needs the server and is waited for.
    scene.flows->newWorkspaceDidDismiss();
    EXPECT_FALSE(scene.flows->pendingCreatedWorkspaceInvitation().has_value());
    ASSERT_TRUE(runUntil([&] { return scene.flows->createdInvitation().has_value(); },
                         std::chrono::seconds(30)))
        << scene.account.server.errorOutput();
    const WorkspaceInvitationPresentation first = *scene.flows->createdInvitation();
    EXPECT_TRUE(first.url.starts_with("https://invite.quorla.localhost/")) << first.url;
    EXPECT_EQ(first.message, "You’re invited to “Team” on Quorla. Open the link to join.\n" +
                                 first.url + "\n(This link works once and expires in 3 days.)");
    // The same presentation as QML reads it, a map with the url; once closed, the value is invalid
    // instead of an empty map.
    EXPECT_EQ(scene.flows->createdInvitationValue().toMap().value("url").toString().toStdString(),
              first.url);
    scene.flows->closeCreatedInvitation();
    EXPECT_FALSE(scene.flows->createdInvitationValue().isValid());

    // Shared again while the list shows that workspace: a new presentation; while it shows
    // another one: nothing.
    runtime::runToCompletion(scene.flows->shareCreatedWorkspaceInvitation(team),
                             std::chrono::seconds(30));
    ASSERT_TRUE(scene.flows->createdInvitation().has_value());
    // Each sharing gets an id of its own, so two presentations for the same workspace can be told
    // apart.
    EXPECT_NE(scene.flows->createdInvitation()->id, first.id);
    scene.flows->closeCreatedInvitation();
    runtime::CancellationToken uncancelled;
    // Moves the task list to the personal workspace. The sharing that follows still names the
    // team, which is no longer the one shown, and ends with neither a presentation nor a notice.
    ASSERT_TRUE(runtime::runToCompletion(
        scene.account.environment->taskList(nullptr).store().selectWorkspaceAfterSharing(
            personal, uncancelled),
        std::chrono::seconds(30)));
    runtime::runToCompletion(scene.flows->shareCreatedWorkspaceInvitation(team),
                             std::chrono::seconds(30));
    EXPECT_FALSE(scene.flows->createdInvitation().has_value());
    EXPECT_FALSE(scene.account.environment->notices->activeNotice().has_value());
}

// An account without a link cannot invite. The flow turns that refusal into a route: it remembers
// the workspace, opens its settings, and their own store asks for the link once they appear.
TEST(RootWorkspaceFlowsTest, AnAnonymousOwnersCreatedWorkspaceIsInvitedFromItsSettings) {
    WorkspaceFlowsScene scene(false);
    const domain::WorkspaceId team = scene.account.makeTeam();
    runtime::runToCompletion(scene.flows->shareCreatedWorkspaceInvitation(team),
                             std::chrono::seconds(30));
    // The link asked for is no failure: the settings open to invite by themselves.
    EXPECT_FALSE(scene.flows->createdInvitation().has_value());
    // The refused call's own notice may show; the flow adds none of its own.
    const auto notice = scene.account.environment->notices->activeNotice();
    // No notice passes, and so does one with other words. The text streamed below is read just
    // when the check fails, which takes a notice, so the empty optional is never dereferenced.
    EXPECT_TRUE(!notice ||
                notice->message !=
                    ui::WorkspaceSharingCopy::feedback(
                        app_logic::WorkspaceSharingFeedbackKey::linkRequired, l10n::AppLocale::en))
        << notice->message;
    EXPECT_EQ(scene.flows->workspaceAwaitingInvitation(), std::optional(team));
    EXPECT_TRUE(
        workspaceFlowsLastIs<app_logic::WorkspaceSettingsRoute>(scene.navigator.state().path));
    std::unique_ptr<RootWorkspaceHost> settings(scene.flows->settingsHosts()(nullptr));
    ASSERT_NE(settings, nullptr);
    settings->appear();
    ASSERT_TRUE(runUntil([&] { return settings->store() != nullptr; }));
    EXPECT_EQ(scene.flows->settingsWorkspaceStore(), settings->store());
    // Nothing but appear() has been called on the settings, so this notice comes from the
    // invitation they started by themselves for the waiting workspace.
    ASSERT_TRUE(runUntil([&] { return settings->store()->notice().has_value(); }));
    EXPECT_EQ(settings->store()->notice()->key,
              app_logic::WorkspaceSharingFeedbackKey::linkRequired);

    // Leaving the settings route lets go of their store.
    scene.navigator.goBack();
    // Checked before the host disappears and without running the loop: the change of route alone
    // drops the store and the wait.
    EXPECT_EQ(scene.flows->settingsWorkspaceStore(), nullptr);
    EXPECT_FALSE(scene.flows->workspaceAwaitingInvitation().has_value());
    settings->disappear();
}

// Runs the completion three times towards the personal workspace with the team's list showing, so
// a switch that should not happen can be seen in the navigator's workspace id.
TEST(RootWorkspaceFlowsTest, ACompletionEndsWithoutEffectOnceTheSheetClosedOrAnInvitationWaits) {
    WorkspaceFlowsScene scene(false);
    const domain::WorkspaceId personal = scene.account.workspaceIds().front();
    const domain::WorkspaceId team = scene.account.makeTeam();
    const auto shownTeam = [&] {
        scene.navigator.showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::Today{}, .workspaceId = team.value});
    };

    // The sheet closed while the selection ran.
    shownTeam();
    scene.navigator.setNewWorkspacePresented(true);
    // Spawned and not run to its end, so the sheet can be closed midway; selectingWorkspace()
    // marks the moment when the selection is under way.
    const runtime::TaskHandle<void> closed = runtime::spawn(
        [&]() -> QCoro::Task<void> { co_await scene.flows->complete(personal, true); });
    ASSERT_TRUE(runUntil([&] { return scene.flows->selectingWorkspace(); }));
    scene.navigator.setNewWorkspacePresented(false);
    ASSERT_TRUE(runUntil([&] { return closed.isFinished(); }, std::chrono::seconds(30)));
    // The task still finishes, but its outcome is dropped: no invitation is left pending and the
    // list stays on the team.
    EXPECT_FALSE(scene.flows->pendingCreatedWorkspaceInvitation().has_value());
    EXPECT_EQ(scene.navigator.state().taskList.workspaceId, std::optional(team.value));

    // Personal use chosen in the sheet while an invitation waits: the list stays, the sheet too.
    shownTeam();
    scene.navigator.setNewWorkspacePresented(true);
    scene.links().receive({app_logic::InvitationLinkResolution::Token{kWorkspaceFlowsToken}});
    ASSERT_TRUE(scene.links().state().pending.has_value());
    // Set again so that the sheet is open for the next step whatever the arriving link did to it.
    scene.navigator.setNewWorkspacePresented(true);
    runtime::runToCompletion(scene.flows->complete(personal, false), std::chrono::seconds(30));
    EXPECT_TRUE(scene.navigator.newWorkspacePresented());
    EXPECT_EQ(scene.navigator.state().taskList.workspaceId, std::optional(team.value));
    EXPECT_FALSE(scene.flows->pendingCreatedWorkspaceInvitation().has_value());
    // Without this the invitation would still be waiting and would hold back the last completion
    // too.
    scene.links().cancel();

    // Otherwise it shows the workspace's first list and closes the sheet.
    runtime::runToCompletion(scene.flows->complete(personal, false), std::chrono::seconds(30));
    EXPECT_FALSE(scene.navigator.newWorkspacePresented());
    EXPECT_EQ(scene.navigator.state().taskList.workspaceId, std::optional(personal.value));
    // A personal completion left nothing pending, so the dismissal has nothing to share. The loop
    // runs first to give a wrong presentation time to appear.
    scene.flows->newWorkspaceDidDismiss();
    runUntilIdle();
    EXPECT_FALSE(scene.flows->createdInvitation().has_value());
}

TEST(RootWorkspaceFlowsTest, TheSheetsStoreAsksForTheLinkOnTheSheetsOwnStack) {
    WorkspaceFlowsScene scene(false);
    scene.navigator.setNewWorkspacePresented(true);
    // The maker's result is cast to the concrete type; qobject_cast gives null for another type,
    // which the ASSERT below catches. The pointer is owned here from then on.
    std::unique_ptr<RootWorkspaceFeedback> feedback(
        qobject_cast<RootWorkspaceFeedback*>(scene.flows->makeNewWorkspaceFeedback(nullptr)));
    ASSERT_NE(feedback, nullptr);
    std::unique_ptr<RootWorkspaceHost> host(scene.flows->newWorkspaceHosts()(nullptr));
    host->appear();
    ASSERT_TRUE(runUntil([&] { return scene.flows->newWorkspaceStore() != nullptr; }));

    // An anonymous join asks for a link: the prompt, no notice; accepted, the account-link
    // screen on the sheet's stack, not on the window's.
    runtime::runToCompletion(host->store()->acceptInvitation(kWorkspaceFlowsToken));
    ASSERT_TRUE(runUntil([&] { return feedback->linkAccountConfirmation(); }));
    EXPECT_FALSE(scene.account.environment->notices->activeNotice().has_value());
    feedback->link();
    // An ASSERT, because the next line reads the first entry of the path.
    ASSERT_EQ(scene.flows->newWorkspacePath().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<app_logic::AuthRoute>(scene.flows->newWorkspacePath()[0]));
    EXPECT_TRUE(scene.navigator.state().path.empty());

    // Closing the sheet clears its path and its store, which closes the prompt.
    scene.navigator.setNewWorkspacePresented(false);
    EXPECT_TRUE(scene.flows->newWorkspacePath().empty());
    EXPECT_EQ(scene.flows->newWorkspaceStore(), nullptr);
    EXPECT_FALSE(feedback->linkAccountConfirmation());
    host->disappear();
}

// For an anonymous session the arriving link puts the account-link screen on the window's path and
// waits there. Leaving that screen gives the invitation up; closing an unrelated sheet does not.
TEST(RootWorkspaceFlowsTest, AnInvitationWaitingForALinkEndsWhenItsScreenIsLeftByBack) {
    WorkspaceFlowsScene scene(false);
    ASSERT_EQ(scene.flows->invitationLinkSession(), InvitationLinkSession::anonymousReady);
    scene.links().receive({app_logic::InvitationLinkResolution::Token{kWorkspaceFlowsToken}});
    ASSERT_TRUE(workspaceFlowsLastIs<app_logic::AuthRoute>(scene.navigator.state().path));
    ASSERT_TRUE(std::holds_alternative<app_logic::InvitationLinkContinuation::AccountLink>(
        scene.links().state().continuation.value));

    // A sheet closed with no join under way keeps the invitation.
    scene.navigator.setNewWorkspacePresented(true);
    scene.navigator.setNewWorkspacePresented(false);
    scene.flows->newWorkspaceDidDismiss();
    EXPECT_TRUE(scene.links().state().pending.has_value());

    scene.navigator.goBack();
    EXPECT_FALSE(scene.links().state().pending.has_value());
}

// The counterpart of the test above: with a linked account the token goes straight into a join,
// and the same dismissal now ends the invitation.
TEST(RootWorkspaceFlowsTest, ClosingTheSheetDuringAJoinCancelsTheInvitation) {
    WorkspaceFlowsScene scene(true);
    ASSERT_EQ(scene.flows->invitationLinkSession(), InvitationLinkSession::linkedReady);
    scene.links().receive({app_logic::InvitationLinkResolution::Token{kWorkspaceFlowsToken}});
    // The join opens in the new-workspace sheet.
    ASSERT_TRUE(scene.navigator.newWorkspacePresented());
    EXPECT_EQ(scene.navigator.invitationTokenText().toStdString(), kWorkspaceFlowsToken);
    ASSERT_TRUE(std::holds_alternative<app_logic::InvitationLinkContinuation::Joining>(
        scene.links().state().continuation.value));

    scene.navigator.setNewWorkspacePresented(false);
    // The sheet's closing and its dismissal are two steps, as in the window: the flag turns false
    // first, and the flows are told afterwards.
    scene.flows->newWorkspaceDidDismiss();
    EXPECT_FALSE(scene.links().state().pending.has_value());
}

TEST(RootWorkspaceFlowsTest, TheTaskDetailsInviteOpensTheSettingsOnTheDetailsStack) {
    WorkspaceFlowsScene scene(false);
    // The task below belongs to this team, so the workspace that waits for its invitation can be
    // compared with the task's own.
    const domain::WorkspaceId team = scene.account.makeTeam();
    scene.navigator.navigate(app_logic::TaskRoute{
        .taskId = "task", .listId = "list", .workspaceId = team.value, .commentId = std::nullopt});
    ASSERT_TRUE(scene.navigator.taskDetailPresented());
    // The first call returns the action and the second runs it. The settings go on the detail's
    // path, not the window's, so they open above the task.
    scene.flows->inviteMembersFromTaskDetail()();
    EXPECT_TRUE(workspaceFlowsLastIs<app_logic::WorkspaceSettingsRoute>(
        scene.navigator.state().taskDetailPath));
    EXPECT_EQ(scene.flows->workspaceAwaitingInvitation(), std::optional(team));

    // The detail closed with its stack: the wait ends.
    scene.navigator.dismissTaskDetail();
    EXPECT_FALSE(scene.flows->workspaceAwaitingInvitation().has_value());
}

TEST(RootWorkspaceFlowsTest, ARefusedListDeletionIsTheListsNotice) {
    WorkspaceFlowsScene scene(false);
    // As the account's controller reports the server's refusal.
    scene.account.environment->accountDataController->onListDeletionLimitExceeded();
    ASSERT_TRUE(
        runUntil([&] { return scene.account.environment->notices->activeNotice().has_value(); }));
    const auto notice = *scene.account.environment->notices->activeNotice();
    EXPECT_EQ(notice.message,
              "This list has too many tasks to delete at once. Reduce the number of tasks before "
              "deleting it.");
    EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-lists-notice");
}

// Every session the flows see while an account starts, and once it signed out: never ready while
// the local data is not the signed-in user's.
TEST(RootWorkspaceFlowsTest, TheSessionStaysLoadingUntilTheLocalDataIsTheSignedInUsers) {
    // Built by hand and not through the scene, because the flows must exist before the account
    // starts if its earliest states are to be seen. The folder is declared before the server and
    // so outlives it.
    QTemporaryDir serverHome;
    local_server::testing::LocalServerProcess server(
        {.home = serverHome.path().toStdString(),
         .dataFolder = serverHome.filePath("data").toStdString()});
    testing::EnvironmentHarness harness(
        {.cloudConfig = testing::localServerCloudConfig(server.port(), server.documentsPort()),
         .serverOrigin = testing::localServerOrigin(server.port())});
    const auto environment = harness.make();
    runtime::runToCompletion(environment->updateGate->start(), std::chrono::seconds(30));
    RootWorkspaceFlows flows(environment, nullptr);
    // The session and the state of the local data at the same moment; read apart, they could
    // belong to different states.
    struct Seen {
        InvitationLinkSession session;
        bool localIsSignedIn;
    };
    std::vector<Seen> seen;
    // The data counts as the signed-in user's when there is a user, the local state is ready and
    // both carry the same id. A user whose data is still loading gives false, and so does ready
    // data with nobody signed in.
    const auto look = [&] {
        const auto& user = environment->accountLink().user();
        const auto& local = environment->accountData->state().local.value;
        const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&local);
        seen.push_back({flows.invitationLinkSession(),
                        user && ready != nullptr && ready->user.id.value == user->uid});
    };
    // Both sources are watched because either can change first: the user before the local data, or
    // the data before the user. The flows are the context object, so the connections end with
    // them.
    QObject::connect(environment->accountData.get(),
                     &app_composition::AccountDataStore::stateChanged, &flows, look);
    QObject::connect(&environment->accountLink(), &app_composition::AccountLinkStore::userChanged,
                     &flows, look);
    // Records the state before the account starts; it becomes seen.front().
    look();

    // Called for its effect alone; the reference it returns is not needed.
    static_cast<void>(environment->taskList(nullptr));
    runtime::runToCompletion(environment->ensureAccountStarted(), std::chrono::seconds(30));
    runtime::runToCompletion(environment->startOnboarding(app_logic::OnboardingMethod::anonymous()),
                             std::chrono::seconds(60));
    // Keeps running beside the test until it is cancelled at the end. The lambda captures a
    // pointer into the environment, which therefore has to outlive the task.
    const runtime::TaskHandle<void> authentication =
        runtime::spawn([link = &environment->accountLink()](runtime::CancellationToken token) {
            return link->observeAuthentication(std::move(token));
        });
    ASSERT_TRUE(runUntil(
        [&] { return flows.invitationLinkSession() == InvitationLinkSession::anonymousReady; },
        std::chrono::seconds(30)))
        << server.errorOutput();
    look();
    // The two looks made by hand give two entries, so a third proves that at least one signal was
    // recorded and the loop below judges more than the ends.
    ASSERT_GT(seen.size(), 2u);
    EXPECT_NE(seen.front().session, InvitationLinkSession::anonymousReady);
    for (const Seen& each : seen) {
        // Just the entries whose data is not the user's are judged; for the others the session may
        // be any.
        if (!each.localIsSignedIn) {
            EXPECT_TRUE(each.session == InvitationLinkSession::loading ||
                        each.session == InvitationLinkSession::onboarding)
                << static_cast<int>(each.session);
        }
    }
    // The last look has to match, or the comparison might never have been true and the loop would
    // prove less.
    EXPECT_TRUE(seen.back().localIsSignedIn);

    environment->authentication->signOut();
    ASSERT_TRUE(runUntil([&] { return !environment->accountLink().user().has_value(); }));
    // Follows directly on the user's going: the session has left the ready state by then, without
    // waiting for the local data to be cleared.
    EXPECT_NE(flows.invitationLinkSession(), InvitationLinkSession::anonymousReady);
    // The controller stops first, then the observing task is cancelled, and the loop runs last so
    // that the task can unwind while the environment still exists.
    runtime::runToCompletion(environment->accountDataController->stop(), std::chrono::seconds(30));
    authentication.cancel();
    runUntilIdle();
}

// The account-link screen pushed inside a workspace flow closes once the link turns ready, and
// only then.
TEST(RootWorkspaceAuthDestinationTest, ClosesWhenTheLinkTurnsReadyOnly) {
    // A property map notifies QML when a value is inserted, so it can both drive the `ready`
    // binding and collect the count that QML writes back. Both keys are set before the window
    // shows, so the bindings find them.
    QQmlPropertyMap link;
    link.insert(QStringLiteral("ready"), false);
    link.insert(QStringLiteral("dismissed"), 0);
    ui::testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("Item { anchors.fill: parent\n"
                              "  Component { id: pushed; Text { objectName: \"pushed-auth\"\n"
                              "    text: \"Link\" } }\n"
                              "  Loader { id: loader; anchors.fill: parent\n"
                              "    Component.onCompleted: setSource("
                              "\"qrc:/qt/qml/Quorla/App/RootWorkspaceAuthDestination.qml\", "
                              "{\"linkReady\": Qt.binding(() => root.link.ready),"
                              " \"content\": pushed}) }\n"
                              "  Connections { target: loader.item; function onDismiss() {"
                              " root.link.dismissed = root.link.dismissed + 1 } } }"),
               {{QStringLiteral("link"), QVariant::fromValue<QObject*>(&link)}}, 320, 240);
    runUntilIdle();
    // While the link is not ready the pushed content shows and no close has been asked for.
    ASSERT_NE(ui::testing::shownIdentified(scope.window().window().contentItem(),
                                           QStringLiteral("pushed-auth")),
              nullptr);
    EXPECT_EQ(link.value(QStringLiteral("dismissed")).toInt(), 0);
    // Turned ready: one close; turned back, none.
    link.insert(QStringLiteral("ready"), true);
    runUntilIdle();
    EXPECT_EQ(link.value(QStringLiteral("dismissed")).toInt(), 1);
    // The count stays at 1: the close answers the turn from false to true, not the value itself
    // nor the turn back.
    link.insert(QStringLiteral("ready"), false);
    runUntilIdle();
    EXPECT_EQ(link.value(QStringLiteral("dismissed")).toInt(), 1);
}

}  // namespace
}  // namespace quorla::app
