// A UUID as its sixteen bytes, read from and written as the 8-4-4-4-12 hexadecimal text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::rpc_contract {

// Which hex letters a field wants: the platform's canonical form is upper-case.
enum class UuidLetterCase { upper, lower };

struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const Uuid&) const = default;
};

// Exactly 36 characters: 8-4-4-4-12 hexadecimal digits of either case with hyphens between the
// groups; any other text (braces, a missing hyphen, a stray space) gives none. Version and variant
// bits are not checked.
[[nodiscard]] std::optional<Uuid> parseUuid(std::string_view text);

// The 36-character text, upper-case digits unless asked otherwise.
[[nodiscard]] std::string uuidString(const Uuid& uuid,
                                     UuidLetterCase letterCase = UuidLetterCase::upper);

}  // namespace quorla::rpc_contract

template <>
struct std::hash<quorla::rpc_contract::Uuid> {
    std::size_t operator()(const quorla::rpc_contract::Uuid& uuid) const noexcept {
        std::size_t hash = 0;
        for (const std::uint8_t byte : uuid.bytes) {
            hash = hash * 131 + byte;
        }
        return hash;
    }
};
