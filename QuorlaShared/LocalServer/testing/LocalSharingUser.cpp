/*
 * Sets up a user of a running local server and hands out sharing stores that act for that user.
 * Construction signs up anonymously, bootstraps the account and then, if asked, links the test
 * identity, each step finished before the next begins. The sharing calls in `remote` borrow the
 * client's transport, and every store made here shares `remote`, so the stores have to go before
 * the user does.
 */
#include "LocalServer/testing/LocalSharingUser.h"

#include <algorithm>
#include <stdexcept>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileUpdateAttemptStore.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server::testing {
namespace {

QCoro::Task<std::string> sharingUserNoUpload(QByteArray, sync::LocalOperationId,
                                             runtime::CancellationToken) {
    throw std::runtime_error("no image is uploaded here");
    // Never reached, but it makes this function a coroutine: the exception is kept in the task and
    // reaches whoever awaits it, instead of leaving the call itself.
    co_return std::string();
}

}  // namespace

LocalSharingUser::LocalSharingUser(const InProcessLocalServer& server, const std::string& name,
                                   bool linked)
    : LocalSharingUser(server.port(), server.documentsPort(), name, linked) {}

LocalSharingUser::LocalSharingUser(std::uint16_t port, std::uint16_t documentsPort,
                                   const std::string& name, bool linked)
    : client(clientCloudConfig(port, documentsPort), taskAppHost(port)) {
    // Comes first because the calls after it act for the signed-in user.
    uid = client.signUpAnonymously();
    taskapp::v1::BootstrapAccountRequest bootstrap;
    bootstrap.set_initial_locale(rpc_contract::rpcValue(rpc_contract::BootstrapLocale::en));
    runtime::runToCompletion(client.transport().bootstrapAccount(bootstrap, {}));
    if (linked) {
        client.linkTestIdentity(name);
    }
    // The client owns its transport and outlives the calls.
    remote = std::make_shared<app_composition::WorkspaceSharingRPC>(
        std::shared_ptr<app_logic::TaskAppRPC>(&client.transport(), [](app_logic::TaskAppRPC*) {}));
}

std::unique_ptr<app_composition::WorkspaceSharingStore> LocalSharingUser::sharingStore(
    std::optional<domain::WorkspaceId> workspaceId,
    std::optional<domain::MembershipProfile> profile, std::string name) {
    // A fresh in-memory store for each call, so two sharing stores of one user see none of each
    // other's attempts. The uid is copied into the callback.
    auto attempts = std::make_shared<app_composition::WorkspaceSharingProfileUpdateAttemptStore>(
        std::make_shared<app_logic::testing::InMemorySecureStore>(),
        [id = uid] { return std::optional(domain::UserId{id}); });
    // Worked out before the call below moves workspaceId away. A given workspace is taken to be
    // shared; without one there is no kind either.
    const auto kind = workspaceId ? std::optional(domain::WorkspaceKind::shared) : std::nullopt;
    // The linked-account callback holds `this` and asks the client each time, so an account linked
    // later is noticed, and the store must not outlive this user.
    return std::make_unique<app_composition::WorkspaceSharingStore>(
        std::move(workspaceId), kind, std::move(profile), std::move(name), true, remote,
        std::move(attempts), [this] { return client.hasLinkedAccount(); },
        [] {
            return sync::LocalOperationId{rpc_contract::makeUuidV4(
                rpc_contract::systemUuidRandomBytes, rpc_contract::UuidLetterCase::lower)};
        },
        &sharingUserNoUpload, [] {},
        std::make_shared<app_logic::testing::RecordingProductAnalytics>());
}

std::optional<domain::Workspace> LocalSharingUser::deviceWorkspace(const std::string& id) const {
    const auto all = session ? session->workspaces() : std::nullopt;
    if (!all) {
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(
        *all, [&](const domain::Workspace& workspace) { return workspace.id.value == id; });
    // Answers a copy, since `all` ends with this function.
    return found == all->end() ? std::nullopt : std::optional(*found);
}

app_logic::WorkspaceProfileUpdateSource emojiProfileSource(const std::string& name) {
    using Source = app_logic::WorkspaceProfileUpdateSource;
    // The avatar is the same for every caller, so only the display name tells two such profiles
    // apart.
    return Source{Source::NewProfile{
        .profile = {.avatar = {app_logic::EditableMembershipAvatar::Emoji{domain::CanonicalText{
                        std::string(domain::MembershipProfileLogic::emojiCandidates[0])}}},
                    .displayName = domain::CanonicalText{name}}}};
}

}  // namespace quorla::local_server::testing
