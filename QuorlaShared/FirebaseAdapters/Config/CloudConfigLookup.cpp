/*
 * Searches an ordered list of places for the cloud configuration and parses the first file that
 * exists. The questions about that file go through the same search as the load, so they agree on
 * which file counts. Existence alone decides: a file that is there but does not read or parse ends
 * the load with an error, and later places are not tried. No result is kept, so each call looks at
 * the file system again.
 */
#include "FirebaseAdapters/Config/CloudConfigLookup.h"

#include "AppLogic/Config/ConfigFile.h"
#include "AppLogic/Config/LocalRunConfig.h"

namespace quorla::firebase_adapters {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;
constexpr char kConfigFileName[] = "cloud-config.json";

std::string readBounded(const std::filesystem::path& file) {
    auto text = app_logic::readBoundedConfigFile(file, kMaxConfigBytes);
    // The path is given both as subject and as file, because the fault lies in the file itself and
    // not in one of its keys.
    if (!text) {
        throw CloudConfigError(CloudConfigError::Reason::unreadable, file.string(), file.string());
    }
    return std::move(*text);
}

// The first of the places that holds a file; none when none does.
std::optional<std::filesystem::path> firstExistingPlace(const CloudConfigEnvironment& environment) {
    for (const auto& place : cloudConfigPlaces(environment)) {
        // The error_code overload keeps exists() from throwing: a place that cannot be examined,
        // for instance under a folder without search permission, counts as empty and the search
        // goes on.
        std::error_code error;
        if (std::filesystem::exists(place, error)) {
            return place;
        }
    }
    return std::nullopt;
}

}  // namespace

CloudConfigEnvironment CloudConfigEnvironment::current() {
    return {.cloudConfigFile = app_logic::environmentValue("QUORLA_CLOUD_CONFIG"),
            .xdgConfigHome = app_logic::environmentValue("XDG_CONFIG_HOME"),
            .home = app_logic::environmentValue("HOME"),
            .installedConfigFile = app_logic::installedConfigFile(kConfigFileName),
            .localRunFolder =
                app_logic::localRunConfigFolder(app_logic::LocalRunConfigEnvironment::current())};
}

std::vector<std::filesystem::path> cloudConfigPlaces(const CloudConfigEnvironment& environment) {
    return app_logic::configFilePlaces(environment.cloudConfigFile, environment.xdgConfigHome,
                                       environment.home, environment.installedConfigFile,
                                       kConfigFileName, environment.localRunFolder);
}

CloudConfig loadCloudConfig(const CloudConfigEnvironment& environment) {
    const std::optional<std::filesystem::path> place = firstExistingPlace(environment);
    if (!place) {
        std::string tried;
        for (const auto& each : cloudConfigPlaces(environment)) {
            // The separator goes before every place but the first, so places A and B read "A, B".
            tried += (tried.empty() ? "" : ", ") + each.string();
        }
        throw CloudConfigError(CloudConfigError::Reason::notFound, tried);
    }
    auto config = parseCloudConfig(readBounded(*place));
    if (!config) {
        // The parser sees text only and cannot name a file, so its error is built anew with the
        // same reason and subject plus the path that was read.
        throw CloudConfigError(config.error().reason(), config.error().subject(), place->string());
    }
    return std::move(*config);
}

bool holdsCloudConfig(const CloudConfigEnvironment& environment) {
    return firstExistingPlace(environment).has_value();
}

bool readsLocalRunConfig(const CloudConfigEnvironment& environment) {
    const std::optional<std::filesystem::path> place = firstExistingPlace(environment);
    // Compares the paths as spelled, not the files behind them: a link at an earlier place that
    // leads to the local run's file does not count as the local run's.
    return place && environment.localRunFolder &&
           *place == *environment.localRunFolder / kConfigFileName;
}

bool localRunLacksGoogleSignIn(const CloudConfigEnvironment& environment) {
    if (!readsLocalRunConfig(environment)) {
        return false;
    }
    try {
        return !loadCloudConfig(environment).endpoints.googleAuthorize;
    } catch (const CloudConfigError&) {
        // Also reached when the file disappears between the check above and the load, since each
        // searches on its own.
        return false;
    }
}

}  // namespace quorla::firebase_adapters
