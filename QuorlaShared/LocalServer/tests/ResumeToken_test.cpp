/*
 * Checks that a resume token is a store id and a number joined by a colon, and that decoding
 * refuses another store's token and malformed text.
 */
#include <gtest/gtest.h>

#include "LocalServer/Documents/ResumeToken.h"

namespace quorla::local_server {
namespace {

TEST(ResumeTokenTest, ATokenNamesAPointOfItsOwnStoreOnly) {
    const auto token = encodeResumeToken("s1", 42);

    EXPECT_EQ(token, "s1:42");
    EXPECT_EQ(decodeResumeToken(token, "s1"), 42);
    // "s10:42" also begins with "s1", so the id has to match up to the colon.
    for (const char* other : {"s2:42", "s1:", "s1:-1", "s1:+4", "s1:4x", "s1", "s10:42", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(decodeResumeToken(other, "s1"), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::local_server
