// A real AppEnvironment for a test: its own temporary folder for the preferences, the secrets and
// the cloud configuration, the cloud runtime over that configuration (servers on closed loopback
// ports unless the test names others) and fake clocks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppLogic/Config/RuntimeConfig.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::app_composition {
class InvitationLinkStore;
}

namespace quorla::firebase_adapters {
class FirebaseRuntime;
}

namespace quorla::rpc {
class BackgroundAIExtractionSessions;
}

namespace quorla::runtime {
class FakeClock;
}

namespace quorla::secrets {
class FileSecretBackend;
}

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::ui {
class AppNavigator;
}

namespace quorla::app {
class AppEnvironment;
}

namespace quorla::app::testing {

// Main thread only. The environments it makes share its cloud runtime, secrets and preferences.
class EnvironmentHarness {
public:
    struct Options {
        // The cloud configuration (QuorlaProcess::closedCloudConfig() when none).
        std::optional<nlohmann::json> cloudConfig{};
        // The server base URL and invitation origin (a closed loopback origin when none).
        std::optional<std::string> serverOrigin{};
        // The public assets base URL, where the announcement feeds are (none when none).
        std::optional<std::string> publicAssetsBaseURL{};
        bool applicationActive = true;
        l10n::AppLocale locale = l10n::AppLocale::en;
        // The process's background uploads (none when not given).
        std::shared_ptr<rpc::BackgroundAIExtractionSessions> backgroundUploads{};
    };

    explicit EnvironmentHarness(Options options);
    EnvironmentHarness() : EnvironmentHarness(Options{}) {}
    ~EnvironmentHarness();
    EnvironmentHarness(const EnvironmentHarness&) = delete;
    EnvironmentHarness& operator=(const EnvironmentHarness&) = delete;

    // A new environment over the harness's services, as the factory would build it.
    [[nodiscard]] std::shared_ptr<AppEnvironment> make();

    [[nodiscard]] runtime::FakeClock& clock() { return *clock_; }
    [[nodiscard]] firebase_adapters::FirebaseRuntime& firebase() { return *firebase_; }
    [[nodiscard]] const app_logic::RuntimeConfig& runtimeConfig() const { return runtimeConfig_; }
    // The standard preferences every environment made reads.
    [[nodiscard]] shared_preferences::PreferencesFile& preferences() { return *preferences_; }
    [[nodiscard]] const std::shared_ptr<shared_preferences::PreferencesFile>& sharedPreferences()
        const {
        return preferences_;
    }
    // What the application owns before the environment: given to every environment made.
    [[nodiscard]] ui::AppNavigator& navigator() { return *navigator_; }
    [[nodiscard]] app_composition::InvitationLinkStore& invitationLinks() {
        return *invitationLinks_;
    }
    // Whether the application counts as active for the next make().
    void setApplicationActive(bool active) { options_.applicationActive = active; }

private:
    Options options_;
    QTemporaryDir folder_;
    QNetworkAccessManager network_;
    std::shared_ptr<runtime::FakeClock> clock_;
    std::shared_ptr<secrets::FileSecretBackend> secrets_;
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_;
    std::unique_ptr<firebase_adapters::FirebaseRuntime> firebase_;
    std::unique_ptr<ui::AppNavigator> navigator_;
    std::unique_ptr<app_composition::InvitationLinkStore> invitationLinks_;
    app_logic::RuntimeConfig runtimeConfig_;
};

// "http://127.0.0.1:<port>", the local server's task service and identity origin.
[[nodiscard]] std::string localServerOrigin(std::uint16_t port);

// The cloud configuration of an app on the local server of these ports, with the server's test
// project and key: identity under "/identity" and "/securetoken", documents on the gRPC port.
[[nodiscard]] nlohmann::json localServerCloudConfig(std::uint16_t port,
                                                    std::uint16_t documentsPort);

}  // namespace quorla::app::testing
