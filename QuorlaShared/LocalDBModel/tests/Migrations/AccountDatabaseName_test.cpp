/*
 * Checks that an account's database name is a fixed prefix, the SHA-256 of the user id in
 * lower-case hex, and .db.
 */
#include "LocalDBModel/Migrations/AccountDatabaseName.h"

#include <gtest/gtest.h>

namespace quorla::local_db {
namespace {

TEST(AccountDatabaseName, IsTheHexDigestOfTheIdentifierAsGiven) {
    EXPECT_EQ(createAccountDatabaseName("abc"),
              "task-account-ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.db");
    EXPECT_EQ(createAccountDatabaseName(""),
              "task-account-e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855.db");
    for (const char* userId : {"x", "ユーザー", " padded ", "ABC"}) {
        SCOPED_TRACE(userId);
        const std::string name = createAccountDatabaseName(userId);
        // 13 characters of prefix, 64 hex digits and 3 of suffix make 80, whatever the id's length
        // or script.
        EXPECT_EQ(name.size(), 80u);
        EXPECT_EQ(name.find_first_of("ABCDEF"), std::string::npos);
    }
    EXPECT_NE(createAccountDatabaseName("ABC"), createAccountDatabaseName("abc"));
    // Precomposed and decomposed é differ in bytes, so the id must be hashed without Unicode
    // normalisation.
    EXPECT_NE(createAccountDatabaseName("\u00E9"), createAccountDatabaseName("e\u0301"));
}

}  // namespace
}  // namespace quorla::local_db
