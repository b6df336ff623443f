#include "SharedPreferences/AppGroupPreferencesStore.h"

#include <system_error>

#include "Runtime/AppGroupContainer.h"

namespace quorla::shared_preferences {
namespace {

std::filesystem::path groupPreferencesFile(const runtime::BundleInfo& bundle,
                                           const std::filesystem::path& containersRoot) {
    const auto identifier = runtime::appGroupIdentifier(bundle);
    if (!identifier) {
        throw AppGroupPreferencesStoreError::appGroupUnavailable;
    }
    const auto container = runtime::appGroupContainer(containersRoot, *identifier);
    if (!container) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
    const auto folder = *container / "Library" / "Preferences";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
    return folder / (*identifier + ".ini");
}

}  // namespace

AppGroupPreferencesStore::AppGroupPreferencesStore(const runtime::BundleInfo& bundle,
                                                   const std::filesystem::path& containersRoot)
    : defaults_(groupPreferencesFile(bundle, containersRoot)) {
    if (!defaults_.isReadable()) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
}

std::optional<std::string> AppGroupPreferencesStore::string(std::string_view key) const {
    return defaults_.string(key);
}

std::optional<QByteArray> AppGroupPreferencesStore::data(std::string_view key) const {
    return defaults_.data(key);
}

std::int64_t AppGroupPreferencesStore::integer(std::string_view key) const {
    return defaults_.integer(key);
}

double AppGroupPreferencesStore::doubleValue(std::string_view key) const {
    return defaults_.doubleValue(key);
}

void AppGroupPreferencesStore::set(const std::optional<QVariant>& value, std::string_view key) {
    defaults_.set(value, key);
}

}  // namespace quorla::shared_preferences
