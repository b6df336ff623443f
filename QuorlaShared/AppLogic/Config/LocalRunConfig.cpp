/*
 * Chooses, prepares and fills the folder through which a local run hands over its configuration. A
 * reader calls localRunConfigFolder(), which creates nothing and yields the folder only when no
 * other cloud configuration exists. A writer calls preparedLocalRunFolder() first and passes the
 * result to writeLocalRunConfig(), which makes no folders itself. Both sides get the path from
 * localRunFolder(), so they meet only when their runtime folder and user id agree.
 */
#include "AppLogic/Config/LocalRunConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

#include "AppLogic/Config/ConfigFile.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

// symlink_status() does not follow a link, so a dangling one counts as present. A place that
// cannot be examined has a type other than not_found and counts too, which is why the error code
// is not looked at.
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

// lstat() describes a link and not its target, so a link to a folder fails the S_ISDIR test. Mode
// 0700 passes; 0750 fails on its group bits. A missing folder gives false.
bool isOwnerOnlyFolder(const std::filesystem::path& folder, unsigned userID) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == userID &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Makes `folder` 0700 where missing; true when it then is a real folder of `userID`, narrowed to
// 0700 when it let others in.
bool ensureOwnFolder(const std::filesystem::path& folder, unsigned userID) {
    // EEXIST is no failure yet: what is already there may be a folder, a file or a link, and the
    // lstat() below decides.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != userID) {
        return false;
    }
    // A folder of mode 0755 is narrowed to 0700; one that has no group or other bits keeps its
    // mode and chmod() is not called.
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

// Takes the error from errno at the moment of the call, so a caller that cleans up first must put
// errno back before calling.
[[noreturn]] void throwFileError(const char* what, const std::filesystem::path& file) {
    throw std::filesystem::filesystem_error(what, file,
                                            std::error_code(errno, std::generic_category()));
}

// Writes `text` to a new owner-only file beside `file`, flushed to disk, and renames it over
// `file`.
void replaceFile(const std::filesystem::path& file, std::string_view text) {
    // mkstemp() writes the chosen name over the X's, so from then on this string is the temporary
    // file's path. Lying in the same folder as `file`, it can be renamed without crossing file
    // systems.
    std::string pattern = file.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throwFileError("the configuration cannot be written", file);
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto written = ::write(descriptor, rest.data(), rest.size());
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // close() and unlink() may change errno, so the cause is saved before them and
            // restored for throwFileError().
            const int error = errno;
            ::close(descriptor);
            ::unlink(pattern.c_str());
            errno = error;
            throwFileError("the configuration cannot be written", file);
        }
        // write() may take less than it was offered: if 10 of 25 bytes are written, the loop goes
        // on with the last 15.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // The order matters: the text is flushed before the rename, so `file` does not come to name
    // data still on its way to the disk. If a step fails, the old `file` stays in place.
    if (::fsync(descriptor) != 0 || ::close(descriptor) != 0 ||
        ::rename(pattern.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        errno = error;
        throwFileError("the configuration cannot be put in place", file);
    }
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
    // The optional is tested before it is dereferenced, and an empty value is not absolute, so it
    // falls through to /tmp. User 1000 then gets "/tmp/quorla-runtime-1000/quorla-local".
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
    // No local run folder is passed here, since its own "cloud-config.json" would otherwise count
    // as the user's configuration and rule the folder out as soon as it was written.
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

namespace quorla::app_logic {

std::optional<std::filesystem::path> preparedLocalRunFolder(
    const LocalRunConfigEnvironment& environment) {
    auto folder = localRunFolder(environment);
    const auto runtime = folder.parent_path();
    // Only the /tmp runtime folder is made or narrowed here; one given by $XDG_RUNTIME_DIR is left
    // as it is. It has to come before the inner folder, because mkdir() makes a single level.
    const bool ownRuntime = runtime == std::filesystem::path("/tmp") /
                                           ("quorla-runtime-" + std::to_string(environment.userID));
    if ((ownRuntime && !ensureOwnFolder(runtime, environment.userID)) ||
        !ensureOwnFolder(folder, environment.userID)) {
        return std::nullopt;
    }
    return folder;
}

void writeLocalRunConfig(const std::filesystem::path& folder, std::uint16_t port,
                         const LocalServerClientConfig& config) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    const nlohmann::ordered_json cloud = {
        {"projectId", config.projectId},
        {"apiKey", config.apiKey},
        {"databaseId", config.databaseId},
        {"googleClientId", config.googleClientId},
        {"endpoints",
         {{"identity", origin + config.endpoints.identity},
          {"secureToken", origin + config.endpoints.secureToken},
          {"googleAuthorize", origin + config.endpoints.googleAuthorize},
          {"googleToken", origin + config.endpoints.googleToken},
          {"documents", "http://127.0.0.1:" + std::to_string(config.documentsPort)}}}};
    // Attachments are delivered from the server's own origin, avatar images from its public assets
    // port: the app takes no attachment delivery on the public assets' origin.
    const nlohmann::ordered_json runtime = {
        {"QuorlaServerBaseURL", origin},
        {"QuorlaAttachmentDeliveryBaseURL", origin},
        {"QuorlaPublicAssetsBaseURL", "http://127.0.0.1:" + std::to_string(config.assetsPort)},
        {"QuorlaInvitationWebOrigin",
         config.invitationWebOrigin.value_or(std::string(kLocalInvitationOrigin))}};
    // The files are replaced one after the other; if this first call throws, the runtime
    // configuration is not touched.
    replaceFile(folder / "cloud-config.json", cloud.dump(1) + "\n");
    replaceFile(folder / "runtime-config.json", runtime.dump(1) + "\n");
}

}  // namespace quorla::app_logic
