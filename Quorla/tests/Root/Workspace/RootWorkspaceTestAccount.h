// An account of the workspace tests: started through a real environment against a running local
// server, optionally linked to the server's test identity.
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Onboarding/OnboardingState.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app::testing {

// An anonymous account started through the environment against a running local server that
// takes the test identity and makes https invitation links; `link` links it before it is used, and
// `locale` is the interface's.
class RootWorkspaceTestAccount {
public:
    // The initialisers run in the order the members are declared, and each builds on the ones
    // before: the server is given paths in its home folder, the harness takes the server's ports,
    // and the environment comes from the harness. The body then starts the account, so callers get
    // a signed-in user with one workspace unless an expectation has failed.
    explicit RootWorkspaceTestAccount(bool link, l10n::AppLocale locale = l10n::AppLocale::en)
        : server({.home = serverHome.path().toStdString(),
                  .dataFolder = serverHome.filePath("data").toStdString(),
                  .extraArguments = {"--test-identity"},
                  .environment = {{"QUORLA_RUNTIME_CONFIG", runtimeConfig(serverHome)}}}),
          harness({.cloudConfig = cloudConfig(server),
                   .serverOrigin = origin(server),
                   .locale = locale}),
          environment(harness.make()) {
        static_cast<void>(environment->taskList(nullptr));
        runtime::runToCompletion(environment->ensureAccountStarted(), std::chrono::seconds(30));
        runtime::runToCompletion(
            environment->startOnboarding(app_logic::OnboardingMethod::anonymous()),
            std::chrono::seconds(60));
        // Runs beside the test until the destructor cancels it. The task works on the
        // environment's link store through a plain pointer, so the environment has to outlive it.
        authentication.emplace(
            runtime::spawn([link = &environment->accountLink()](runtime::CancellationToken token) {
                return link->observeAuthentication(std::move(token));
            }));
        // Task list and authentication become ready independently, so both are awaited. An
        // expectation that fails here does not stop the constructor, which is why the user is
        // checked again before linking.
        EXPECT_TRUE(runtime::runUntil(
            [&] { return workspaceIds().size() == 1 && environment->accountLink().user(); },
            std::chrono::seconds(30)))
            << server.errorOutput();
        if (link && environment->accountLink().user()) {
            // The server was started with the test identity switched on, so it can take a token
            // made here for "settings-owner" in place of a real provider's.
            const auto credential = std::make_shared<const firebase_adapters::FirebaseCredential>(
                firebase_adapters::PendingCloudCredential{
                    .providerId = std::string(local_server::kTestIdentityProviderId),
                    .oauthIdToken = local_server::makeTestIdentityToken("settings-owner")});
            runtime::runToCompletion(environment->authentication->linkWithCredential(
                credential, environment->accountLink().user()->uid, {}));
            // The end of the linking call is not enough: tests read the link store, so the loop
            // runs until the store itself reports the linked account.
            EXPECT_TRUE(
                runtime::runUntil([&] { return environment->accountLink().hasLinkedAccount(); }));
        }
    }
    // The account closed first, so its sync ends with this test instead of going on in the next.
    ~RootWorkspaceTestAccount() {
        runtime::runToCompletion(environment->accountDataController->stop(),
                                 std::chrono::seconds(30));
        // Cancelling only asks the observation to stop. Running the loop until idle lets it unwind
        // while the environment it uses still exists.
        authentication->cancel();
        runtime::runUntilIdle();
    }
    RootWorkspaceTestAccount(const RootWorkspaceTestAccount&) = delete;
    RootWorkspaceTestAccount& operator=(const RootWorkspaceTestAccount&) = delete;

    // Called while the server's arguments are being built, so the file is there before the process
    // starts. The stream is a temporary that closes at the end of its statement, which puts the
    // text on disk before the path is returned.
    static std::string runtimeConfig(const QTemporaryDir& home) {
        const std::string path = home.filePath("runtime-config.json").toStdString();
        std::ofstream(path)
            << R"({"QuorlaInvitationWebOrigin": "https://invite.quorla.localhost"})";
        return path;
    }
    static std::string origin(const local_server::testing::LocalServerProcess& server) {
        return app::testing::localServerOrigin(server.port());
    }
    static nlohmann::json cloudConfig(const local_server::testing::LocalServerProcess& server) {
        return app::testing::localServerCloudConfig(server.port(), server.documentsPort());
    }

    // A copy of the user's workspace ids. The list is also empty while the task list is not ready,
    // so a wait for a size of 1 covers loading as well.
    [[nodiscard]] std::vector<domain::WorkspaceId> workspaceIds() const {
        const auto* ready = environment->taskList(nullptr).store().ready();
        return ready != nullptr ? ready->user.workspaceIds : std::vector<domain::WorkspaceId>{};
    }
    // No value means that the task list is not ready yet, not that the user lacks a workspace.
    [[nodiscard]] std::optional<domain::WorkspaceId> shownWorkspace() const {
        const auto* ready = environment->taskList(nullptr).store().ready();
        return ready != nullptr ? std::optional(ready->workspace.id) : std::nullopt;
    }

    // A shared workspace "Team" with the user as "Kai", then shown in the task list.
    domain::WorkspaceId makeTeam() {
        // The host lives only inside this function and is driven as a screen would be: appear,
        // fill in, create, disappear.
        RootWorkspaceHost maker(environment, {.isNew = true,
                                              .invitationToken = std::nullopt,
                                              .autoInvite = false,
                                              .onComplete = {},
                                              .onAutomaticInvitationShared = {},
                                              .onPrepared = {},
                                              .displaySettings = nullptr});
        maker.appear();
        // The host has no store right after appearing, so the loop runs until there is one to take
        // the names.
        EXPECT_TRUE(runtime::runUntil([&] { return maker.store() != nullptr; }));
        maker.store()->changeName("Team");
        maker.store()->changeDisplayName("Kai");
        // The bootstrap locale is English whatever locale the account was constructed with.
        const auto made = runtime::runToCompletion(
            maker.store()->createSharedWorkspace(rpc_contract::BootstrapLocale::en),
            std::chrono::seconds(30));
        EXPECT_TRUE(made.has_value()) << server.errorOutput();
        // After a failed creation the function goes on with a default id, and the expectation
        // above carries the server's error output.
        const domain::WorkspaceId team = made.value_or(domain::WorkspaceId{});
        runtime::CancellationToken uncancelled;
        EXPECT_TRUE(runtime::runToCompletion(
            environment->taskList(nullptr).store().selectWorkspaceAfterSharing(team, uncancelled),
            std::chrono::seconds(30)));
        maker.disappear();
        return team;
    }

    // Declaration order matters here: destruction runs backwards, so the observation goes first,
    // then the environment and harness, then the server, and the temporary folder is removed last.
    QTemporaryDir serverHome;
    local_server::testing::LocalServerProcess server;
    testing::EnvironmentHarness harness;
    std::shared_ptr<AppEnvironment> environment;
    // Optional because the task can start only in the constructor's body, once the environment
    // exists.
    std::optional<runtime::TaskHandle<void>> authentication;
};

}  // namespace quorla::app::testing
