// The single-string key shape shared by every identifier type of the system.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quorla::domain {

// A string wrapper distinguished by `Tag`, so a TaskId never converts to a ListId. Equality is
// exact, scalar by scalar (byte-equal UTF-8): no normalisation, no ordering. Construction does not
// check the value; the Identifiers validators do. Coded as a bare JSON string.
template <class Tag>
struct DomainIdentifier {
    std::string value;

    bool operator==(const DomainIdentifier&) const = default;
};

// JSON coding for nlohmann's ADL hooks; decoding accepts any string, the empty one included.
template <class Json, class Tag>
void to_json(Json& json, const DomainIdentifier<Tag>& identifier) {
    json = identifier.value;
}

template <class Json, class Tag>
void from_json(const Json& json, DomainIdentifier<Tag>& identifier) {
    identifier.value = json.template get<std::string>();
}

}  // namespace quorla::domain

template <class Tag>
struct std::hash<quorla::domain::DomainIdentifier<Tag>> {
    std::size_t operator()(const quorla::domain::DomainIdentifier<Tag>& identifier) const noexcept {
        return std::hash<std::string>{}(identifier.value);
    }
};
