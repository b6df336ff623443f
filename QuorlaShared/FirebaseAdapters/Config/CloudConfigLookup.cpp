#include "FirebaseAdapters/Config/CloudConfigLookup.h"

#include <cstdlib>
#include <fstream>

namespace quorla::firebase_adapters {
namespace {

constexpr std::size_t kMaxConfigBytes = 64 * 1024;
constexpr char kConfigFileName[] = "cloud-config.json";

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool isUsable(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Reads at most one byte past the bound, so a larger file is refused without being read whole.
std::string readBounded(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string text(kMaxConfigBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only a read that reached the end read the whole file; a folder or a read error does not.
    if (!stream.eof() || stream.bad()) {
        throw CloudConfigError(CloudConfigError::Reason::unreadable, file.string());
    }
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

}  // namespace

CloudConfigEnvironment CloudConfigEnvironment::current() {
    return {.cloudConfigFile = environmentValue("QUORLA_CLOUD_CONFIG"),
            .xdgConfigHome = environmentValue("XDG_CONFIG_HOME"),
            .home = environmentValue("HOME"),
            .installedConfigFile = QUORLA_INSTALLED_CLOUD_CONFIG};
}

std::vector<std::filesystem::path> cloudConfigPlaces(const CloudConfigEnvironment& environment) {
    if (isUsable(environment.cloudConfigFile)) {
        return {std::filesystem::path(*environment.cloudConfigFile)};
    }
    std::vector<std::filesystem::path> places;
    if (isUsable(environment.xdgConfigHome) &&
        std::filesystem::path(*environment.xdgConfigHome).is_absolute()) {
        places.push_back(std::filesystem::path(*environment.xdgConfigHome) / "quorla" /
                         kConfigFileName);
    } else if (isUsable(environment.home)) {
        places.push_back(std::filesystem::path(*environment.home) / ".config" / "quorla" /
                         kConfigFileName);
    }
    if (!environment.installedConfigFile.empty()) {
        places.push_back(environment.installedConfigFile);
    }
    return places;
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
            throw config.error();
        }
        return std::move(*config);
    }
    throw CloudConfigError(CloudConfigError::Reason::notFound, tried);
}

}  // namespace quorla::firebase_adapters
