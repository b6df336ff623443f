// The local server's verification of the tokens any local user may present: ID tokens, and the
// grant and resource tokens of attachment downloads. Nothing read from a token ever throws; a
// token is taken only with the header the server writes (alg "HS256", typ of its kind, a text kid
// if any) and claims of the right types, and then names exactly its claims.
//
// Input: one byte choosing the form. Below 0x80: the rest is a token as sent, read by every
// verifier. Otherwise: a header and claims text split at the first "\n", which the harness signs
// with the verifiers' key (as only the server could), so that the reading behind the signature is
// reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignedToken.h"
#include "LocalServer/Identity/TransferTokens.h"

namespace {

using namespace quorla::local_server;

constexpr std::int64_t kNowSeconds = 1'700'000'000;
const std::string kKey(32, 'k');

bool isServersHeader(const nlohmann::json& header, std::string_view type) {
    return header.is_object() && header.contains("alg") && header["alg"] == "HS256" &&
           header.contains("typ") && header["typ"] == type &&
           (!header.contains("kid") || header["kid"].is_string());
}

void checkIdToken(std::string_view header, std::string_view claims, const std::string& token) {
    const IdTokenSigner signer(kKey, "p1");
    const auto uid = signer.verify(token, kNowSeconds);
    if (!uid) {
        return;
    }
    const auto readHeader = nlohmann::json::parse(header, nullptr, false);
    const auto readClaims = nlohmann::json::parse(claims, nullptr, false);
    if (!isServersHeader(readHeader, "JWT") || !readClaims.is_object() ||
        readClaims.value("sub", std::string()) != *uid || uid->empty() ||
        readClaims.value("iss", std::string()) != "quorla-local-server" ||
        readClaims.value("aud", std::string()) != "p1") {
        std::abort();
    }
}

// The grant's key is derived from the folder's as the server derives it; a grant read from the
// claims names each of them as they are, and one signed with the folder's own key is another
// kind.
void checkGrant(std::string_view header, std::string_view claims) {
    const TransferSigner signer(kKey);
    const auto grantKey = hmacSha256(kKey, "quorla-local-server attachment grant");
    const auto input = encodeBase64Url(header) + "." + encodeBase64Url(claims);
    const auto grant =
        signer.verifyGrant(input + "." + encodeBase64Url(hmacSha256(grantKey, input)), 0);
    if (signer.verifyGrant(input + "." + encodeBase64Url(hmacSha256(kKey, input)), 0)) {
        std::abort();
    }
    if (!grant) {
        return;
    }
    const auto read = nlohmann::json::parse(claims, nullptr, false);
    if (!isServersHeader(nlohmann::json::parse(header, nullptr, false), "grant") ||
        read.value("sub", std::string()) != grant->uid ||
        read.value("ws", std::string()) != grant->workspaceId ||
        read.value("task", std::string()) != grant->taskId ||
        read.value("att", std::string()) != grant->attachmentId ||
        grant->expiresMicroseconds <= 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] < 0x80) {
        const std::string token(rest);
        (void)IdTokenSigner(kKey, "p1").verify(token, kNowSeconds);
        const TransferSigner transfers(kKey);
        (void)transfers.verifyGrant(token, 0);
        (void)transfers.verifyResource(token, 0);
        (void)verifiedTokenClaims(kKey, "grant", token);
        return 0;
    }
    const auto split = rest.find('\n');
    const auto header = rest.substr(0, split);
    const auto claims =
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    const auto input = encodeBase64Url(header) + "." + encodeBase64Url(claims);
    const auto token = input + "." + encodeBase64Url(hmacSha256(kKey, input));
    checkIdToken(header, claims, token);
    checkGrant(header, claims);
    if (const auto read = verifiedTokenClaims(kKey, "resource", token)) {
        if (!read->is_object() ||
            !isServersHeader(nlohmann::json::parse(header, nullptr, false), "resource")) {
            std::abort();
        }
        (void)tokenIntegerClaim(*read, "exp_us");
        (void)tokenTextClaim(*read, "res");
    }
    return 0;
}
