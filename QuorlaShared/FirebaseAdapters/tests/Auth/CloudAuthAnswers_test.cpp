/*
 * Feeds literal JSON bodies to the functions that read the auth service's answers, and checks the
 * tokens, provider lists or errors they give. Refusals are returned as errors, while the readers
 * of sign-in and lookup answers throw theirs, which thrownValue() catches by type. An error of a
 * type other than the one asked for escapes it and fails the test, so these checks also fix which
 * error type belongs to which defect. The last test goes the other way and turns credentials into
 * the fields of a request.
 */
#include "FirebaseAdapters/Auth/CloudAuthAnswers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/testing/ThrownValue.h"

namespace quorla::firebase_adapters {
namespace {

// The service code is the part of the message before " : ". "TOKEN_EXPIRED : gone" gives
// TOKEN_EXPIRED and 17021, but "x : TOKEN_EXPIRED" gives x and 17999, since a known code in the
// detail does not count. An invalid key is recognised in three places, by a reason under "errors",
// a reason under "details" or the message's text, and gets the same name in each case. A body that
// is not JSON, or whose "error" is no object, becomes INVALID_ANSWER.
TEST(CloudAuthAnswersTest, RefusalsMapTheServiceCodeBeforeItsDetail) {
    struct Case {
        const char* name;
        const char* body;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"not allowed", R"({"error":{"code":400,"message":"OPERATION_NOT_ALLOWED : off"}})", 17006,
         "OPERATION_NOT_ALLOWED"},
        {"admin only", R"({"error":{"message":"ADMIN_ONLY_OPERATION"}})", 17006,
         "ADMIN_ONLY_OPERATION"},
        {"key by reason", R"({"error":{"message":"bad","errors":[{"reason":"API_KEY_INVALID"}]}})",
         17023, "API_KEY_INVALID"},
        {"key by detail reason",
         R"({"error":{"message":"bad","details":[{"reason":"API_KEY_INVALID"}]}})", 17023,
         "API_KEY_INVALID"},
        {"key by message",
         R"({"error":{"message":"API key not valid. Please pass a valid API key."}})", 17023,
         "API_KEY_INVALID"},
        {"too old", R"({"error":{"message":"CREDENTIAL_TOO_OLD_LOGIN_AGAIN"}})", 17014,
         "CREDENTIAL_TOO_OLD_LOGIN_AGAIN"},
        {"token expired", R"({"error":{"message":"TOKEN_EXPIRED : gone"}})", 17021,
         "TOKEN_EXPIRED"},
        {"other code", R"({"error":{"message":"INVALID_REFRESH_TOKEN"}})", 17999,
         "INVALID_REFRESH_TOKEN"},
        {"code in the detail only", R"({"error":{"message":"x : TOKEN_EXPIRED"}})", 17999, "x"},
        {"not JSON", "<html>", 17999, "INVALID_ANSWER"},
        {"no error object", R"({"error":"TOKEN_EXPIRED"})", 17999, "INVALID_ANSWER"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        const auto error = refusalError(row.body);

        EXPECT_EQ(error.code(), row.code);
        EXPECT_EQ(error.message(), row.message);
    }
}

TEST(CloudAuthAnswersTest, SignInAnswersGiveTheUserAndItsTokens) {
    // The two answers name their fields differently, and the lifetime may be text, as "3600" here,
    // or a number, as 60 below; both must end up as whole seconds.
    EXPECT_EQ(
        readSignInAnswer(R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":"3600"})"),
        (CloudAuthTokens{
            .uid = "u", .idToken = "i", .refreshToken = "r", .expiresInSeconds = 3600}));
    EXPECT_EQ(
        readRefreshAnswer(R"({"user_id":"u","id_token":"i","refresh_token":"r","expires_in":60})"),
        (CloudAuthTokens{.uid = "u", .idToken = "i", .refreshToken = "r", .expiresInSeconds = 60}));
}

// A provider's name of the user comes with a sign-in alone; what is no name reads as none.
TEST(CloudAuthAnswersTest, ASignInAnswerGivesTheProvidersNameOfTheUser) {
    // Has no braces, so that a name field, which brings its own leading comma, can be appended
    // before the object is closed.
    const std::string tokens = R"("localId":"u","idToken":"i","refreshToken":"r","expiresIn":"1")";
    for (const auto& [name, expected] :
         std::vector<std::pair<std::string, std::optional<std::string>>>{
             {R"(,"displayName":"Bea Roe")", "Bea Roe"},
             {R"(,"displayName":"")", std::nullopt},
             {R"(,"displayName":7)", std::nullopt},
             {"", std::nullopt}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readSignInAnswer("{" + tokens + name + "}").displayName, expected);
    }
    // The refresh answer does contain a name here, and the reader must still leave it out.
    EXPECT_EQ(
        readRefreshAnswer(R"({"user_id":"u","id_token":"i","refresh_token":"r","expires_in":60,)"
                          R"("displayName":"Bea Roe"})")
            .displayName,
        std::nullopt);
}

TEST(CloudAuthAnswersTest, IncompleteOrUnreadableSignInAnswersFail) {
    // An empty user id or a missing ID token is reported as an incomplete session, an error type
    // apart from the service errors below.
    for (const char* body : {R"({"localId":"","idToken":"i","refreshToken":"r","expiresIn":"1"})",
                             R"({"localId":"u","refreshToken":"r","expiresIn":"1"})"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(
            testing::thrownValue<AuthenticationSDKError>([&] { (void)readSignInAnswer(body); }),
            AuthenticationSDKError::incompleteSession);
    }
    // These fail as service errors instead: no object at all, no refresh token, a lifetime that is
    // negative, written with an exponent or far too large for an integer, and an error message in
    // place of the tokens.
    for (const char* body :
         {"[]", R"({"localId":"u","idToken":"i","expiresIn":"1"})",
          R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":"-1"})",
          R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":"1e9"})",
          R"({"localId":"u","idToken":"i","refreshToken":"r","expiresIn":1e300})",
          R"({"errorMessage":"INVALID_IDP_RESPONSE"})"}) {
        SCOPED_TRACE(body);
        const auto error =
            testing::thrownValue<AuthServiceError>([&] { (void)readSignInAnswer(body); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), 17999);
    }
}

TEST(CloudAuthAnswersTest, AnAlreadyLinkedIdentityCarriesTheOtherAccountsCredential) {
    struct Case {
        const char* name;
        const char* body;
        // None when the answer names no credential; the error must then carry a null one.
        std::optional<PendingCloudCredential> credential;
    };
    const Case cases[] = {
        {"oauth tokens",
         R"({"errorMessage":"FEDERATED_USER_ID_ALREADY_LINKED","providerId":"google.com","oauthIdToken":"i","oauthAccessToken":"a"})",
         PendingCloudCredential{
             .providerId = "google.com", .oauthIdToken = "i", .oauthAccessToken = "a"}},
        {"pending token",
         R"({"errorMessage":"FEDERATED_USER_ID_ALREADY_LINKED","providerId":"apple.com","pendingToken":"p"})",
         PendingCloudCredential{.providerId = "apple.com", .pendingToken = "p"}},
        {"no credential", R"({"errorMessage":"FEDERATED_USER_ID_ALREADY_LINKED"})", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        const auto error =
            testing::thrownValue<AuthServiceError>([&] { (void)readSignInAnswer(row.body); });

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), 17025);
        const auto* credential =
            dynamic_cast<const FirebaseCredential*>(error->updatedCredential().get());
        // The cast gives null for a null pointer as well as for another credential type, so one
        // variable serves both branches. The raw pointer stays valid because the error still holds
        // the credential.
        if (row.credential) {
            ASSERT_NE(credential, nullptr);
            EXPECT_EQ(credential->value(), CloudAuthCredential(*row.credential));
        } else {
            EXPECT_EQ(credential, nullptr);
        }
    }
}

TEST(CloudAuthAnswersTest, LookupsListTheUsersProvidersInOrder) {
    // The user "x" comes first, so a reader that took the first entry instead of searching by id
    // would return apple.com alone.
    const auto body =
        R"({"users":[{"localId":"x","providerUserInfo":[{"providerId":"apple.com"}]},{"localId":"u","providerUserInfo":[{"providerId":"google.com"},{"providerId":"apple.com"}]}]})";

    EXPECT_EQ(readLookupAnswer(body, "u"), (std::vector<std::string>{"google.com", "apple.com"}));
    // A user without a provider list has no providers, which is a valid answer; a user who is not
    // in the answer at all is an error.
    EXPECT_EQ(readLookupAnswer(R"({"users":[{"localId":"u"}]})", "u"), std::vector<std::string>{});
    EXPECT_TRUE(testing::thrownValue<AuthServiceError>([&] { (void)readLookupAnswer(body, "v"); }));
}

TEST(CloudAuthAnswersTest, CredentialsBecomeFormEncodedPostBodies) {
    // Without the encoding, the & and = in the token would start new form fields, and the + in the
    // nonce would be read as a space: "a&b=c" becomes a%26b%3Dc and "n +" becomes n%20%2B.
    EXPECT_EQ(
        signInWithIdpFields(AppleCloudCredential{.idToken = "a&b=c", .rawNonce = "n +"}),
        (SignInWithIdpFields{.postBody = "id_token=a%26b%3Dc&nonce=n%20%2B&providerId=apple.com"}));
    EXPECT_EQ(signInWithIdpFields(GoogleCloudCredential{.idToken = "i", .accessToken = "a"}),
              (SignInWithIdpFields{.postBody = "id_token=i&access_token=a&providerId=google.com"}));
    // A pending token travels in a field of its own, so the post body names just the provider.
    EXPECT_EQ(
        signInWithIdpFields(PendingCloudCredential{.providerId = "apple.com", .pendingToken = "p"}),
        (SignInWithIdpFields{.postBody = "providerId=apple.com", .pendingToken = "p"}));
}

}  // namespace
}  // namespace quorla::firebase_adapters
