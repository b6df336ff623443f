/*
 * Takes a user record through encoding and decoding, then decodes one that has no name key, to
 * show that the name is optional in the stored form.
 */
#include "FirebaseAdapters/Auth/CloudAuthUser.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"

namespace quorla::firebase_adapters {
namespace {

// The record keeps the name, and one written before names were kept reads without one.
TEST(CloudAuthUserTest, TheRecordKeepsTheNameAndOneWrittenBeforeReadsWithout) {
    const CloudAuthUser named{.uid = "u",
                              .isAnonymous = false,
                              .providerIDs = {"google.com"},
                              .refreshToken = "r",
                              .idToken = "i",
                              .expiresAtMilliseconds = 5,
                              .displayName = "Bea Roe"};
    EXPECT_EQ(decodeCloudAuthUser(encodeCloudAuthUser(named)), named);
    EXPECT_EQ(authenticationUser(named).displayName, "Bea Roe");

    // The key is absent altogether, and the record must still decode with an empty optional
    // instead of being refused.
    const auto older = decodeCloudAuthUser(
        R"({"uid":"u","isAnonymous":false,"providerIds":["google.com"],"refreshToken":"r",)"
        R"("idToken":"i","expiresAt":5})");
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->displayName, std::nullopt);
    // Encoding it again leaves the key out instead of writing a null or an empty name.
    EXPECT_EQ(nlohmann::json::parse(encodeCloudAuthUser(*older)).contains("displayName"), false);
}

}  // namespace
}  // namespace quorla::firebase_adapters
