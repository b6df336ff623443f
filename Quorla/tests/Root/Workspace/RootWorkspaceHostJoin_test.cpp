// The workspace host's join and leave over a real environment: an owner, a client of the local
// server linked to its test identity, shares a workspace; the environment's account, linked too,
// joins it through the host's join screen (its preview read over the cloud fake) and leaves it
// again from its settings.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceSettings.h"
#include "Quorla/tests/Root/Workspace/RootWorkspaceTestAccount.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace {

using runtime::runUntil;
using runtime::runUntilIdle;

// Looked up in the loaded view while a leave is held up, so that test checks what the window draws
// as well as what the host's content() reports.
const QString kJoinHostExitProgress = QStringLiteral("app-shell-workspace-settings-exit-progress");

// The owner's shared workspace "Family" and the token of its invitation link.
class JoinHostScene {
public:
    // The members are built in declaration order, so the joiner's server is running before the
    // owner reads its two ports. Each of the owner's calls is driven to its end here, for up to 30
    // seconds, and the invitation needs the workspace id the first call returns. A failed check in
    // a constructor doesn't stop the test, which is why both tests first assert that the token
    // isn't empty.
    JoinHostScene()
        : joiner(true), owner(joiner.server.port(), joiner.server.documentsPort(), "owner") {
        family = runtime::runToCompletion(
            owner.remote->createSharedWorkspace(rpc_contract::BootstrapLocale::en, "Family",
                                                local_server::testing::emojiProfileSource("Ann")),
            std::chrono::seconds(30));
        const auto invitation = runtime::runToCompletion(
            owner.remote->createInvitation(family, std::nullopt, std::nullopt),
            std::chrono::seconds(30));
        // The token is whatever follows "code=" up to the end of the URL, 5 being the length of
        // that marker: a URL ending in "code=abc" gives "abc".
        const auto code = invitation.url.find("code=");
        EXPECT_NE(code, std::string::npos) << invitation.url;
        token = invitation.url.substr(code + 5);
    }

    [[nodiscard]] app_composition::InvitationLinkStore& links() {
        return joiner.harness.invitationLinks();
    }
    // Gives an empty string when no invitation is pending, so a comparison with a real token fails
    // plainly and no empty optional is read.
    [[nodiscard]] std::string pendingToken() {
        const auto& pending = links().state().pending;
        return pending ? pending->token : std::string();
    }
    // Hands over the token as an already resolved link, so no URL is parsed here. The host isn't
    // told: a test that wants it to follow calls setInvitationToken() as well.
    void receive(const std::string& invitation) {
        links().receive({app_logic::InvitationLinkResolution::Token{invitation}});
    }

    // Has to stay declared before the owner, which connects to this account's server. Destruction
    // runs the other way round, so the owner goes while that server still exists.
    testing::RootWorkspaceTestAccount joiner;
    local_server::testing::LocalSharingUser owner;
    domain::WorkspaceId family;
    std::string token;
};

// The host's view in a window of its own.
class JoinHostView {
public:
    // The host reaches the content as an initial property through setSource(), so it is there from
    // the moment the QML is created. The view keeps a bare pointer to it: declare the host before
    // the view, so that it outlives it.
    explicit JoinHostView(RootWorkspaceHost& host) {
        scope.show(QStringLiteral("SheetHeaderHost { anchors.fill: parent\n"
                                  "  Loader { anchors.fill: parent\n"
                                  "    Component.onCompleted: setSource("
                                  "\"qrc:/qt/qml/Quorla/App/RootWorkspaceContent.qml\", "
                                  "{\"host\": root.host}) } }"),
                   {{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}}, 480, 640);
        runUntilIdle();
    }
    // Swaps the loaded content for an empty item and lets the event loop settle, so whatever the
    // unloading sets off still finds the host alive.
    ~JoinHostView() {
        scope.show(QStringLiteral("Item {}"));
        runUntilIdle();
    }
    JoinHostView(const JoinHostView&) = delete;
    JoinHostView& operator=(const JoinHostView&) = delete;

    // Gives null while no such item is shown; callers poll it, since screens take some turns of
    // the event loop to appear.
    [[nodiscard]] QQuickItem* shown(const QString& name) const {
        return ui::testing::shownIdentified(scope.window().window().contentItem(), name);
    }

    ui::testing::DisplayScopeWindow scope;
};

// Compares by document id, derived from the token in the same way for both sides. A preview in
// another state than Ready, or a token that yields no id, counts as no match.
bool joinHostPreviewIsFor(const RootWorkspaceHost& host, const std::string& token) {
    const auto* ready = std::get_if<app_logic::InvitationPreviewState::Ready>(
        &host.invitationPreview().state().value);
    const auto id = app_logic::InvitationPreviewLogic::documentID(token);
    return ready != nullptr && id && ready->document.id == *id;
}

