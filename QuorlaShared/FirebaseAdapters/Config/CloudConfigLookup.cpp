#include "FirebaseAdapters/Config/CloudConfigLookup.h"

#include "AppLogic/Config/ConfigFile.h"
#include "AppLogic/Config/LocalRunConfig.h"

namespace quorla::firebase_adapters {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;
constexpr char kConfigFileName[] = "cloud-config.json";

std::string readBounded(const std::filesystem::path& file) {
    auto text = app_logic::readBoundedConfigFile(file, kMaxConfigBytes);
    if (!text) {
        throw CloudConfigError(CloudConfigError::Reason::unreadable, file.string(), file.string());
    }
    return std::move(*text);
}

}  // namespace

CloudConfigEnvironment CloudConfigEnvironment::current() {
    return {.cloudConfigFile = app_logic::environmentValue("QUORLA_CLOUD_CONFIG"),
            .xdgConfigHome = app_logic::environmentValue("XDG_CONFIG_HOME"),
            .home = app_logic::environmentValue("HOME"),
            .installedConfigFile = QUORLA_INSTALLED_CLOUD_CONFIG,
            .localRunFolder =
                app_logic::localRunConfigFolder(app_logic::LocalRunConfigEnvironment::current())};
}

std::vector<std::filesystem::path> cloudConfigPlaces(const CloudConfigEnvironment& environment) {
    return app_logic::configFilePlaces(environment.cloudConfigFile, environment.xdgConfigHome,
                                       environment.home, environment.installedConfigFile,
                                       kConfigFileName, environment.localRunFolder);
}

CloudConfig loadCloudConfig(const CloudConfigEnvironment& environment) {
    const auto places = cloudConfigPlaces(environment);
    std::string tried;
    for (const auto& place : places) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) {
            tried += (tried.empty() ? "" : ", ") + place.string();
            continue;
        }
        auto config = parseCloudConfig(readBounded(place));
        if (!config) {
            throw CloudConfigError(config.error().reason(), config.error().subject(),
                                   place.string());
        }
        return std::move(*config);
    }
    throw CloudConfigError(CloudConfigError::Reason::notFound, tried);
}

}  // namespace quorla::firebase_adapters
