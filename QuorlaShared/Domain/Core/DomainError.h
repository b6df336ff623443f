// The one failure report of the domain layer: a machine-readable code and nothing else.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// A rule's failure, identified by its upper-snake-case code ("LIST_NAME_TOO_LONG"). Codes are
// stable identifiers shared with the server, so they are compared exactly and never reworded.
// Pure code returns it inside std::expected; code that does I/O may throw it.
struct DomainError {
    std::string code;

    bool operator==(const DomainError&) const = default;
};

// Coded form {"code": "..."}. Decoding needs a string "code" and throws the JSON library's error
// otherwise.
void to_json(nlohmann::json& json, const DomainError& error);
void from_json(const nlohmann::json& json, DomainError& error);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::DomainError> {
    std::size_t operator()(const quorla::domain::DomainError& error) const noexcept {
        return std::hash<std::string>{}(error.code);
    }
};
