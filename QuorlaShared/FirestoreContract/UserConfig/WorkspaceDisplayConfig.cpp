/*
 * Converts one workspace's display override between its typed form, its document map and JSON.
 * Writers leave absent members out, so "not overridden" stays distinct from a chosen value. The
 * document reader drops what it cannot accept, whereas JSON decoding keeps unlisted palette names
 * and throws on a non-object.
 */
#include "FirestoreContract/UserConfig/WorkspaceDisplayConfig.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"

namespace quorla::firestore {

FirestoreMap WorkspaceDisplayConfig::firestoreMap() const {
    FirestoreMap map;
    if (surfacePalette) {
        map.set("surfacePalette", FirestoreValue{*surfacePalette});
    }
    if (accent) {
        map.set("accent", accent->firestoreValue());
    }
    return map;
}

WorkspaceDisplayConfig readWorkspaceDisplayConfig(const FirestoreValue& value) {
    // Held in a local because the pointers from find() below refer into it.
    const FirestoreMap map = firestoreMapValue(value).value_or(FirestoreMap{});
    WorkspaceDisplayConfig display;
    const FirestoreValue* palette = map.find("surfacePalette");
    // An absent palette and one that is not a string both give null here and leave the member
    // empty.
    const auto* paletteText = palette == nullptr ? nullptr : palette->getIf<std::string>();
    if (paletteText != nullptr && isUserConfigSurfacePaletteName(*paletteText)) {
        display.surfacePalette = *paletteText;
    }
    display.accent = readUserConfigAccent(map.find("accent"));
    return display;
}

void to_json(nlohmann::ordered_json& json, const WorkspaceDisplayConfig& display) {
    // Starting from an empty object makes an override without members come out as {} and not as
    // null.
    json = nlohmann::ordered_json::object();
    if (display.surfacePalette) {
        json["surfacePalette"] = *display.surfacePalette;
    }
    if (display.accent) {
        json["accent"] = *display.accent;
    }
}

void from_json(const nlohmann::json& json, WorkspaceDisplayConfig& display) {
    // Looking members up in anything but an object would find none and pass.
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a workspace display must be an object",
                                                 &json);
    }
    display = WorkspaceDisplayConfig{
        .surfacePalette = domain::optionalMember<std::string>(json, "surfacePalette"),
        .accent = domain::optionalMember<UserConfigAccent>(json, "accent"),
    };
}

}  // namespace quorla::firestore
