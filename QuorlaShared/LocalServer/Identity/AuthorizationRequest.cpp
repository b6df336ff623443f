/*
 * Checks what reaches the sign-in page from outside: the query pairs of an authorization request,
 * and the address and name a person types. The request is read in two stages, the redirect first
 * and everything else after it, so that the caller learns from the refusal whether the redirect is
 * one it may answer to. The text checks work on bytes for ASCII fields and on Unicode scalars for
 * the display name, and they return the trimmed text rather than the input.
 */
#include "LocalServer/Identity/AuthorizationRequest.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "Domain/Text/Base64Url.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::local_server {
namespace {

constexpr std::size_t kMaxRedirectBytes = 512;
constexpr std::size_t kMaxStateBytes = 512;
constexpr std::size_t kMaxScopeBytes = 256;
constexpr std::size_t kMaxNonceBytes = 256;
constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxNameScalars = 100;
// A SHA-256 digest has 256 bits, and at 6 bits a digit that takes 43 digits of unpadded base64url.
constexpr std::size_t kChallengeLength = 43;

// The space is excluded as well. Bytes from 0x80 up fail whether char is signed or not: as
// negative values they miss the lower bound, as positive ones the upper.
bool isPrintableAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

// The characters a URL path may hold unescaped, and "%" for its escapes.
bool isPathCharacter(char c) {
    // Neither "?" nor "#" is in this list, which is what keeps a query or fragment out of a
    // redirect.
    return domain::isBase64UrlDigit(c) ||
           std::string_view("/.~!$&'()*+,;=:@%").find(c) != std::string_view::npos;
}

// A bounded text of printable ASCII, as every parameter but the redirect is.
bool isParameter(const std::string& value, std::size_t maxBytes) {
    return !value.empty() && value.size() <= maxBytes && isPrintableAscii(value);
}

}  // namespace

bool isLoopbackRedirect(std::string_view uri) {
    if (uri.size() > kMaxRedirectBytes) {
        return false;
    }
    std::string_view rest;
    // The colon belongs to the prefix, so a port must follow. When no prefix matches, `rest` stays
    // empty and the test for an empty port refuses the address.
    for (const std::string_view prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        if (uri.starts_with(prefix)) {
            rest = uri.substr(prefix.size());
            break;
        }
    }
    // Without a slash the whole rest is the port: "8080/cb" splits into "8080" and "/cb", and
    // "8080" leaves an empty path, which passes. In "80@host/" the port would be "80@host", which
    // does not read to its end and is refused.
    const auto portEnd = std::min(rest.find('/'), rest.size());
    const auto port = rest.substr(0, portEnd);
    unsigned number = 0;
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || port.size() > 5 || failure != std::errc() ||
        end != port.data() + port.size() || port.front() == '0' || number == 0 || number > 65535) {
        return false;
    }
    return std::ranges::all_of(rest.substr(portEnd), isPathCharacter);
}

std::expected<AuthorizationRequest, AuthorizationRefusal> readAuthorizationRequest(
    const FormPairs& pairs, std::string_view clientId) {
    std::map<std::string, std::string, std::less<>> given;
    std::set<std::string, std::less<>> repeated;
    for (const auto& [name, value] : pairs) {
        // emplace keeps the first value and reports the second, so a repeated name is remembered
        // rather than silently overwritten. This goes for names the request does not use, too.
        if (!given.emplace(name, value).second) {
            repeated.insert(name);
        }
    }
    const auto valueOf = [&given](std::string_view name) -> std::optional<std::string> {
        const auto found = given.find(name);
        return found == given.end() ? std::nullopt : std::optional(found->second);
    };
    const auto redirect = valueOf("redirect_uri");
    // A repeated redirect counts as a bad redirect, not just a bad request, since it would be
    // unclear which of the two addresses was meant.
    if (!redirect || !isLoopbackRedirect(*redirect) || repeated.contains("redirect_uri")) {
        return std::unexpected(AuthorizationRefusal::redirect);
    }
    // A missing state or challenge becomes empty text here, which the checks below refuse. The
    // nonce stays optional so that one left out can be told from one given empty, which is
    // refused.
    AuthorizationRequest request{.clientId = valueOf("client_id").value_or(""),
                                 .redirectUri = *redirect,
                                 .state = valueOf("state").value_or(""),
                                 .codeChallenge = valueOf("code_challenge").value_or(""),
                                 .scope = valueOf("scope").value_or(""),
                                 .nonce = valueOf("nonce")};
    // The scope is checked apart from isParameter because it may contain spaces.
    const bool valid =
        repeated.empty() && valueOf("response_type") == "code" && request.clientId == clientId &&
        isParameter(request.state, kMaxStateBytes) && valueOf("code_challenge_method") == "S256" &&
        request.codeChallenge.size() == kChallengeLength &&
        std::ranges::all_of(request.codeChallenge, domain::isBase64UrlDigit) &&
        request.scope.size() <= kMaxScopeBytes &&
        std::ranges::all_of(request.scope, [](char c) { return c >= ' ' && c < 0x7f; }) &&
        (!request.nonce || isParameter(*request.nonce, kMaxNonceBytes));
    if (!valid) {
        return std::unexpected(AuthorizationRefusal::request);
    }
    return request;
}

std::optional<std::string> signInEmail(std::string_view text) {
    auto address = domain::trimWhitespace(text);
    if (address.empty() || address.size() > kMaxEmailBytes || !isPrintableAscii(address) ||
        std::ranges::count(address, '@') != 1) {
        return std::nullopt;
    }
    const auto at = address.find('@');
    const std::string_view domainPart = std::string_view(address).substr(at + 1);
    const auto dot = domainPart.find('.');
    if (at == 0 || dot == std::string_view::npos || domainPart.front() == '.' ||
        domainPart.back() == '.' || domainPart.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    // Lowering just A to Z by hand does not depend on the locale, and the address is known to be
    // ASCII by now.
    std::ranges::transform(address, address.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return address;
}

std::optional<std::string> signInName(std::string_view text) {
    if (!domain::isWellFormedUtf8(text)) {
        return std::nullopt;
    }
    auto name = domain::trimWhitespace(text);
    const auto scalars = domain::toScalars(name);
    // Besides the controls below 0x20 this refuses 0x7f to 0x9f and the line and paragraph
    // separators, which could break a name over lines.
    const bool control = std::ranges::any_of(scalars, [](char32_t scalar) {
        return scalar < 0x20 || (scalar >= 0x7f && scalar < 0xa0) || scalar == 0x2028 ||
               scalar == 0x2029;
    });
    // The bound counts scalars, not bytes: 100 two-byte letters pass with 200 bytes. A name of
    // nothing but whitespace is empty after trimming and is refused.
    if (scalars.empty() || scalars.size() > kMaxNameScalars || control) {
        return std::nullopt;
    }
    return name;
}

}  // namespace quorla::local_server
