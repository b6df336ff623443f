/*
 * Reads and writes display preferences in the standard file and copies the five mirrored keys into
 * the app group's store, where an extension can take a snapshot of them. The standard file stays
 * the source: reads go only there, and each copy is taken from it after the write. Before connect
 * is called, set writes to the standard file alone.
 */
#include "UI/DisplaySettings/SharedDisplaySettingsPersistence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <variant>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"

namespace quorla::ui {
namespace {

// In the order they are copied.
constexpr std::array<std::string_view, 5> kMirroredDisplayKeys = {
    DisplaySettingsKeys::themeMode, DisplaySettingsKeys::surfacePalette,
    DisplaySettingsKeys::locale,    DisplaySettingsKeys::accent,
    DisplaySettingsKeys::font,
};

bool isMirroredDisplayKey(std::string_view key) {
    return std::ranges::find(kMirroredDisplayKeys, key) != kMirroredDisplayKeys.end();
}

std::vector<std::byte> bytesOf(const QByteArray& bytes) {
    std::vector<std::byte> copied(static_cast<std::size_t>(bytes.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!copied.empty()) {
        std::memcpy(copied.data(), bytes.constData(), copied.size());
    }
    return copied;
}

QVariant preferencesValueOf(const DisplaySettingsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return QString::fromStdString(*text);
    }
    const auto& bytes = std::get<std::vector<std::byte>>(value);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The key's value in the kind its key decides: bytes for the accent, text for the others.
std::optional<DisplaySettingsValue> displayValueIn(const shared_preferences::PreferencesFile& file,
                                                   std::string_view key) {
    // Deciding by key means a value of the wrong kind counts as absent: an accent that cannot be
    // read as bytes gives none, even if text is stored there.
    if (key == DisplaySettingsKeys::accent) {
        if (const auto bytes = file.data(key)) {
            return bytesOf(*bytes);
        }
        return std::nullopt;
    }
    if (auto text = file.string(key)) {
        return std::move(*text);
    }
    return std::nullopt;
}

// Whether the group's value, as an extension reads it, changed.
bool mirrorDisplayValue(const shared_preferences::PreferencesFile& standard,
                        shared_preferences::AppGroupPreferencesStore& shared,
                        std::string_view key) {
    const auto value = displayValueIn(standard, key);
    // Compared before the write below; afterwards the old group value would be gone and a change
    // could not be noticed.
    const bool changed = displayValueIn(shared, key) != value;
    // Written even when equal, and none is passed on too, so a key cleared in the standard file is
    // cleared here.
    shared.set(value ? std::optional(preferencesValueOf(*value)) : std::nullopt, key);
    return changed;
}

}  // namespace

SharedDisplaySettingsPersistence::SharedDisplaySettingsPersistence(
    shared_preferences::PreferencesFile& standard)
    : standard_(standard) {}

void SharedDisplaySettingsPersistence::connect(shared_preferences::AppGroupPreferencesStore& shared,
                                               MirrorChanged changed) {
    // Only the address is kept, so the group store must outlive every later call to set.
    shared_ = &shared;
    mirrorChanged_ = std::move(changed);
    // Brings the group up to date with values stored before connecting. The results are dropped,
    // so this first copy does not call the callback.
    for (const auto key : kMirroredDisplayKeys) {
        mirrorDisplayValue(standard_, shared, key);
    }
}

std::optional<std::string> SharedDisplaySettingsPersistence::string(std::string_view key) const {
    return standard_.string(key);
}

std::optional<std::vector<std::byte>> SharedDisplaySettingsPersistence::data(
    std::string_view key) const {
    const auto bytes = standard_.data(key);
    return bytes ? std::optional(bytesOf(*bytes)) : std::nullopt;
}

void SharedDisplaySettingsPersistence::set(std::optional<DisplaySettingsValue> value,
                                           std::string_view key) {
    standard_.set(value ? std::optional(preferencesValueOf(*value)) : std::nullopt, key);
    // The order of the conditions matters: the copy happens inside the third one, so testing the
    // callback earlier would stop mirroring when none was given. An unmirrored key, or a value the
    // group already holds, causes no call.
    if (shared_ && isMirroredDisplayKey(key) && mirrorDisplayValue(standard_, *shared_, key) &&
        mirrorChanged_) {
        mirrorChanged_();
    }
}

SharedDisplaySettingsSnapshot SharedDisplaySettingsPersistence::makeExtensionPersistence(
    const shared_preferences::AppGroupPreferencesStore& shared) {
    std::map<std::string, DisplaySettingsValue, std::less<>> values;
    // Absent or wrongly typed keys are left out of the map. The snapshot owns copies, so later
    // writes to the group do not reach it.
    for (const auto key : kMirroredDisplayKeys) {
        if (auto value = displayValueIn(shared, key)) {
            values.emplace(std::string(key), std::move(*value));
        }
    }
    return SharedDisplaySettingsSnapshot(std::move(values));
}

}  // namespace quorla::ui