TEST(RootWorkspaceHostJoinTest, AJoinNeedsItsTokensPreviewAndANewerInvitationOnlySelects) {
    JoinHostScene scene;
    ASSERT_FALSE(scene.token.empty()) << scene.joiner.server.errorOutput();
    // Stays empty through the whole test: the first attempt never joins, and the second joins but
    // gives up its completion.
    std::vector<std::string> completions;
    RootWorkspaceHost host(
        scene.joiner.environment,
        {.isNew = true,
         .invitationToken = scene.token,
         .autoInvite = false,
         .onComplete = [&](domain::WorkspaceId workspaceId, bool) -> QCoro::Task<void> {
             completions.push_back(workspaceId.value);
             co_return;
         },
         .onAutomaticInvitationShared = {},
         .onPrepared = {},
         .displaySettings = nullptr});
    JoinHostView view(host);
    // Both conditions are needed: the join screen can be up before the preview has been read, and
    // the join depends on the preview.
    ASSERT_TRUE(runUntil(
        [&] {
            return host.content() == QStringLiteral("join") &&
                   joinHostPreviewIsFor(host, scene.token);
        },
        std::chrono::seconds(30)))
        << scene.joiner.server.errorOutput();
    // Given before either attempt, so the first one's refusal can't be put down to an empty
    // display name.
    host.store()->changeDisplayName("Ben");
    ASSERT_TRUE(runUntil([&] {
        return view.shown(QStringLiteral("app-shell-new-workspace-join-screen")) != nullptr;
    }));
    view.scope.snapshotEachLook(QStringLiteral("workspace-host-join"));

    // The preview shown is of another token than the one pending and asked for: nothing.
    const std::string other(43, 'E');
    scene.receive(other);
    ASSERT_EQ(scene.pendingToken(), other);
    host.setInvitationToken(other);
    // Guards the setup: the event loop hasn't turned since the token changed, so the old preview
    // is still there. Pending token and host token agree, which leaves the preview as the one
    // mismatch.
    ASSERT_TRUE(joinHostPreviewIsFor(host, scene.token));
    runtime::runToCompletion(host.joinInvitation());
    EXPECT_FALSE(host.completionInProgress());
    // One workspace is the account's own; a join that went through would add Family.
    EXPECT_EQ(scene.joiner.workspaceIds().size(), 1u);
    EXPECT_TRUE(completions.empty());

    // A newer invitation comes while the join runs: the joined workspace is selected, and the
    // sheet's completion is left to the newer one.
    scene.receive(scene.token);
    host.setInvitationToken(scene.token);
    ASSERT_TRUE(runUntil([&] { return joinHostPreviewIsFor(host, scene.token); },
                         std::chrono::seconds(30)));
    // The server held still, so the newer invitation comes while the join waits for it.
    const auto serverPid = static_cast<pid_t>(scene.joiner.server.processId());
    // A stopped process keeps its connections open but answers nothing, so the join neither fails
    // nor finishes until SIGCONT.
    ASSERT_EQ(::kill(serverPid, SIGSTOP), 0);
    // Started at once: it runs up to the server's answer.
    QCoro::Task<void> joining = host.joinInvitation();
    // Shows that this attempt got past the checks that ended the first one, and is now waiting.
    ASSERT_TRUE(host.completionInProgress());
    const std::string newer(43, 'I');
    // Changes the pending invitation alone; the host still holds the token it is joining with.
    scene.receive(newer);
    ASSERT_EQ(scene.pendingToken(), newer);
    // Must come before the wait below, which would otherwise use up its 30 seconds on a server
    // that can't answer.
    ASSERT_EQ(::kill(serverPid, SIGCONT), 0);
    runtime::runToCompletion(std::move(joining), std::chrono::seconds(30));
    EXPECT_FALSE(host.completionInProgress());
    EXPECT_TRUE(completions.empty());
    // The selection shows up separately from the end of the join, so it is polled.
    ASSERT_TRUE(
        runUntil([&] { return scene.joiner.shownWorkspace() == std::optional(scene.family); },
                 std::chrono::seconds(30)));
    host.disappear();
}

