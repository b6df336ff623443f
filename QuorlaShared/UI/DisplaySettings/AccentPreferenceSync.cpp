/*
 * Maps an accent to the synced configuration's form and back, case by case. Presets and ink pass
 * straight across; a colour goes through hexadecimal text, which limits each component to 256
 * levels. Reading cannot fail: a colour text that does not parse becomes the default preset.
 */
#include "UI/DisplaySettings/AccentPreferenceSync.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Text/HexDigit.h"

namespace quorla::ui {
namespace {

std::optional<std::uint32_t> readHexUInt32(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char c : digits) {
        const auto digit = domain::hexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        number = number * 16 + static_cast<std::uint64_t>(*digit);
        // Checked after every digit, so number is below 2^32 before each step and the 64-bit
        // product cannot overflow. Leading zeros do no harm, whatever their count.
        if (number > UINT32_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(number);
}

std::optional<AccentPreference> accentFromHexText(std::string_view text) {
    // Ill-formed UTF-8 comes back from the grapheme reading as U+FFFD, which the text does not
    // start with: such a text is no colour.
    const auto first = domain::GraphemeLogic::firstGrapheme(text);
    if (!first || !text.starts_with(*first)) {
        return std::nullopt;
    }
    // Cuts the whole first grapheme, which may be several bytes long. A lone "#" leaves no digits
    // and is refused.
    const auto number = readHexUInt32(text.substr(first->size()));
    if (!number) {
        return std::nullopt;
    }
    // "#FF8000" gives red 255/255, green 128/255 and blue 0. Shorter texts fill from the blue end:
    // "#FF" is pure blue.
    const auto channel = [&](int shift) { return ((*number >> shift) & 0xFF) / 255.0; };
    return SRGBAccentColor::make(channel(16), channel(8), channel(0))
        .transform([](const SRGBAccentColor& colour) { return AccentPreference::srgb(colour); });
}

}  // namespace

firestore::UserConfigAccent toUserConfigAccent(const AccentPreference& preference) {
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&preference.value)) {
        return firestore::UserConfigAccent::preset(preset->name);
    }
    if (const auto* srgb = std::get_if<AccentPreference::SRGB>(&preference.value)) {
        const SRGBAccentColor& colour = srgb->color;
        // Exactly "#", six digits and the terminating zero. Components lie in 0...1, so each takes
        // two digits: 0.5 * 255 = 127.5 rounds to 128, written "80".
        char text[8] = {};
        std::snprintf(text, sizeof text, "#%02X%02X%02X",
                      static_cast<unsigned>(std::lround(colour.red() * 255)),
                      static_cast<unsigned>(std::lround(colour.green() * 255)),
                      static_cast<unsigned>(std::lround(colour.blue() * 255)));
        return firestore::UserConfigAccent::srgb(text);
    }
    return firestore::UserConfigAccent::ink();
}

AccentPreference toAccentPreference(const firestore::UserConfigAccent& accent) {
    if (const auto* preset = std::get_if<firestore::UserConfigAccent::Preset>(&accent.value)) {
        return AccentPreference::preset(preset->name);
    }
    if (const auto* srgb = std::get_if<firestore::UserConfigAccent::SRGB>(&accent.value)) {
        return accentFromHexText(srgb->hex).value_or(AccentPreference::defaultValue());
    }
    return AccentPreference::ink();
}

}  // namespace quorla::ui
