/*
 * Converts an accent to JSON bytes and back. Both directions share the key constants: one outer
 * key names the case, and "_0" holds its payload except for ink. Decoding checks from the outside
 * in (syntax, object, case key, payload) and returns at the first failure, so the error describes
 * the outermost problem.
 */
#include "UI/DisplaySettings/AccentPreferenceCoding.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::ui {
namespace {

using json = nlohmann::json;
using Kind = AccentPreferenceDecodingError::Kind;

constexpr std::string_view kPresetKey = "preset";
constexpr std::string_view kSRGBKey = "sRGB";
constexpr std::string_view kInkKey = "ink";
constexpr std::string_view kPayloadKey = "_0";
constexpr std::array<std::string_view, 3> kComponentKeys = {"red", "green", "blue"};

std::unexpected<AccentPreferenceDecodingError> accentDecodingFailure(Kind kind,
                                                                     std::string description) {
    return std::unexpected(
        AccentPreferenceDecodingError{.kind = kind, .description = std::move(description)});
}

// The library makes an object of a braced list whose elements are all pairs starting with a
// string, so the nesting of the braces is the nesting of the JSON. It sorts object keys, so a
// colour is written as blue, green, red.
json accentJson(const AccentPreference& preference) {
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&preference.value)) {
        return {{kPresetKey, {{kPayloadKey, preset->name}}}};
    }
    if (const auto* srgb = std::get_if<AccentPreference::SRGB>(&preference.value)) {
        const SRGBAccentColor& colour = srgb->color;
        return {{kSRGBKey,
                 {{kPayloadKey,
                   {{"red", colour.red()}, {"green", colour.green()}, {"blue", colour.blue()}}}}}};
    }
    return {{kInkKey, json::object()}};
}

// Members are looked up by name, so their order in the text is free and further members are
// ignored. Whole numbers count: 1 reads as 1.0.
std::expected<SRGBAccentColor, AccentPreferenceDecodingError> decodeAccentColour(
    const json& value) {
    if (!value.is_object()) {
        return accentDecodingFailure(Kind::typeMismatch, "Expected an sRGB colour object.");
    }
    std::array<double, 3> components{};
    // The order of kComponentKeys must match the parameters of make() below.
    for (std::size_t i = 0; i < kComponentKeys.size(); ++i) {
        const auto member = value.find(kComponentKeys[i]);
        if (member == value.end()) {
            return accentDecodingFailure(
                Kind::keyNotFound,
                "No value for the key \"" + std::string(kComponentKeys[i]) + "\".");
        }
        if (!member->is_number()) {
            return accentDecodingFailure(
                Kind::typeMismatch,
                "Expected a number for \"" + std::string(kComponentKeys[i]) + "\".");
        }
        components[i] = member->get<double>();
    }
    // The range check lies in make(), which gives no colour for components it refuses.
    if (auto colour = SRGBAccentColor::make(components[0], components[1], components[2])) {
        return *colour;
    }
    return accentDecodingFailure(Kind::dataCorrupted, "Invalid sRGB components");
}

}  // namespace

std::vector<std::byte> encodeAccentPreference(const AccentPreference& preference) {
    // Without the replace handler, dump() throws on a name that is not well-formed UTF-8.
    const std::string text =
        accentJson(preference).dump(-1, ' ', false, json::error_handler_t::replace);
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

std::expected<AccentPreference, AccentPreferenceDecodingError> decodeAccentPreference(
    std::span<const std::byte> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The last argument turns exceptions off: a syntax error, empty input included, gives a
    // discarded value instead.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return accentDecodingFailure(Kind::malformedJson, "The accent is not valid JSON.");
    }
    if (!document.is_object()) {
        return accentDecodingFailure(Kind::typeMismatch, "Expected an object.");
    }
    // Points into document, which must outlive its use.
    const json* payload = nullptr;
    std::string_view caseKey;
    int caseKeys = 0;
    for (const std::string_view key : {kPresetKey, kSRGBKey, kInkKey}) {
        if (const auto member = document.find(key); member != document.end()) {
            ++caseKeys;
            payload = &*member;
            caseKey = key;
        }
    }
    // {} counts 0 and {"ink":{},"preset":{}} counts 2; both end here. After this check payload is
    // set.
    if (caseKeys != 1) {
        return accentDecodingFailure(Kind::typeMismatch,
                                     "Invalid number of keys found, expected one.");
    }
    if (!payload->is_object()) {
        return accentDecodingFailure(Kind::typeMismatch,
                                     "Expected an object under \"" + std::string(caseKey) + "\".");
    }
    // Decided before the "_0" lookup, since ink is written without one.
    if (caseKey == kInkKey) {
        return AccentPreference::ink();
    }
    const auto inner = payload->find(kPayloadKey);
    if (inner == payload->end()) {
        return accentDecodingFailure(Kind::keyNotFound, "No value for the key \"_0\".");
    }
    if (caseKey == kPresetKey) {
        if (!inner->is_string()) {
            return accentDecodingFailure(Kind::typeMismatch, "Expected a preset name.");
        }
        // The name is not compared with the known presets here.
        return AccentPreference::preset(inner->get<std::string>());
    }
    auto colour = decodeAccentColour(*inner);
    if (!colour) {
        return std::unexpected(std::move(colour.error()));
    }
    return AccentPreference::srgb(*colour);
}

}  // namespace quorla::ui
