/*
 * Wraps errors of the auth service, the sign-in providers, cancelled tasks and the standard
 * library in exception pointers, and checks which AuthAdapterError case each one maps to. Most
 * checks compare the index of the case alone, while the last two tests also look at what the case
 * carries.
 */
#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/Auth/SignInCancellation.h"
#include "Runtime/CancellationError.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthAdapterError;

// The index of the case in AuthAdapterError's declaration order.
std::size_t caseOf(const std::exception_ptr& error) {
    return authAdapterError(error).reason().index();
}

// These repeat the order of the alternatives in the variant behind reason(); reordering them there
// shifts the meaning of each index here.
constexpr std::size_t kCredentialAlreadyInUse = 0;
constexpr std::size_t kUnavailable = 1;
constexpr std::size_t kOffline = 2;
constexpr std::size_t kConfiguration = 3;
constexpr std::size_t kRequiresRecentLogin = 4;
constexpr std::size_t kCancelled = 5;

TEST(AuthAdapterErrorMappingTest, ServiceCodesMapByTheTable) {
    // 17025 has no credential here and so counts as unavailable; the test of the already used
    // credential gives the same code one.
    const std::pair<int, std::size_t> cases[] = {
        {17006, kConfiguration},       {17023, kConfiguration}, {17014, kRequiresRecentLogin},
        {17021, kRequiresRecentLogin}, {17020, kOffline},       {17058, kCancelled},
        {17024, kUnavailable},         {17995, kUnavailable},   {17999, kUnavailable},
        {17025, kUnavailable},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(caseOf(std::make_exception_ptr(AuthServiceError(code, "X"))), expected);
    }
}

TEST(AuthAdapterErrorMappingTest, CancellationsOfTasksAndUsersAreCancelled) {
    EXPECT_EQ(caseOf(std::make_exception_ptr(runtime::CancellationError())), kCancelled);
    EXPECT_EQ(caseOf(std::make_exception_ptr(AppleSignInError{.code = 1001})), kCancelled);
    EXPECT_EQ(caseOf(std::make_exception_ptr(GoogleSignInError{.code = -5})), kCancelled);
    // The neighbouring codes, 1000 next to 1001 and -4 next to -5, show that the exact code
    // decides and not the error's type.
    EXPECT_EQ(caseOf(std::make_exception_ptr(AppleSignInError{.code = 1000})), kUnavailable);
    EXPECT_EQ(caseOf(std::make_exception_ptr(GoogleSignInError{.code = -4})), kUnavailable);
}

TEST(AuthAdapterErrorMappingTest, AnAlreadyUsedCredentialCarriesTheUpdatedOne) {
    const auto credential = std::make_shared<const FirebaseCredential>(
        PendingCloudCredential{.providerId = "google.com", .oauthIdToken = "i"});

    const auto mapped = authAdapterError(std::make_exception_ptr(
        AuthServiceError(17025, "FEDERATED_USER_ID_ALREADY_LINKED", credential)));

    const auto* inUse = std::get_if<AuthAdapterError::CredentialAlreadyInUse>(&mapped.reason());
    ASSERT_NE(inUse, nullptr);
    // Compares pointers: the mapped error must share the very credential object that the service
    // error carried, not an equal copy.
    EXPECT_EQ(inUse->updatedCredential, credential);
}

TEST(AuthAdapterErrorMappingTest, AdapterErrorsPassAndOthersAreUnavailableAsReceived) {
    EXPECT_EQ(caseOf(std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Offline{}))),
              kOffline);
    const auto error = std::make_exception_ptr(std::runtime_error("disk"));

    const auto mapped = authAdapterError(error);

    const auto* unavailable = std::get_if<AuthAdapterError::Unavailable>(&mapped.reason());
    ASSERT_NE(unavailable, nullptr);
    // Exception pointers are equal when they refer to the same exception object, so the original
    // error must be handed on without being thrown anew as a copy.
    EXPECT_EQ(unavailable->underlying, error);
}

}  // namespace
}  // namespace quorla::firebase_adapters
