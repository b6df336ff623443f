/*
 * Keeps display overrides by workspace in a document map and converts them to and from typed
 * values. Strict decoding refuses the whole value at its first bad entry, while the accessors read
 * stored entries leniently. Typed entries go in through set(), which writes canonical maps; the
 * constructor from a FirestoreMap bypasses it, so the lenient reads are what hide invalid members.
 */
#include "FirestoreContract/UserConfig/UserConfigWorkspaceDisplay.h"

#include "Domain/Core/Identifiers.h"
#include "Domain/Core/Json.h"
#include "FirestoreContract/UserConfig/DisplayConfigDecoding.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"

namespace quorla::firestore {
UserConfigWorkspaceDisplay::UserConfigWorkspaceDisplay(
    std::initializer_list<std::pair<std::string, WorkspaceDisplayConfig>> entries) {
    for (const auto& [workspaceId, display] : entries) {
        set(workspaceId, display);
    }
}

UserConfigWorkspaceDisplay::UserConfigWorkspaceDisplay(
    const std::map<std::string, WorkspaceDisplayConfig>& displays) {
    for (const auto& [workspaceId, display] : displays) {
        set(workspaceId, display);
    }
}

std::expected<UserConfigWorkspaceDisplay, UserConfigValueError>
UserConfigWorkspaceDisplay::fromFirestoreValue(const FirestoreValue& value) {
    // Asks for a map itself, not for a map view as the lenient readers do.
    const auto* map = value.getIf<FirestoreMap>();
    if (map == nullptr) {
        return userConfigValueRejected("UserConfig Workspace display must be a map.");
    }
    UserConfigWorkspaceDisplay result;
    for (const auto& [workspaceId, entry] : map->entries()) {
        if (!isUserConfigWorkspaceDisplayKey(workspaceId) || !entry.is<FirestoreMap>()) {
            return userConfigValueRejected("Invalid UserConfig Workspace display.");
        }
        auto display = decodeWorkspaceDisplayConfig(entry);
        if (!display) {
            return std::unexpected(std::move(display.error()));
        }
        // Decoding does not check names and set() stores them unchecked, so an unlisted palette
        // must be stopped here. An absent palette is fine.
        if (display->surfacePalette && !isUserConfigSurfacePaletteName(*display->surfacePalette)) {
            return userConfigValueRejected("Invalid UserConfig Surface Palette.");
        }
        result.set(workspaceId, *display);
    }
    return result;
}

std::optional<WorkspaceDisplayConfig> UserConfigWorkspaceDisplay::operator[](
    std::string_view workspaceId) const {
    const FirestoreValue* stored = fields_.find(workspaceId);
    if (stored == nullptr) {
        return std::nullopt;
    }
    return readWorkspaceDisplayConfig(*stored);
}

void UserConfigWorkspaceDisplay::set(std::string workspaceId,
                                     const std::optional<WorkspaceDisplayConfig>& display) {
    // An override without members is not the same as none: the first stores {} and keeps the
    // entry, the second removes it.
    if (display) {
        fields_.set(std::move(workspaceId), FirestoreValue{display->firestoreMap()});
    } else {
        fields_.remove(workspaceId);
    }
}

std::vector<std::pair<std::string, WorkspaceDisplayConfig>> UserConfigWorkspaceDisplay::entries()
    const {
    std::vector<std::pair<std::string, WorkspaceDisplayConfig>> pairs;
    for (const auto& [workspaceId, stored] : fields_.entries()) {
        pairs.emplace_back(workspaceId, readWorkspaceDisplayConfig(stored));
    }
    return pairs;
}

FirestoreValue UserConfigWorkspaceDisplay::firestoreValue() const {
    FirestoreMap map;
    // Going through entries() is what drops invalid members; copying fields_ would write them out.
    // An entry with nothing valid is still written, as {}.
    for (const auto& [workspaceId, display] : entries()) {
        map.set(workspaceId, FirestoreValue{display.firestoreMap()});
    }
    return FirestoreValue{std::move(map)};
}

bool isUserConfigWorkspaceDisplayKey(std::string_view key) {
    // "a/b" fails the first test; an empty key passes it and is refused by the identifier rule.
    return key.find('/') == std::string_view::npos &&
           domain::Identifiers::createWorkspaceId(std::string(key)).has_value();
}

void to_json(nlohmann::ordered_json& json, const UserConfigWorkspaceDisplay& display) {
    // Codes the stored map untouched, unlike firestoreValue(), so invalid members survive a JSON
    // round trip.
    json = display.fields();
}

void from_json(const nlohmann::ordered_json& json, UserConfigWorkspaceDisplay& display) {
    display = UserConfigWorkspaceDisplay(json.get<FirestoreMap>());
}

}  // namespace quorla::firestore
