// The name=value items of a URL query or of a fragment written like one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::firebase_adapters {

struct UrlQueryItem {
    std::string name;
    // None for an item without "=".
    std::optional<std::string> value{};

    bool operator==(const UrlQueryItem&) const = default;
};

// The items of `encoded` split at "&", then at the first "=", names and values percent-decoded
// ("+" stays "+"); an empty text has no items. None when a "%" is not followed by two hexadecimal
// digits or a decoded name or value is not well-formed UTF-8.
[[nodiscard]] std::optional<std::vector<UrlQueryItem>> decodeUrlQueryItems(
    std::string_view encoded);

}  // namespace quorla::firebase_adapters
