// The display override of one workspace, and its canonical document map.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/UserConfigAccent.h"

namespace quorla::firestore {

// An absent member means the workspace follows the global choice for it. Names are not checked on
// construction or decoding. Not hashable.
struct WorkspaceDisplayConfig {
    std::optional<std::string> surfacePalette = std::nullopt;
    std::optional<UserConfigAccent> accent = std::nullopt;

    // The canonical display map: "surfacePalette" then "accent", each only when present (names
    // written unchecked); empty when neither is.
    FirestoreMap firestoreMap() const;

    bool operator==(const WorkspaceDisplayConfig&) const = default;
};

// The override a stored display map holds; never fails. A value without a map view counts as an
// empty map; the palette is kept only when it is a listed name, the accent only when
// readUserConfigAccent accepts it.
[[nodiscard]] WorkspaceDisplayConfig readWorkspaceDisplayConfig(const FirestoreValue& value);

// Coded as {"surfacePalette": text, "accent": accent}, each member written only when present, so
// an override with neither is {}. Decoding needs an object and reads a member only when present
// and not null.
void to_json(nlohmann::ordered_json& json, const WorkspaceDisplayConfig& display);
void from_json(const nlohmann::json& json, WorkspaceDisplayConfig& display);

}  // namespace quorla::firestore
