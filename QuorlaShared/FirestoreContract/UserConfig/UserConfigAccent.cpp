/*
 * Maps an accent to and from a document map and JSON, with "kind" deciding which other member is
 * read. The two readers apply the same name and colour checks but differ in how they refuse: the
 * document reader returns none for every problem, whereas the JSON decoder throws. The writers
 * check nothing and put out whatever text the accent holds.
 */
#include "FirestoreContract/UserConfig/UserConfigAccent.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"

namespace quorla::firestore {
namespace {

// The writers and readers of both forms share these spellings, so changing one also stops already
// stored accents of that kind from being recognised.
constexpr char kAccentKindPreset[] = "preset";
constexpr char kAccentKindSRGB[] = "srgb";
constexpr char kAccentKindInk[] = "ink";

// The string under `key`, or null when the key is absent or holds another case.
const std::string* accentText(const FirestoreMap& map, std::string_view key) {
    const FirestoreValue* member = map.find(key);
    return member == nullptr ? nullptr : member->getIf<std::string>();
}

// The text of member `key` when `accepted` takes it; throws data corrupted at the member otherwise.
std::string acceptedAccentMember(const nlohmann::json& json, const char* key,
                                 bool (*accepted)(std::string_view), std::string_view description) {
    const nlohmann::json& member = json.at(key);
    auto text = member.get<std::string>();
    if (!accepted(text)) {
        domain::throwDataCorrupted(member, description);
    }
    return text;
}

}  // namespace

FirestoreValue UserConfigAccent::firestoreValue() const {
    if (const auto* preset = std::get_if<Preset>(&value)) {
        return FirestoreValue{FirestoreMap{{"kind", FirestoreValue{kAccentKindPreset}},
                                           {"name", FirestoreValue{preset->name}}}};
    }
    if (const auto* srgb = std::get_if<SRGB>(&value)) {
        return FirestoreValue{FirestoreMap{{"kind", FirestoreValue{kAccentKindSRGB}},
                                           {"hex", FirestoreValue{srgb->hex}}}};
    }
    // Ink is the one alternative left once the other two have been ruled out; a new alternative in
    // the variant would be written as ink unless it gets its own branch before this.
    return FirestoreValue{FirestoreMap{{"kind", FirestoreValue{kAccentKindInk}}}};
}

std::optional<UserConfigAccent> readUserConfigAccent(const FirestoreValue* value) {
    const auto map = value == nullptr ? std::nullopt : firestoreMapValue(*value);
    // The text pointers lead into the map, so `map` has to stay in scope for as long as they are
    // read.
    const std::string* kind = map ? accentText(*map, "kind") : nullptr;
    if (kind == nullptr) {
        return std::nullopt;
    }
    if (*kind == kAccentKindInk) {
        return UserConfigAccent::ink();
    }
    // A known kind whose own member is missing or refused falls through to the final none:
    // {"kind": "preset", "hex": "#112233"} has no "name" and gives no accent, since "hex" is not
    // consulted for a preset.
    if (*kind == kAccentKindPreset) {
        const std::string* name = accentText(*map, "name");
        if (name != nullptr && isUserConfigAccentPresetName(*name)) {
            return UserConfigAccent::preset(*name);
        }
    } else if (*kind == kAccentKindSRGB) {
        const std::string* hex = accentText(*map, "hex");
        if (hex != nullptr && isUserConfigSRGBHex(*hex)) {
            return UserConfigAccent::srgb(*hex);
        }
    }
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& json, const UserConfigAccent& accent) {
    if (const auto* preset = std::get_if<UserConfigAccent::Preset>(&accent.value)) {
        // The library turns a braced list into an object only when each element is a pair starting
        // with a string. The outer braces therefore matter even for ink's single pair: {"kind",
        // "ink"} alone would become a two-element array.
        json = {{"kind", kAccentKindPreset}, {"name", preset->name}};
    } else if (const auto* srgb = std::get_if<UserConfigAccent::SRGB>(&accent.value)) {
        json = {{"kind", kAccentKindSRGB}, {"hex", srgb->hex}};
    } else {
        json = {{"kind", kAccentKindInk}};
    }
}

void from_json(const nlohmann::json& json, UserConfigAccent& accent) {
    const nlohmann::json& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kAccentKindInk) {
        // Each branch assigns only after its member has been accepted, so a throw leaves `accent`
        // unchanged. Ink looks at nothing but "kind", so {"kind": "ink", "hex": 5} still decodes.
        accent = UserConfigAccent::ink();
    } else if (kindText == kAccentKindPreset) {
        accent = UserConfigAccent::preset(acceptedAccentMember(
            json, "name", isUserConfigAccentPresetName, "Invalid Accent preset."));
    } else if (kindText == kAccentKindSRGB) {
        accent = UserConfigAccent::srgb(
            acceptedAccentMember(json, "hex", isUserConfigSRGBHex, "Invalid sRGB Accent."));
    } else {
        domain::throwDataCorrupted(kind, "Invalid Accent kind.");
    }
}

}  // namespace quorla::firestore
