/*
 * Checks how a callback URL is turned into a token and a code or into a refusal, given the
 * expected scheme and state. Each test calls the parser directly and compares whole results, so a
 * refusal must match in both its error and its cancellation flag. The tables also show precedence:
 * a wrong state outweighs an error item in the same callback.
 */
#include "FirebaseAdapters/SignIn/AppleSignInCallback.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::firebase_adapters {
namespace {

using enum AppleWebAuthenticationError;

constexpr char kScheme[] = "cb";
// An uppercase letter, so that the row with "state=s" below shows the comparison to be
// case-sensitive.
constexpr char kState[] = "S";

// Leaves the cancellation flag at its default, so comparing with this also requires that the
// refusal is not marked as a cancellation.
AppleSignInRefusal refusal(AppleWebAuthenticationError error) {
    return {.error = error};
}

TEST(AppleSignInCallbackTest, TheSentStateWithATokenAndACodeIsTheAnswer) {
    // The two URLs list the same three items in different orders, and both are accepted.
    EXPECT_EQ(
        parseAppleSignInCallback("cb://apple-signin#state=S&id_token=T&code=C", kScheme, kState),
        (AppleSignInAnswer{.identityToken = "T", .authorizationCode = "C"}));
    // Items decode like query items: "+" stays, "%2B" and "%26" decode.
    EXPECT_EQ(parseAppleSignInCallback("cb://apple-signin#code=C+1&id_token=a%2Bb%26c&state=S",
                                       kScheme, kState),
              (AppleSignInAnswer{.identityToken = "a+b&c", .authorizationCode = "C+1"}));
}

TEST(AppleSignInCallbackTest, ACallbackOutOfFormIsInvalid) {
    // All rows that carry a state carry the right one, so the form alone is refused. The rows
    // first vary what precedes the fragment: host, path, query, port, user and scheme, where even
    // a bare "?" counts as a query. The later ones vary the items: each must appear once with a
    // value, nothing may be added, not even a trailing "&", and %FF does not decode to valid
    // UTF-8.
    const std::vector<std::string> invalid = {
        "cb://other#state=S&id_token=T&code=C",
        "cb://apple-signin/x#state=S&id_token=T&code=C",
        "cb://apple-signin?a=1#state=S&id_token=T&code=C",
        "cb://apple-signin?#state=S&id_token=T&code=C",
        "cb://apple-signin:1#state=S&id_token=T&code=C",
        "cb://u@apple-signin#state=S&id_token=T&code=C",
        "cb://apple-signin",
        "cb:apple-signin#state=S&id_token=T&code=C",
        "CB://apple-signin#state=S&id_token=T&code=C",
        "other://apple-signin#state=S&id_token=T&code=C",
        "cb://apple-signin#state=S&id_token=&code=C",
        "cb://apple-signin#state=S&id_token&code=C",
        "cb://apple-signin#state=S&id_token=T&id_token=T&code=C",
        "cb://apple-signin#state=S&id_token=T&code=C&extra=1",
        "cb://apple-signin#state=S&id_token=T&code=C&",
        "cb://apple-signin#state=S&id_token=%FF&code=C",
        "cb://apple-signin#state=S&id_token=T",
        "cb://apple-signin#state=S&code=C",
        "not a url",
    };
    for (const auto& url : invalid) {
        EXPECT_EQ(parseAppleSignInCallback(url, kScheme, kState),
                  std::unexpected(refusal(invalidCallback)))
            << url;
    }
}

TEST(AppleSignInCallbackTest, AWrongOrMissingStateIsAMismatchEvenWithAnError) {
    // Each URL is paired with the state expected for it. A fragment without any items is a
    // mismatch here, whereas a URL without a fragment is invalid in the table above.
    const std::vector<std::pair<std::string, std::string>> mismatched = {
        {"cb://apple-signin#state=X&id_token=T&code=C", kState},
        {"cb://apple-signin#state=s&id_token=T&code=C", kState},
        {"cb://apple-signin#id_token=T&code=C", kState},
        {"cb://apple-signin#state=X&error=user_cancelled_authorize", kState},
        {"cb://apple-signin#error=invalid_request", kState},
        {"cb://apple-signin#", kState},
        {"cb://apple-signin#state=S&id_token=T&code=C", ""},
    };
    for (const auto& [url, state] : mismatched) {
        EXPECT_EQ(parseAppleSignInCallback(url, kScheme, state),
                  std::unexpected(refusal(stateMismatch)))
            << url;
    }
}

TEST(AppleSignInCallbackTest, AppleErrorsAreACancellationOrARejection) {
    // A cancellation is told by the flag alone; the error member keeps its default.
    EXPECT_EQ(parseAppleSignInCallback("cb://apple-signin#state=S&error=user_cancelled_authorize",
                                       kScheme, kState),
              std::unexpected(AppleSignInRefusal{.cancelled = true}));
    EXPECT_EQ(parseAppleSignInCallback("cb://apple-signin#state=S&error=invalid_request", kScheme,
                                       kState),
              std::unexpected(refusal(authorizationRejected)));
    // An error may not come together with a code or a token. Such a mix is out of form, and even
    // the cancellation error is then not taken as a cancellation.
    EXPECT_EQ(parseAppleSignInCallback("cb://apple-signin#state=S&error=invalid_request&code=C",
                                       kScheme, kState),
              std::unexpected(refusal(invalidCallback)));
    EXPECT_EQ(
        parseAppleSignInCallback(
            "cb://apple-signin#state=S&error=user_cancelled_authorize&id_token=T", kScheme, kState),
        std::unexpected(refusal(invalidCallback)));
}

}  // namespace
}  // namespace quorla::firebase_adapters
