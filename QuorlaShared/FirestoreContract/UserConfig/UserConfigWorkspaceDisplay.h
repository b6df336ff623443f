// The per-workspace display overrides of a user configuration: workspace identifier to the
// canonical display map of its override, kept as a document map.
#pragma once

#include <cstddef>
#include <expected>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/UserConfigValueError.h"
#include "FirestoreContract/UserConfig/WorkspaceDisplayConfig.h"

namespace quorla::firestore {

// Whatever the map holds, readers tolerate it: an invalid stored member reads as absent. Every
// operation that writes an entry writes the canonical display map, with names unchecked. Equal when
// the maps hold the same keys with equal values, in any order. Not hashable.
class UserConfigWorkspaceDisplay {
public:
    UserConfigWorkspaceDisplay() = default;
    // One entry per pair in the order given; a repeated identifier keeps its first place and takes
    // its last value.
    UserConfigWorkspaceDisplay(
        std::initializer_list<std::pair<std::string, WorkspaceDisplayConfig>> entries);
    // One entry per pair in the map's key order.
    explicit UserConfigWorkspaceDisplay(
        const std::map<std::string, WorkspaceDisplayConfig>& displays);
    // Takes the map as it stands, unchecked (decoding and the lenient document reader).
    explicit UserConfigWorkspaceDisplay(FirestoreMap fields) : fields_(std::move(fields)) {}

    // Strict: the value must be a map ("UserConfig Workspace display must be a map."), and each
    // entry, in enumeration order, needs a non-empty key without "/" and a map value ("Invalid
    // UserConfig Workspace display."), which is decoded through its JSON text (errors passed on
    // unchanged) and must name a listed palette if any ("Invalid UserConfig Surface Palette.").
    // The result holds the canonical maps, extra keys dropped; the first failure ends it.
    [[nodiscard]] static std::expected<UserConfigWorkspaceDisplay, UserConfigValueError>
    fromFirestoreValue(const FirestoreValue& value);

    const FirestoreMap& fields() const { return fields_; }

    // None when the workspace has no entry, else readWorkspaceDisplayConfig of the stored value.
    std::optional<WorkspaceDisplayConfig> operator[](std::string_view workspaceId) const;
    // None removes the entry; an override replaces the entry in place or appends it.
    void set(std::string workspaceId, const std::optional<WorkspaceDisplayConfig>& display);

    std::size_t count() const { return fields_.count(); }
    bool isEmpty() const { return fields_.isEmpty(); }

    // Every entry in the map's enumeration order (array-index keys first), each read with
    // readWorkspaceDisplayConfig; entries without a valid member included.
    std::vector<std::pair<std::string, WorkspaceDisplayConfig>> entries() const;

    // One canonical display map per entry, in enumeration order: invalid stored members drop out.
    FirestoreValue firestoreValue() const;

    bool operator==(const UserConfigWorkspaceDisplay&) const = default;

private:
    FirestoreMap fields_;
};

// Whether a key can name a workspace here: the workspace identifier rule accepts it (not empty)
// and it holds no "/", which would break the document path.
bool isUserConfigWorkspaceDisplayKey(std::string_view key);

// Coded exactly as its map of document values, keeping its enumeration order; decoding keeps the
// members in the order the JSON lists them and checks nothing.
void to_json(nlohmann::ordered_json& json, const UserConfigWorkspaceDisplay& display);
void from_json(const nlohmann::ordered_json& json, UserConfigWorkspaceDisplay& display);

}  // namespace quorla::firestore
