/*
 * Collects the environment, derives from it the ordered list of places, and reads the first file
 * that is there into raw values. Those values are judged only afterwards, by
 * RuntimeConfig::create, which fromBundle calls. A broken file therefore surfaces as a
 * RuntimeConfigFileError, and a well-formed file with unusable origins as a RuntimeConfigError.
 */
#include "AppLogic/Config/RuntimeConfigLookup.h"

#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "AppLogic/Config/ConfigFile.h"
#include "AppLogic/Config/LocalRunConfig.h"
#include "AppLogic/Config/RuntimeConfigFileError.h"

namespace quorla::app_logic {
namespace {

constexpr std::size_t kMaxRuntimeConfigBytes = 64 * 1024;
constexpr std::string_view kRuntimeConfigFileName = "runtime-config.json";

// Checks the type before get, which would throw for a number or null; both count as absent here,
// like a missing key.
std::optional<std::string> runtimeConfigString(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

RuntimeConfigInput readRuntimeConfigFile(const std::filesystem::path& file) {
    const auto text = readBoundedConfigFile(file, kMaxRuntimeConfigBytes);
    if (!text) {
        throw RuntimeConfigFileError(RuntimeConfigFileError::Reason::unreadable, file.string());
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is no object, so
    // broken text and valid JSON such as an array both end as malformed.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        throw RuntimeConfigFileError(RuntimeConfigFileError::Reason::malformed, file.string());
    }
    return {
        .serverBaseURL = runtimeConfigString(json, "QuorlaServerBaseURL"),
        .publicAssetsBaseURL = runtimeConfigString(json, "QuorlaPublicAssetsBaseURL"),
        .attachmentDeliveryBaseURL = runtimeConfigString(json, "QuorlaAttachmentDeliveryBaseURL"),
        .legacyMigrationUniversalLinkOrigin =
            runtimeConfigString(json, "QuorlaLegacyMigrationUniversalLinkOrigin"),
        .invitationWebOrigin = runtimeConfigString(json, "QuorlaInvitationWebOrigin"),
    };
}

}  // namespace

RuntimeConfigEnvironment RuntimeConfigEnvironment::current() {
    return {.runtimeConfigFile = environmentValue("QUORLA_RUNTIME_CONFIG"),
            .xdgConfigHome = environmentValue("XDG_CONFIG_HOME"),
            .home = environmentValue("HOME"),
            .installedConfigFile = app_logic::installedConfigFile(kRuntimeConfigFileName),
            .localRunFolder = localRunConfigFolder(LocalRunConfigEnvironment::current())};
}

std::vector<std::filesystem::path> runtimeConfigPlaces(
    const RuntimeConfigEnvironment& environment) {
    return configFilePlaces(environment.runtimeConfigFile, environment.xdgConfigHome,
                            environment.home, environment.installedConfigFile,
                            kRuntimeConfigFileName, environment.localRunFolder);
}

RuntimeConfigInput readRuntimeConfigInput(const RuntimeConfigEnvironment& environment) {
    for (const auto& place : runtimeConfigPlaces(environment)) {
        // Only a file that is not there moves on; one that is there but cannot even be looked
        // at is unreadable, as is any read that fails.
        std::error_code error;
        // The overload with an error code does not throw. A place that fails for another reason,
        // such as a denied folder, has a type other than not_found and goes on to the read, so it
        // is not silently passed over.
        if (std::filesystem::status(place, error).type() == std::filesystem::file_type::not_found) {
            continue;
        }
        return readRuntimeConfigFile(place);
    }
    return {};
}

// Defined beside the file's reading, so that the pure rules of RuntimeConfig.cpp link alone.
RuntimeConfig RuntimeConfig::fromBundle(const RuntimeConfigEnvironment& environment) {
    auto config = create(readRuntimeConfigInput(environment));
    if (!config) {
        // Throws the enum value itself, so a handler for std::exception does not catch it; callers
        // need one for RuntimeConfigError.
        throw config.error();
    }
    return std::move(*config);
}

}  // namespace quorla::app_logic
