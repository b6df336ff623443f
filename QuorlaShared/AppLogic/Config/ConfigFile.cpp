/*
 * Lists where a configuration file may lie, in order of precedence, and reads one under a size
 * bound. configFilePlaces() only builds paths and does not look at the disk, so its caller has to
 * try them in turn.
 */
#include "AppLogic/Config/ConfigFile.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace quorla::app_logic {
namespace {

bool isUsableSetting(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::vector<std::filesystem::path> configFilePlaces(
    const std::optional<std::string>& namedFile, const std::optional<std::string>& xdgConfigHome,
    const std::optional<std::string>& home, const std::filesystem::path& installedFile,
    std::string_view fileName, const std::optional<std::filesystem::path>& localRunFolder) {
    if (isUsableSetting(namedFile)) {
        return {std::filesystem::path(*namedFile)};
    }
    std::vector<std::filesystem::path> places;
    // A relative xdgConfigHome counts as absent: "conf" with home "/home/a" gives
    // "/home/a/.config/quorla/<fileName>". A usable one rules the home place out, even if no file
    // is there.
    if (isUsableSetting(xdgConfigHome) && std::filesystem::path(*xdgConfigHome).is_absolute()) {
        places.push_back(std::filesystem::path(*xdgConfigHome) / "quorla" / fileName);
    } else if (isUsableSetting(home)) {
        places.push_back(std::filesystem::path(*home) / ".config" / "quorla" / fileName);
    }
    if (!installedFile.empty()) {
        places.push_back(installedFile);
    }
    if (localRunFolder) {
        places.push_back(*localRunFolder / fileName);
    }
    return places;
}

std::filesystem::path installedConfigFile(const std::filesystem::path& program,
                                          std::string_view fileName) {
    // Normalizing works on the text alone and follows no links: "/opt/q/bin/../share" becomes
    // "/opt/q/share".
    return (program.parent_path() / QUORLA_INSTALLED_CONFIG_FOLDER / fileName).lexically_normal();
}

std::filesystem::path installedConfigFile(std::string_view fileName) {
    std::error_code error;
    // On Linux this link names the running executable itself, so a start through a symbolic link
    // still leads to the real installation. With the error code the call reports failure without
    // throwing.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : installedConfigFile(program, fileName);
}

std::optional<std::string> readBoundedConfigFile(const std::filesystem::path& file,
                                                 std::size_t maxBytes) {
    std::ifstream stream(file, std::ios::binary);
    // The extra byte tells a full file from one too long. With maxBytes 10, a file of 10 bytes
    // meets its end while 11 are asked for and is taken; one of 11 fills the buffer without
    // meeting the end and is refused.
    std::string text(maxBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only a read that reached the end read the whole file; a folder or a read error does not.
    if (!stream.eof() || stream.bad()) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

}  // namespace quorla::app_logic
