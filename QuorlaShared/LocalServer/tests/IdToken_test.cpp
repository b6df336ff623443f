/*
 * Checks how a signer for one project mints and verifies ID tokens, and the base64url coding they
 * are written in. Besides minted tokens, the tests assemble their own from a header, claims and a
 * key, so that a token can differ from an accepted one in a chosen point. The current time is an
 * argument of both mint and verify, so expiry is tested without waiting.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignedToken.h"

namespace quorla::local_server {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;
const std::string kKey(32, 'k');

// A token of `claims` and `header` signed with `key`, as an attacker or another server would make
// one.
std::string signedToken(const nlohmann::json& header, const nlohmann::json& claims,
                        const std::string& key) {
    const auto input = encodeBase64Url(header.dump()) + "." + encodeBase64Url(claims.dump());
    return input + "." + encodeBase64Url(hmacSha256(key, input));
}

// Claims that a signer with kKey and project p1 accepts at kNow; the refusal cases replace one of
// them at a time.
nlohmann::json validClaims() {
    return {{"iss", "quorla-local-server"},
            {"aud", "p1"},
            {"sub", "u1"},
            {"iat", kNow},
            {"exp", kNow + 3600}};
}

TEST(IdTokenTest, AMintedTokenNamesItsUserUntilItExpires) {
    const IdTokenSigner signer(kKey, "p1");

    const auto token = signer.mint("u1", kNow);

    EXPECT_EQ(signer.verify(token, kNow), "u1");
    EXPECT_EQ(signer.verify(token, kNow + IdTokenSigner::kLifetimeSeconds - 1), "u1");
    // The end of the lifetime is exclusive: the last good second is one before it, and at the
    // exact second of expiry the token is refused.
    EXPECT_EQ(signer.verify(token, kNow + IdTokenSigner::kLifetimeSeconds), std::nullopt);
}

TEST(IdTokenTest, RefusesEveryTokenItDidNotMakeAsIs) {
    const IdTokenSigner signer(kKey, "p1");
    const auto token = signer.mint("u1", kNow);
    const nlohmann::json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    auto withClaim = [](const char* name, nlohmann::json value) {
        auto claims = validClaims();
        claims[name] = std::move(value);
        return claims;
    };
    struct Case {
        const char* name;
        std::string token;
    };
    auto flipped = token;
    // Puts an A in the middle, or a B where an A already stands, so the token is sure to change
    // while its length stays the same.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const std::vector<Case> cases = {
        {"another key", signedToken(header, validClaims(), std::string(32, 'o'))},
        {"another audience", IdTokenSigner(kKey, "p2").mint("u1", kNow)},
        {"another issuer", signedToken(header, withClaim("iss", "elsewhere"), kKey)},
        {"no subject", signedToken(header, withClaim("sub", ""), kKey)},
        {"expiry as text", signedToken(header, withClaim("exp", "9999999999"), kKey)},
        {"issued in the future", signedToken(header, withClaim("iat", kNow + 3600), kKey)},
        {"algorithm none",
         encodeBase64Url(R"({"alg":"none"})") + "." + encodeBase64Url(validClaims().dump()) + "."},
        {"a changed character", flipped},
        {"two parts", token.substr(0, token.rfind('.'))},
        {"padded signature", token + "="},
        {"oversized", std::string(kMaxSignedTokenBytes + 1, 'a')},
        {"empty", ""},
    };
    // Shows that a token assembled by signedToken() with nothing altered is accepted, so a refused
    // case built the same way fails because of its one change.
    ASSERT_EQ(signer.verify(signedToken(header, validClaims(), kKey), kNow), "u1");
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        EXPECT_EQ(signer.verify(entry.token, kNow), std::nullopt);
    }
}

TEST(IdTokenTest, Base64UrlHasOneSpellingPerBytes) {
    // The 16 bits of fb ff split into 62, 63 and, after two zero bits are added, 60, which are
    // written as -, _ and 8.
    EXPECT_EQ(encodeBase64Url("\xfb\xff"), "-_8");
    EXPECT_EQ(decodeBase64Url("-_8"), "\xfb\xff");
    // The character 9 is 61, which sets one of the two added bits. Accepting it would give the
    // same bytes a second spelling.
    EXPECT_EQ(decodeBase64Url("-_9"), std::nullopt);
    EXPECT_EQ(decodeBase64Url("-_8="), std::nullopt);
    // One character carries six bits, too few for a byte.
    EXPECT_EQ(decodeBase64Url("a"), std::nullopt);
}

}  // namespace
}  // namespace quorla::local_server
