/*
 * Makes and reads unsigned tokens that carry just a subject. Reading checks the shape first, then
 * decodes both parts and takes the subject from the payload; every mismatch gives none.
 */
#include "LocalServer/Identity/TestIdentity.h"

#include "Domain/Core/Json.h"

#include "LocalServer/Identity/ServerCrypto.h"

namespace quorla::local_server {
namespace {

constexpr std::size_t kMaxSubjectBytes = 128;

std::optional<nlohmann::json> testTokenPart(std::string_view part) {
    const auto bytes = decodeBase64Url(part);
    if (!bytes) {
        return std::nullopt;
    }
    // With exceptions turned off, a parse failure yields a discarded value, which is not an object
    // and so is refused by the next check.
    auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::string makeTestIdentityToken(std::string_view subject) {
    const nlohmann::json header = {{"alg", "none"}, {"typ", "JWT"}};
    const nlohmann::json payload = {{"sub", subject}};
    return encodeBase64Url(header.dump()) + "." + encodeBase64Url(payload.dump()) + ".";
}

std::optional<std::string> testIdentitySubject(std::string_view token) {
    const auto first = token.find('.');
    // In "a.b." the dots are at 1 and 3, and 3 + 1 equals the size of 4. "a.b.c" fails that test,
    // as does a token with fewer than two dots.
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || second + 1 != token.size()) {
        return std::nullopt;
    }
    const auto header = testTokenPart(token.substr(0, first));
    const auto payload = testTokenPart(token.substr(first + 1, second - first - 1));
    // The default is a null JSON value, so a missing "alg" or one of another type compares unequal
    // instead of throwing.
    if (!header || !payload || header->value("alg", nlohmann::json()) != "none") {
        return std::nullopt;
    }
    const auto subject = payload->find("sub");
    if (subject == payload->end() || !subject->is_string()) {
        return std::nullopt;
    }
    auto text = subject->get<std::string>();
    if (text.empty() || text.size() > kMaxSubjectBytes) {
        return std::nullopt;
    }
    return text;
}

}  // namespace quorla::local_server
