// The one verifier of the server's signed tokens: a header that does not say exactly what the
// server signs is refused, whatever its members hold, and reading it never throws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/IdToken.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignedToken.h"
#include "LocalServer/Identity/TransferTokens.h"

namespace quorla::local_server {
namespace {

// The verifiers are handed the time as an argument, so expiry is tested against this fixed moment
// and not the real clock.
constexpr std::int64_t kNowSeconds = 1'700'000'000;
const std::string kServerKey(32, 'k');

// `header` and `claims` as they are written, signed under `key`: what only a holder of the key
// could make.
std::string tokenOf(const std::string& header, const nlohmann::json& claims,
                    const std::string& key) {
    // The signature covers both encoded parts and the dot between them. The header goes in exactly
    // as given, which lets a test sign one that is not valid JSON.
    const auto input = encodeBase64Url(header) + "." + encodeBase64Url(claims.dump());
    return input + "." + encodeBase64Url(hmacSha256(key, input));
}

// Claims the signer accepts: "aud" equals the "p1" it is built with, the expiry lies an hour
// ahead, and "sub" is the value verify returns.
nlohmann::json idClaims() {
    return {{"iss", "quorla-local-server"},
            {"aud", "p1"},
            {"sub", "u1"},
            {"iat", kNowSeconds},
            {"exp", kNowSeconds + 3600}};
}

// Headers whose "alg", "typ" or "kid" is of another type than text, or another text.
const std::vector<std::pair<const char*, std::string>> kRefusedHeaders = {
    {"alg a number", R"({"alg":1,"typ":"JWT"})"},
    {"alg missing", R"({"typ":"JWT"})"},
    {"alg an object", R"({"alg":{"HS256":true},"typ":"JWT"})"},
    {"alg an array", R"({"alg":["HS256"],"typ":"JWT"})"},
    {"alg null", R"({"alg":null,"typ":"JWT"})"},
    {"alg a boolean", R"({"alg":true,"typ":"JWT"})"},
    {"alg none", R"({"alg":"none","typ":"JWT"})"},
    {"alg in another case", R"({"alg":"hs256","typ":"JWT"})"},
    {"typ a number", R"({"alg":"HS256","typ":1})"},
    {"typ missing", R"({"alg":"HS256"})"},
    {"typ an object", R"({"alg":"HS256","typ":{}})"},
    {"typ null", R"({"alg":"HS256","typ":null})"},
    {"typ of another kind", R"({"alg":"HS256","typ":"grant"})"},
    {"kid a number", R"({"alg":"HS256","typ":"JWT","kid":7})"},
    {"kid an object", R"({"alg":"HS256","typ":"JWT","kid":{"id":"k"}})"},
    {"kid null", R"({"alg":"HS256","typ":"JWT","kid":null})"},
    {"kid an array", R"({"alg":"HS256","typ":"JWT","kid":["k"]})"},
    {"a header that is an array", R"(["HS256","JWT"])"},
    {"a header that is a number", "1"},
    {"a header that is no JSON", "{\"alg\":"},
};

// The signature and the claims are right in each refused token, so the header is the one thing
// left to refuse.
TEST(SignedTokenTest, EveryHeaderOfAnotherFormIsRefusedAndNoneThrows) {
    const IdTokenSigner signer(kServerKey, "p1");
    // These two accepted tokens show that tokenOf builds valid ones, and that "kid" may be absent
    // or any text. Without them the refusals below could come from a mistake in the helper.
    ASSERT_EQ(signer.verify(tokenOf(R"({"alg":"HS256","typ":"JWT"})", idClaims(), kServerKey),
                            kNowSeconds),
              "u1");
    ASSERT_EQ(
        signer.verify(tokenOf(R"({"alg":"HS256","typ":"JWT","kid":"k1"})", idClaims(), kServerKey),
                      kNowSeconds),
        "u1");

    for (const auto& [name, header] : kRefusedHeaders) {
        SCOPED_TRACE(name);
        const auto token = tokenOf(header, idClaims(), kServerKey);

        EXPECT_NO_THROW(EXPECT_EQ(signer.verify(token, kNowSeconds), std::nullopt));
        // The shared verifier is also asked directly, so a refusal made only by the ID token
        // signer's own claim checks would not hide a header it lets through.
        EXPECT_NO_THROW(EXPECT_EQ(verifiedTokenClaims(kServerKey, "JWT", token), std::nullopt));
    }
}

TEST(SignedTokenTest, TokensWithoutTheKeyAreRefusedWithoutThrowing) {
    const IdTokenSigner signer(kServerKey, "p1");
    const TransferSigner transfers(kServerKey);
    struct Case {
        const char* name;
        std::string token;
    };
    // The last entry is different: key and header are right, but its claims are the number 5, so
    // it must be refused for their form.
    const std::vector<Case> cases = {
        // The header {"alg":1} and nothing else: once enough to throw before any signature.
        {"a numeric alg, unsigned", "eyJhbGciOjF9.."},
        {"a numeric alg, signed elsewhere",
         tokenOf(R"({"alg":1})", idClaims(), std::string(32, 'o'))},
        {"an object alg, unsigned", encodeBase64Url(R"({"alg":{}})") + ".e30."},
        {"only dots", ".."},
        {"claims that are no object", tokenOf(R"({"alg":"HS256","typ":"JWT"})", 5, kServerKey)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        // Each token goes to all three verifiers, since a malformed header must not make any of
        // them throw.
        EXPECT_NO_THROW(EXPECT_EQ(signer.verify(entry.token, kNowSeconds), std::nullopt));
        EXPECT_NO_THROW(EXPECT_EQ(transfers.verifyGrant(entry.token, 0), std::nullopt));
        EXPECT_NO_THROW(EXPECT_EQ(transfers.verifyResource(entry.token, 0), std::nullopt));
    }
}

// Grants, resource tokens and ID tokens are made from the same server key here, so each verifier
// has to tell its own kind from the others.
TEST(SignedTokenTest, ATokenOfOneKindIsNeverTakenForAnother) {
    const TransferSigner transfers(kServerKey);
    const IdTokenSigner signer(kServerKey, "p1");
    const auto grant = transfers.grantToken({.uid = "u1",
                                             .workspaceId = "w1",
                                             .taskId = "t1",
                                             .attachmentId = "a1",
                                             .expiresMicroseconds = 10});
    const auto resource = transfers.resourceToken("workspaces/w1/attachments/a1", 10);
    // The same claims under the ID token's key and kind.
    const auto idKind =
        tokenOf(R"({"alg":"HS256","typ":"JWT"})",
                {{"res", "workspaces/w1/attachments/a1"}, {"exp_us", 10}}, kServerKey);

    // The valid uses come first, at time 9 with expiry 10, so the refusals that follow can't be
    // put down to broken or expired tokens.
    ASSERT_TRUE(transfers.verifyGrant(grant, 9).has_value());
    ASSERT_EQ(transfers.verifyResource(resource, 9), "workspaces/w1/attachments/a1");
    // The expiry moment itself no longer counts: a token that expires at 10 is good at 9 and
    // refused at 10.
    EXPECT_EQ(transfers.verifyGrant(grant, 10), std::nullopt);
    EXPECT_EQ(transfers.verifyResource(grant, 9), std::nullopt);
    EXPECT_EQ(transfers.verifyGrant(resource, 9), std::nullopt);
    // This token has the claims of a resource token and has not expired, so claims alone must not
    // be enough.
    EXPECT_EQ(transfers.verifyResource(idKind, 9), std::nullopt);
    EXPECT_EQ(signer.verify(grant, kNowSeconds), std::nullopt);
}

TEST(SignedTokenTest, WholeNumberClaimsOutsideTheSignedRangeAreNone) {
    const nlohmann::json claims = nlohmann::json::parse(
        R"({"big": 18446744073709551615, "top": 9223372036854775807, "low": -5, "half": 1.5})");

    // The value is 2^64 - 1, which the JSON parser keeps as an unsigned number. Converted to a
    // signed 64-bit integer without a range check it would turn into -1; the next line shows that
    // the greatest signed value still passes.
    EXPECT_EQ(tokenIntegerClaim(claims, "big"), std::nullopt);
    EXPECT_EQ(tokenIntegerClaim(claims, "top"), INT64_MAX);
    EXPECT_EQ(tokenIntegerClaim(claims, "low"), -5);
    // A fraction is refused, not cut down to 1.
    EXPECT_EQ(tokenIntegerClaim(claims, "half"), std::nullopt);
    EXPECT_EQ(tokenIntegerClaim(claims, "missing"), std::nullopt);
}

}  // namespace
}  // namespace quorla::local_server
