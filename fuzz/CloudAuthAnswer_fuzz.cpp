// The identity service's answers and the stored signed-in user: any body either fails with our
// error domain or reads to values that keep the readers' promises and, written back in the
// wire's form, read equal.
//
// Input: one byte choosing the refusal (0), the sign-in answer (1), the refresh answer (2), the
// lookup answer of the user "u" (3) or the stored user record (4), then the body.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/CloudAuthAnswers.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"

namespace {

using namespace quorla::firebase_adapters;

// Feeds each input to one of five readers and aborts the process when a promise is broken, which
// the fuzzer reports as a crash. Sign-in and refresh answers share readTokens, which reads,
// checks, writes the values back with the matching wire function and reads them again. Lookup
// answers and stored users make the same round trip in the entry point, while refusals are checked
// only for their code. Exceptions other than the caught types escape and also end the run.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The closed set of codes a refusal or a token answer may carry; a reader that gains a code needs
// it added here, or the fuzzer aborts on it.
bool isKnownCode(int code) {
    return code == kAuthErrorOperationNotAllowed || code == kAuthErrorInvalidAPIKey ||
           code == kAuthErrorRequiresRecentLogin || code == kAuthErrorUserTokenExpired ||
           code == kAuthErrorCredentialAlreadyInUse || code == kAuthErrorInternalError;
}

// The refresh token may be empty here and a lifetime of 0 passes. Infinity would satisfy the lower
// bound, hence the separate finiteness check. A display name is either absent or non-empty.
void checkTokens(const CloudAuthTokens& tokens) {
    require(!tokens.uid.empty() && !tokens.idToken.empty());
    require(std::isfinite(tokens.expiresInSeconds) && tokens.expiresInSeconds >= 0);
    require(!tokens.displayName || !tokens.displayName->empty());
}

// The wire function fills the caller's JSON value and returns a reference to it, so `again` has to
// outlive the dump.
template <class Read>
void readTokens(std::string_view body, Read read,
                const nlohmann::json& (*written)(const CloudAuthTokens&, nlohmann::json&)) {
    try {
        const auto tokens = read(body);
        checkTokens(tokens);
        nlohmann::json again;
        require(read(written(tokens, again).dump()) == tokens);
    } catch (const AuthServiceError& error) {
        require(isKnownCode(error.code()));
    } catch (const AuthenticationSDKError& error) {
        // An incomplete session is the one accepted error of this type.
        require(error == AuthenticationSDKError::incompleteSession);
    }
}

const nlohmann::json& signInWire(const CloudAuthTokens& tokens, nlohmann::json& json) {
    json = {{"localId", tokens.uid},
            {"idToken", tokens.idToken},
            {"refreshToken", tokens.refreshToken},
            {"expiresIn", tokens.expiresInSeconds}};
    // Written only when present, so an absent name is absent again on the second read.
    if (tokens.displayName) {
        json["displayName"] = *tokens.displayName;
    }
    return json;
}

// Carries the same values as signInWire under snake_case keys, without a display name.
const nlohmann::json& refreshWire(const CloudAuthTokens& tokens, nlohmann::json& json) {
    json = {{"user_id", tokens.uid},
            {"id_token", tokens.idToken},
            {"refresh_token", tokens.refreshToken},
            {"expires_in", tokens.expiresInSeconds}};
    return json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a selector byte there is nothing to read, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Every byte value selects a reader: 7 % 5 is 2, the refresh answer.
    switch (data[0] % 5) {
        case 0:
            // The error is returned rather than thrown, so this case needs no try block.
            require(isKnownCode(refusalError(body).code()));
            break;
        case 1:
            readTokens(body, readSignInAnswer, signInWire);
            break;
        case 2:
            readTokens(body, readRefreshAnswer, refreshWire);
            break;
        case 3:
            try {
                const auto providers = readLookupAnswer(body, "u");
                // Starts as an array so that an empty provider list is written as [] and not null.
                nlohmann::json infos = nlohmann::json::array();
                for (const auto& provider : providers) {
                    infos.push_back({{"providerId", provider}});
                }
                // The braces nest to one "users" array holding a single object for "u".
                const nlohmann::json again = {
                    {"users", {{{"localId", "u"}, {"providerUserInfo", infos}}}}};
                require(readLookupAnswer(again.dump(), "u") == providers);
            } catch (const AuthServiceError& error) {
                // Narrower than isKnownCode: a lookup may fail only with the internal error.
                require(error.code() == kAuthErrorInternalError);
            }
            break;
        // Reached for remainder 4 alone. An unreadable record gives an empty optional, which is
        // accepted.
        default:
            if (const auto user = decodeCloudAuthUser(body)) {
                require(!user->uid.empty() && !user->refreshToken.empty());
                require(decodeCloudAuthUser(encodeCloudAuthUser(*user)) == user);
            }
            break;
    }
    return 0;
}
