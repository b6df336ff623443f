// The user's global display choice: surface palette and accent.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/UserConfigAccent.h"

namespace quorla::firestore {

// The palette is not checked on construction or decoding; each reader that needs a listed palette
// checks it itself. Not hashable.
struct UserDisplayConfig {
    std::string surfacePalette;
    UserConfigAccent accent;

    // The document map {"surfacePalette": text as held, "accent": accent map}, in that order.
    FirestoreValue firestoreValue() const;

    bool operator==(const UserDisplayConfig&) const = default;
};

// Coded as {"surfacePalette": text, "accent": accent}, in that order; decoding requires both and
// throws the library's errors (or the accent's) otherwise.
void to_json(nlohmann::ordered_json& json, const UserDisplayConfig& display);
void from_json(const nlohmann::json& json, UserDisplayConfig& display);

}  // namespace quorla::firestore
