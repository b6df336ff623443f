// The environment factory: what the environment is built over, read once per launch.
#include <QString>
#include <QtGlobal>

#include "AppLogic/ShareExtraction/ShareExtractionPreferences.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/InstallationIdentifier.h"
#include "RPC/Metadata/ClientMetadataProvider.h"
#include "RPC/Metadata/LinuxSystemInfo.h"
#include "Secrets/KeychainInstallationIdStore.h"
#include "Secrets/KeychainStore.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"

namespace quorla::app {

// `inputs` is taken by value so that it lives in the coroutine's frame: the bundle and the
// containers root are read again after the await. Only `services` is moved out of it.
QCoro::Task<std::shared_ptr<AppEnvironment>> AppEnvironment::make(MakeInputs inputs) {
    app_logic::RuntimeConfig runtimeConfig =
        app_logic::RuntimeConfig::fromBundle(inputs.configuration);
    // Without a bundle identifier the store is opened with an empty one.
    auto secureStore = std::make_shared<secrets::KeychainStore>(
        inputs.bundle.text(runtime::kBundleIdentifierInfoKey).value_or(""), inputs.secretBackend);
    secrets::KeychainInstallationIdStore installationIds(secureStore);
    // Awaited outside the try block below: a read or write error of the store ends make() with
    // that exception, before any environment exists.
    const std::string installationId = co_await settleInstallationIdentifier(installationIds);
    auto provider = std::make_shared<const rpc::ClientMetadataProvider>(
        installationId, inputs.appLanguage, rpc::configuredClientBuild(), std::nullopt,
        rpc::linuxSystemInfo());
    // Copied out now because the next statement moves the provider away.
    std::string appVersion = provider->get().appVersion();
    auto environment = create({.runtimeConfig = std::move(runtimeConfig),
                               .metadataProvider = std::move(provider),
                               .currentAppVersion = std::move(appVersion),
                               .secureStore = std::move(secureStore),
                               .services = std::move(inputs.services)});
    // The environment is complete by now, so a failure to open the group's preferences costs only
    // the copy. Just this one error type is caught; another exception would leave make() and drop
    // the environment with it.
    try {
        shared_preferences::AppGroupPreferencesStore group(inputs.bundle,
                                                           inputs.groupContainersRoot);
        // The same identifier the metadata provider was given, so both programs report one
        // installation.
        group.set(QVariant(QString::fromStdString(installationId)),
                  app_logic::ShareExtractionPreferences::installationID);
    } catch (shared_preferences::AppGroupPreferencesStoreError) {
        // The share tool then finds no identifier; the application runs on without the copy.
        qWarning(
            "the group's preferences could not be opened: the share tool gets no "
            "installation identifier");
    }
    co_return environment;
}

}  // namespace quorla::app
