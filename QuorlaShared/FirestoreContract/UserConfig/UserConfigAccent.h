// The accent colour of a user's display choice: a named preset, a custom sRGB colour or ink.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Construction checks nothing: a preset name outside the list or a malformed colour can be held;
// decoding and the readers check. Equal when the case and its text are equal, so `preset` "ink"
// differs from `ink`. Not hashable.
struct UserConfigAccent {
    struct Preset {
        std::string name;
        bool operator==(const Preset&) const = default;
    };
    // "#" and six hexadecimal digits, kept in the letter case written.
    struct SRGB {
        std::string hex;
        bool operator==(const SRGB&) const = default;
    };
    struct Ink {
        bool operator==(const Ink&) const = default;
    };

    std::variant<Preset, SRGB, Ink> value;

    static UserConfigAccent preset(std::string name) { return {Preset{std::move(name)}}; }
    static UserConfigAccent srgb(std::string hex) { return {SRGB{std::move(hex)}}; }
    static UserConfigAccent ink() { return {Ink{}}; }
    // The preset "orange".
    static UserConfigAccent defaultValue() { return preset("orange"); }

    // The accent map: "kind" first, then "name" for a preset or "hex" for a colour.
    FirestoreValue firestoreValue() const;

    bool operator==(const UserConfigAccent&) const = default;
};

// The accent of a document member, or none when it is absent, has no map view, or is no valid
// accent map: "kind" "ink" (other keys ignored), "preset" with a listed "name", or "srgb" with a
// "hex" that isUserConfigSRGBHex accepts.
[[nodiscard]] std::optional<UserConfigAccent> readUserConfigAccent(const FirestoreValue* value);

// Coded as {"kind": "preset", "name": ...}, {"kind": "srgb", "hex": ...} or {"kind": "ink"}, in
// that key order. Decoding reads "kind" and then only the member its case needs (the library's
// errors when missing or not text); an unlisted preset name, a colour that isUserConfigSRGBHex
// refuses and any other kind throw the library's other_error (data corrupted) "Invalid Accent
// preset.", "Invalid sRGB Accent." and "Invalid Accent kind.".
void to_json(nlohmann::ordered_json& json, const UserConfigAccent& accent);
void from_json(const nlohmann::json& json, UserConfigAccent& accent);

}  // namespace quorla::firestore
