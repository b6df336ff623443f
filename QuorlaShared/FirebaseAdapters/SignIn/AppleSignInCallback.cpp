/*
 * Checks and takes apart the callback URL of a web sign-in, from the outside in. The URL's fixed
 * parts come first, then answerItems() makes a strict table of the fragment, then the state is
 * compared, and only after that is the error or the token and code read.
 */
#include "FirebaseAdapters/SignIn/AppleSignInCallback.h"

#include <algorithm>
#include <array>
#include <map>

#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {
namespace {

constexpr std::array<std::string_view, 4> kItemNames = {"state", "id_token", "code", "error"};

std::unexpected<AppleSignInRefusal> refused(AppleWebAuthenticationError error) {
    return std::unexpected(AppleSignInRefusal{.error = error});
}

// The fragment's items by name, or none when one is unknown, empty, without value or repeated.
std::optional<std::map<std::string, std::string, std::less<>>> answerItems(
    std::string_view fragment) {
    const auto items = decodeUrlQueryItems(fragment);
    if (!items) {
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& item : *items) {
        // The order matters: the value is known to exist before it is dereferenced. emplace()
        // reports false for a name already present, so "state=a&state=b" gives no table.
        if (std::ranges::find(kItemNames, item.name) == kItemNames.end() || !item.value ||
            item.value->empty() || !table.emplace(item.name, *item.value).second) {
            return std::nullopt;
        }
    }
    return table;
}

}  // namespace

std::expected<AppleSignInAnswer, AppleSignInRefusal> parseAppleSignInCallback(
    std::string_view url, std::string_view callbackScheme, std::string_view state) {
    using enum AppleWebAuthenticationError;
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || parts->scheme != callbackScheme || parts->host != "apple-signin" ||
        !parts->path.empty() || parts->user || parts->password || parts->port || parts->query ||
        !parts->fragment) {
        return refused(invalidCallback);
    }
    const auto table = answerItems(*parts->fragment);
    if (!table) {
        return refused(invalidCallback);
    }
    const auto sentState = table->find("state");
    // An empty expected state refuses each callback instead of matching one.
    if (sentState == table->end() || state.empty() || sentState->second != state) {
        return refused(stateMismatch);
    }
    const auto token = table->find("id_token");
    const auto code = table->find("code");
    if (const auto error = table->find("error"); error != table->end()) {
        if (token != table->end() || code != table->end()) {
            return refused(invalidCallback);
        }
        if (error->second == "user_cancelled_authorize") {
            // `error` keeps its default here, so callers have to look at `cancelled` first, as
            // sessionOutcome() does.
            return std::unexpected(AppleSignInRefusal{.cancelled = true});
        }
        return refused(authorizationRejected);
    }
    // Both are required: "state=s&code=c" with the right state still ends as invalidCallback.
    if (token == table->end() || code == table->end()) {
        return refused(invalidCallback);
    }
    return AppleSignInAnswer{.identityToken = token->second, .authorizationCode = code->second};
}

}  // namespace quorla::firebase_adapters