TEST(RootWorkspaceHostJoinTest, WhileALeaveRunsTheStoreStaysAndTheProgressShowsUntilLeft) {
    JoinHostScene scene;
    ASSERT_FALSE(scene.token.empty()) << scene.joiner.server.errorOutput();
    // Read before the join, while the account's own workspace is the one in the list.
    const domain::WorkspaceId personal = scene.joiner.workspaceIds().front();
    app_composition::TaskListStore& taskList = scene.joiner.environment->taskList(nullptr).store();
    // Joined through a new-workspace host, then shown.
    {
        // No view is loaded for this host, so appear() and disappear() are called by hand.
        RootWorkspaceHost joining(scene.joiner.environment, {.isNew = true,
                                                             .invitationToken = scene.token,
                                                             .autoInvite = false,
                                                             .onComplete = {},
                                                             .onAutomaticInvitationShared = {},
                                                             .onPrepared = {},
                                                             .displaySettings = nullptr});
        scene.receive(scene.token);
        joining.appear();
        ASSERT_TRUE(runUntil(
            [&] {
                return joining.store() != nullptr && joinHostPreviewIsFor(joining, scene.token);
            },
            std::chrono::seconds(30)));
        joining.store()->changeDisplayName("Ben");
        runtime::runToCompletion(joining.joinInvitation(), std::chrono::seconds(30));
        joining.disappear();
    }
    // Lives at test scope because the selection spawned further down refers to it while it runs.
    runtime::CancellationToken uncancelled;
    ASSERT_TRUE(runtime::runToCompletion(
        taskList.selectWorkspaceAfterSharing(scene.family, uncancelled), std::chrono::seconds(30)))
        << scene.joiner.server.errorOutput();

    ui::AppNavigator& navigator = *scene.joiner.environment->navigator();
    // Puts a route on the path, so that the empty path at the end shows that the leave removed it.
    navigator.navigate(app_logic::WorkspaceSettingsRoute{});
    // Counts the stores the host prepares. It must stay at 1 when the selection moves to another
    // workspace in the middle of the leave.
    int prepared = 0;
    RootWorkspaceHost host(
        scene.joiner.environment,
        {.isNew = false,
         .invitationToken = std::nullopt,
         .autoInvite = false,
         .onComplete = {},
         .onAutomaticInvitationShared = {},
         .onPrepared =
             [&](const std::shared_ptr<app_composition::WorkspaceSharingStore>&) { ++prepared; },
         .displaySettings = nullptr});
    JoinHostView view(host);
    ASSERT_TRUE(runUntil([&] { return host.content() == QStringLiteral("settings"); }));
    ASSERT_EQ(host.store()->workspaceId(), std::optional(scene.family));
    // Made without a parent, so the unique_ptr is its owner. Being declared after the host, it is
    // destroyed before it.
    const std::unique_ptr<RootWorkspaceSettings> settings(
        qobject_cast<RootWorkspaceSettings*>(host.makeSettings(nullptr)));
    ASSERT_TRUE(settings->leaveAvailability().visible());
    // A store still busy with what the settings asked of the server would refuse the leave.
    ASSERT_TRUE(runUntil([&] { return !host.store()->busy(); }));

    // The server held still, so the leave runs while the workspace goes from the list.
    ASSERT_EQ(::kill(static_cast<pid_t>(scene.joiner.server.processId()), SIGSTOP), 0);
    // Returns without waiting for the leave, hence the poll for the exit flag before the selection
    // is moved.
    settings->leaveAction().start();
    ASSERT_TRUE(runUntil([&] { return host.store()->workspaceExitInProgress(); }));
    // Moves the selection off Family while the leave still waits. It finishes with the server
    // stopped, so it doesn't depend on an answer from it.
    const runtime::TaskHandle<bool> away = runtime::spawn(
        [&]() { return taskList.selectWorkspaceAfterSharing(personal, uncancelled); });
    ASSERT_TRUE(runUntil([&] { return away.isFinished(); }, std::chrono::seconds(30)));
    // The selected workspace is no longer the store's, yet the exit is unfinished: the host keeps
    // the store and shows progress, where it would otherwise prepare one for the personal
    // workspace.
    ASSERT_TRUE(runUntil([&] { return host.content() == QStringLiteral("exitProgress"); }));
    EXPECT_EQ(host.stateTitle(), QStringLiteral("Workspace settings"));
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(host.backHidden());
    ASSERT_TRUE(runUntil([&] { return view.shown(kJoinHostExitProgress) != nullptr; }));
    view.scope.snapshotEachLook(QStringLiteral("workspace-host-exit-progress"));

    // Left: the task list of the personal workspace, and the settings route with it.
    ASSERT_EQ(::kill(static_cast<pid_t>(scene.joiner.server.processId()), SIGCONT), 0);
    // Either outcome means the leave is over: the host has let go of the store, or the store has
    // lowered its flag. The null check has to come first.
    ASSERT_TRUE(runUntil([&] { return !host.store() || !host.store()->workspaceExitInProgress(); },
                         std::chrono::seconds(30)))
        << scene.joiner.server.errorOutput();
    ASSERT_TRUE(runUntil([&] { return navigator.state().path.empty(); }));
    EXPECT_EQ(navigator.state().taskList.workspaceId, std::optional(personal.value));
    host.disappear();
}

}  // namespace
}  // namespace quorla::app
