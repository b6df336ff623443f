/*
 * Returns a callable that builds one migration host per call from what the environment holds at
 * that moment. Pointers, the base URL and the HTTP client factory are taken once into the host's
 * inputs, while the authentication service and the secure store are looked up through a weak
 * reference each time the host asks. A replaced account link reaches the host through a signal
 * connection, since the pointer taken at construction would otherwise go stale.
 */
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHostFactory.h"

#include <memory>
#include <string>

#include <QObject>

#include "AppLogic/SecureStore/SecureStore.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHost.h"
#include "Quorla/Root/RootClocks.h"
#include "Secrets/KeychainStoreError.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

MakeRootLegacyMigrationHost rootLegacyMigrationHosts(AppEnvironment& environment) {
    // weak_from_this gives an empty pointer unless a shared_ptr already owns the environment, and
    // each call of the factory would then return null.
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    return [weak](const app_logic::LegacyMigrationRoute& route,
                  QObject* owner) -> RootLegacyMigrationHost* {
        const std::shared_ptr<AppEnvironment> held = weak.lock();
        if (!held) {
            return nullptr;
        }
        auto* host = new RootLegacyMigrationHost(
            RootLegacyMigrationInputs{
                .accountLink = &held->accountLink(),
                .navigator = held->navigator(),
                .notices = held->notices.get(),
                .serverBaseURL = held->runtimeConfig.serverBaseURL,
                .authentication = [weak]() -> std::shared_ptr<app_logic::AuthenticationAdapter> {
                    const std::shared_ptr<AppEnvironment> environment = weak.lock();
                    return environment ? environment->authentication : nullptr;
                },
                .makeHttpClient = held->services().makeHttpClient,
                // The application's keychain items, under its bundle identifier.
                .makeKeychain = [weak]() -> std::shared_ptr<app_logic::SecureStore> {
                    const std::shared_ptr<AppEnvironment> environment = weak.lock();
                    if (!environment || !environment->secureStore) {
                        throw secrets::KeychainStoreError::bundleIdentifierUnavailable();
                    }
                    return environment->secureStore;
                },
                .nowUnixSeconds = [] { return nowSecondsWhole(); },
                .createRequestId = [] { return newUpperCaseUUID(); },
            },
            route.input, owner);
        // The host is the context object, so Qt drops the connection when the host is destroyed
        // and the raw capture is not used after that.
        QObject::connect(held.get(), &AppEnvironment::accountLinkChanged, host, [host, weak] {
            if (const std::shared_ptr<AppEnvironment> environment = weak.lock()) {
                host->setAccountLink(&environment->accountLink());
            }
        });
        return host;
    };
}

}  // namespace quorla::app
