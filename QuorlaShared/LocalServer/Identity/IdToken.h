// The ID tokens of this server: signed tokens (SignedToken.h) under the data folder's key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_server {

// Thread-safe: it holds only constants.
class IdTokenSigner {
public:
    static constexpr std::int64_t kLifetimeSeconds = 3600;
    static constexpr std::string_view kIssuer = "quorla-local-server";

    // `projectId` is the audience of every token.
    IdTokenSigner(std::string key, std::string projectId);

    // A token for `uid` issued at `nowSeconds`, valid for kLifetimeSeconds: header {"alg":
    // "HS256", "typ": "JWT"}, claims "iss", "aud", "auth_time", "user_id", "sub", "iat", "exp" and
    // "firebase" with the anonymous sign-in provider.
    [[nodiscard]] std::string mint(std::string_view uid, std::int64_t nowSeconds) const;

    // The uid of a token this signer made that has not expired at `nowSeconds`: a signed token of
    // kind "JWT" (SignedToken.h), issuer, audience, a "sub" of 1 to 128 bytes, an "exp" after now
    // and an "iat" not later than now (a minute of leeway). None for anything else, whatever the
    // token holds: it throws for no token.
    [[nodiscard]] std::optional<std::string> verify(std::string_view token,
                                                    std::int64_t nowSeconds) const;

private:
    std::string key_;
    std::string projectId_;
};

}  // namespace quorla::local_server
