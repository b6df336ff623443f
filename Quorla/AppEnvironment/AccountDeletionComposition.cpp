/*
 * Assembles the account deletion store from an exit authentication and two factories, one for the
 * server's deletion call and one for the local purge. Both factories take the user ID when they
 * are called, so the store made here is bound to no user. They copy their handles out of the
 * environment and keep no reference to it.
 */
#include "Quorla/AppEnvironment/AccountDeletionComposition.h"

#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"
#include "AppComposition/AccountExit/AccountExitAuthentication.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppLogic/Account/Authentication/FederatedCredentialProviders.h"
#include "AppLogic/Account/Deletion/AccountDeletionAuthentication.h"
#include "AppLogic/Account/Deletion/AccountDeletionRPCRemote.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/SessionTransports.h"
#include "RPC/Transport/TaskAppServiceTransport.h"

namespace quorla::app {
namespace {

// Ends without suspending, so the purge steps it fills add no wait and cannot fail.
QCoro::Task<void> nothingToPurge() {
    co_return;
}

}  // namespace

std::unique_ptr<app_composition::AccountDeletionSessionStore> makeAccountDeletion(
    const AppEnvironment& environment) {
    auto auth = std::make_shared<app_composition::AccountExitAuthentication>(
        std::make_shared<app_logic::AccountDeletionAuthentication>(
            environment.authentication, environment.credentials, environment.authentication),
        environment.accountExit);
    // The deleting user's calls carry the re-authentication's token and report to that user.
    auto makeRemote = [host = environment.runtimeConfig.serverBaseURL,
                       metadata = environment.metadataProvider,
                       makeHttpClient = environment.services().makeHttpClient,
                       scope = environment.rpcErrorSession,
                       gate = QPointer(environment.updateGate.get())](std::string userID)
        -> QCoro::Task<std::shared_ptr<app_logic::AccountDeletionRemotePort>> {
        // Nothing is awaited before this return, so the captures are copied into the inner factory
        // while the outer lambda is certainly alive.
        co_return std::make_shared<app_logic::AccountDeletionRPCRemote>(
            [host, metadata, makeHttpClient, scope, gate,
             userID](std::shared_ptr<app_logic::IDTokenProvider> tokens) {
                // The handlers get a function that answers with the fixed `userID`, not with
                // whoever is signed in, so a failure that arrives after the sign-out still counts
                // for the deleted user.
                auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
                    host, std::move(tokens), metadata, makeHttpClient(),
                    sessionHandlers(scope, [userID] { return std::optional(userID); }));
                // `gate` was taken when the store was composed, so the update gate has to exist by
                // then. Being a QPointer, it reads as null here once the gate store is destroyed.
                return std::make_shared<app_logic::ClientUpdateReportingRPC>(std::move(transport),
                                                                             toGate(gate.data()));
            });
    };
    auto makeLocal = [controller = environment.accountDataController,
                      databases = environment.accountDatabases()](const std::string& userID)
        -> std::shared_ptr<app_logic::AccountDeletionLocalPurgePort> {
        // Works on a copy of the database environment that the account sessions use, so the purge
        // looks for the user's data where the sessions put it.
        return app_composition::SettingsAccountDeletionPurge::create({
            .accountData = controller,
            .userID = userID,
            .directory = std::nullopt,
            .environment = databases,
            .workspaceArtifacts = nullptr,
            .preparedWorkspaceIds = std::nullopt,
            .purgeUserConfig = nothingToPurge,
            .purgeNotifications = nothingToPurge,
            .purgeBackgroundImages = nothingToPurge,
        });
    };
    // The store owns the authentication and both factories from here on.
    return std::make_unique<app_composition::AccountDeletionSessionStore>(
        std::move(auth), std::move(makeRemote), std::move(makeLocal));
}

}  // namespace quorla::app
