/*
 * Builds one set of services over a temporary folder in the constructor, then hands that same set
 * to each environment that make() creates. The constructor works in order: folder, secrets and
 * preferences, configuration file, cloud runtime, then the navigator and invitation store. Several
 * of these reach the environment as raw pointers or through a captured `this`, so the harness must
 * outlive what it makes. The free functions at the end build the origin and cloud configuration a
 * test can pass in through Options.
 */
#include "Quorla/testing/EnvironmentHarness.h"

#include <fstream>
#include <stdexcept>

#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "RPC/testing/TestClientMetadata.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainStore.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app::testing {

EnvironmentHarness::EnvironmentHarness(Options options)
    : options_(std::move(options)),
      clock_(std::make_shared<runtime::FakeClock>(1'700'000'000'000)) {
    // An invalid QTemporaryDir has an empty path, so without this check "secrets" and the files
    // below would land in the working directory.
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder for the environment");
    }
    const std::filesystem::path folder = folder_.path().toStdString();
    std::filesystem::create_directories(folder / "secrets");
    secrets_ = std::make_shared<secrets::FileSecretBackend>(folder / "secrets");
    preferences_ =
        std::make_shared<shared_preferences::PreferencesFile>(folder / "preferences.ini");
    const auto cloudConfig = folder / "cloud-config.json";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the runtime is given its path. value_or evaluates its argument even when the test
    // gave a configuration, so loopback ports are probed either way.
    std::ofstream(cloudConfig) << options_.cloudConfig.value_or(QuorlaProcess::closedCloudConfig());
    // The runtime gets raw pointers to network_ and clock_. Both are declared before firebase_, so
    // they are destroyed after it; keep that order.
    firebase_ = std::make_unique<firebase_adapters::FirebaseRuntime>(
        firebase_adapters::FirebaseRuntimeServices{
            .bundle = runtime::BundleInfo::main(),
            .configEnvironment = {.cloudConfigFile = cloudConfig.string()},
            .http = {.network = &network_, .clock = clock_.get()},
            .wallClock = clock_.get(),
            .documentsClock = clock_.get(),
            .secretBackend = secrets_,
            .openBrowser = [](const std::string&) { return false; },
        });
    firebase_->configure();
    navigator_ = std::make_unique<ui::AppNavigator>(app_logic::TaskListRoute{});
    invitationLinks_ =
        std::make_unique<app_composition::InvitationLinkStore>(preferences_, clock_, clock_);
    const std::string origin = options_.serverOrigin.value_or(
        QuorlaProcess::closedRuntimeConfig().at("QuorlaServerBaseURL").get<std::string>());
    runtimeConfig_ = app_logic::RuntimeConfig{.serverBaseURL = origin,
                                              .publicAssetsBaseURL = options_.publicAssetsBaseURL,
                                              .attachmentDeliveryBaseURL = std::nullopt,
                                              .legacyMigrationUniversalLinkOrigin = std::nullopt,
                                              .invitationWebOrigin = origin};
}

EnvironmentHarness::~EnvironmentHarness() {
    // The store goes before the sleepers are cancelled, while the clock and the cloud runtime
    // still exist; the other members follow in reverse order of declaration.
    invitationLinks_.reset();
    clock_->cancelSleepers();
}

std::shared_ptr<AppEnvironment> EnvironmentHarness::make() {
    const runtime::BundleInfo bundle = runtime::BundleInfo::main();
    // Activity and locale are copied into their lambdas, so setApplicationActive(false) after this
    // call leaves this environment active and affects only the next one.
    return AppEnvironment::create({
        .runtimeConfig = runtimeConfig_,
        .metadataProvider =
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
        .currentAppVersion = rpc::testClientMetadata().appVersion(),
        .secureStore = std::make_shared<secrets::KeychainStore>(
            bundle.text(runtime::kBundleIdentifierInfoKey).value_or(""), secrets_),
        .services = {
            .bundle = bundle,
            .preferences = preferences_,
            .authClient = firebase_->authClient(),
            .documentClient = firebase_->documentClient(),
            .googleSignIn = firebase_->googleSignIn(),
            .webAuthentication = firebase_->webAuthentication(),
            .makeHttpClient =
                [this] { return rpc::RPCHttpClient{.network = &network_, .clock = clock_.get()}; },
            .wallClock = clock_,
            .waitClock = clock_,
            .applicationActive = [active = options_.applicationActive] { return active; },
            .interfaceLocale = [locale = options_.locale] { return locale; },
            .navigator = navigator_.get(),
            .invitationLinks = invitationLinks_.get(),
            .backgroundUploads = options_.backgroundUploads,
        },
    });
}

std::string localServerOrigin(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

nlohmann::json localServerCloudConfig(std::uint16_t port, std::uint16_t documentsPort) {
    const std::string origin = localServerOrigin(port);
    return {{"projectId", local_server::testing::kTestProjectId},
            {"apiKey", local_server::testing::kTestAPIKey},
            {"googleClientId", "quorla-local"},
            {"endpoints",
             {{"identity", origin + "/identity"},
              {"secureToken", origin + "/securetoken"},
              {"documents", localServerOrigin(documentsPort)}}}};
}

}  // namespace quorla::app::testing
