/*
 * Splits a query at "&" and each item at its first "=", then decodes both sides; one undecodable
 * name or value refuses the whole query.
 */
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"

#include "Domain/Text/UnicodeText.h"
#include "RPCContract/Common/UrlPartText.h"

namespace quorla::firebase_adapters {
namespace {

// None where the shared decoder keeps the text as written (a bad escape) or the bytes are not
// UTF-8.
std::optional<std::string> percentDecoded(std::string_view text) {
    auto decoded = rpc_contract::percentDecoded(text);
    // A decoded escape shortens the text, as "%41" becomes "A", so a text with "%" that comes back
    // unchanged held a bad one.
    if ((text.find('%') != std::string_view::npos && decoded == text) ||
        !domain::isWellFormedUtf8(decoded)) {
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
    for (const auto item : rpc_contract::splitUrlText(encoded, '&')) {
        const auto equals = item.find('=');
        auto name = percentDecoded(item.substr(0, equals));
        if (!name) {
            return std::nullopt;
        }
        UrlQueryItem decoded{.name = std::move(*name)};
        // Keeps "a" (no value) apart from "a=" (an empty value); "a=b=c" has the value "b=c".
        if (equals != std::string_view::npos) {
            decoded.value = percentDecoded(item.substr(equals + 1));
            if (!decoded.value) {
                return std::nullopt;
            }
        }
        items.push_back(std::move(decoded));
    }
    return items;
}

}  // namespace quorla::firebase_adapters
