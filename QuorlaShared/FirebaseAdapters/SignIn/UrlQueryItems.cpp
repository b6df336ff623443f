#include "FirebaseAdapters/SignIn/UrlQueryItems.h"

#include <algorithm>

#include "Domain/Text/UnicodeText.h"

namespace quorla::firebase_adapters {
namespace {

std::optional<int> hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return std::nullopt;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded.push_back(text[index]);
            continue;
        }
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        const auto high = hexDigit(text[index + 1]);
        const auto low = hexDigit(text[index + 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        decoded.push_back(static_cast<char>((*high << 4) | *low));
        index += 2;
    }
    if (!domain::isWellFormedUtf8(decoded)) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace

std::optional<std::vector<UrlQueryItem>> decodeUrlQueryItems(std::string_view encoded) {
    std::vector<UrlQueryItem> items;
    if (encoded.empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        const auto end = std::min(encoded.find('&', start), encoded.size());
        const auto item = encoded.substr(start, end - start);
        const auto equals = item.find('=');
        auto name = percentDecoded(item.substr(0, equals));
        if (!name) {
            return std::nullopt;
        }
        UrlQueryItem decoded{.name = std::move(*name)};
        if (equals != std::string_view::npos) {
            decoded.value = percentDecoded(item.substr(equals + 1));
            if (!decoded.value) {
                return std::nullopt;
            }
        }
        items.push_back(std::move(decoded));
        if (end == encoded.size()) {
            return items;
        }
        start = end + 1;
    }
}

}  // namespace quorla::firebase_adapters
