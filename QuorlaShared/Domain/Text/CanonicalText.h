// Text compared under canonical equivalence, for the fields whose rules compare text that way.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

// A string distinguished by `Tag` that equals another when their NFC forms are equal ("\u00E9"
// equals "e\u0301") and hashes its NFC form. The text is kept as given, never rewritten.
// Construction and decoding accept any text. Coded as a bare JSON string.
template <class Tag>
struct TaggedCanonicalText {
    std::string value;

    TaggedCanonicalText() = default;
    // Implicit: rows and inputs are filled from plain text, and a tag still keeps kinds apart.
    TaggedCanonicalText(std::string text) : value(std::move(text)) {}
    TaggedCanonicalText(const char* text) : value(text) {}

    bool operator==(const TaggedCanonicalText& other) const {
        return canonicallyEquivalent(value, other.value);
    }
};

// Plain text fields whose equality is canonical equivalence (file names, readings, keys), so that
// the values holding them can use `= default` equality.
using CanonicalText = TaggedCanonicalText<struct CanonicalTextTag>;

// An optional plain string as optional canonical text, unchanged.
inline std::optional<CanonicalText> toCanonicalText(std::optional<std::string> text) {
    if (!text) {
        return std::nullopt;
    }
    return CanonicalText{std::move(*text)};
}

// The text of optional canonical text, unchanged.
template <class Tag>
std::optional<std::string> plainText(const std::optional<TaggedCanonicalText<Tag>>& text) {
    if (!text) {
        return std::nullopt;
    }
    return text->value;
}

// JSON coding for nlohmann's ADL hooks (plain and ordered JSON); decoding accepts any string and
// throws the JSON library's error for anything else.
template <class Json, class Tag>
void to_json(Json& json, const TaggedCanonicalText<Tag>& text) {
    json = text.value;
}

template <class Json, class Tag>
void from_json(const Json& json, TaggedCanonicalText<Tag>& text) {
    text.value = json.template get<std::string>();
}

}  // namespace quorla::domain

template <class Tag>
struct std::hash<quorla::domain::TaggedCanonicalText<Tag>> {
    // Not noexcept: normalising allocates.
    std::size_t operator()(const quorla::domain::TaggedCanonicalText<Tag>& text) const {
        return quorla::domain::hashCanonicalText(text.value);
    }
};
