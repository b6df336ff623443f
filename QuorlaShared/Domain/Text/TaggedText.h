// The single-string text wrapper shared by the text values of the domain (titles, notes, names,
// comment and subtask texts, order keys, attachment strings).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quorla::domain {

// A string distinguished by `Tag`, so a TaskTitle never converts to a TaskNote. Equality and
// hashing are byte-exact with no normalisation: "\u00E9" and "e\u0301" differ. Construction and
// decoding accept any text; validators check it. Coded as a bare JSON string.
template <class Tag>
struct TaggedText {
    std::string value;

    bool operator==(const TaggedText&) const = default;
};

// JSON coding for nlohmann's ADL hooks (plain and ordered JSON); decoding accepts any string and
// throws the JSON library's error for anything else.
template <class Json, class Tag>
void to_json(Json& json, const TaggedText<Tag>& text) {
    json = text.value;
}

template <class Json, class Tag>
void from_json(const Json& json, TaggedText<Tag>& text) {
    text.value = json.template get<std::string>();
}

}  // namespace quorla::domain

template <class Tag>
struct std::hash<quorla::domain::TaggedText<Tag>> {
    std::size_t operator()(const quorla::domain::TaggedText<Tag>& text) const noexcept {
        return std::hash<std::string>{}(text.value);
    }
};
