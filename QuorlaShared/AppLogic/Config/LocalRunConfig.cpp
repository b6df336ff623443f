#include "AppLogic/Config/LocalRunConfig.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "AppLogic/Config/ConfigFile.h"

namespace quorla::app_logic {
namespace {

bool someFileAt(const std::vector<std::filesystem::path>& places) {
    for (const auto& place : places) {
        std::error_code error;
        // Anything there, even what cannot be read, is the user's: its error is theirs to see.
        if (std::filesystem::symlink_status(place, error).type() !=
            std::filesystem::file_type::not_found) {
            return true;
        }
    }
    return false;
}

bool isOwnerOnlyFolder(const std::filesystem::path& folder, unsigned userID) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == userID &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

LocalRunConfigEnvironment LocalRunConfigEnvironment::current() {
    return {.xdgRuntimeDir = environmentValue("XDG_RUNTIME_DIR"),
            .cloudConfigFile = environmentValue("QUORLA_CLOUD_CONFIG"),
            .xdgConfigHome = environmentValue("XDG_CONFIG_HOME"),
            .home = environmentValue("HOME"),
            .installedCloudConfigFile = installedConfigFile("cloud-config.json"),
            .userID = static_cast<unsigned>(::getuid())};
}

std::filesystem::path localRunFolder(const LocalRunConfigEnvironment& environment) {
    std::error_code error;
    const bool given = environment.xdgRuntimeDir &&
                       std::filesystem::path(*environment.xdgRuntimeDir).is_absolute() &&
                       std::filesystem::is_directory(*environment.xdgRuntimeDir, error);
    const std::filesystem::path runtime =
        given ? std::filesystem::path(*environment.xdgRuntimeDir)
              : std::filesystem::path("/tmp") /
                    ("quorla-runtime-" + std::to_string(environment.userID));
    return runtime / "quorla-local";
}

std::optional<std::filesystem::path> localRunConfigFolder(
    const LocalRunConfigEnvironment& environment) {
    // A file named on purpose is the user's choice, there or not.
    const bool named = environment.cloudConfigFile && !environment.cloudConfigFile->empty();
    if (named || someFileAt(configFilePlaces(environment.cloudConfigFile, environment.xdgConfigHome,
                                             environment.home, environment.installedCloudConfigFile,
                                             "cloud-config.json", std::nullopt))) {
        return std::nullopt;
    }
    auto folder = localRunFolder(environment);
    if (!isOwnerOnlyFolder(folder, environment.userID)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace quorla::app_logic
