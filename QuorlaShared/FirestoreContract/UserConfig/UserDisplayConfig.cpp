/*
 * Writes the global display choice as a document map and as JSON, palette first in both, and
 * decodes it from JSON without checking the palette name.
 */
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::firestore {

FirestoreValue UserDisplayConfig::firestoreValue() const {
    return FirestoreValue{FirestoreMap{{"surfacePalette", FirestoreValue{surfacePalette}},
                                       {"accent", accent.firestoreValue()}}};
}

void to_json(nlohmann::ordered_json& json, const UserDisplayConfig& display) {
    json = nlohmann::ordered_json::object();
    json["surfacePalette"] = display.surfacePalette;
    json["accent"] = display.accent;
}

void from_json(const nlohmann::json& json, UserDisplayConfig& display) {
    // Both members are read before the assignment, so a missing or mistyped one throws and leaves
    // the target as it was.
    display = UserDisplayConfig{.surfacePalette = json.at("surfacePalette").get<std::string>(),
                                .accent = json.at("accent").get<UserConfigAccent>()};
}

}  // namespace quorla::firestore
