/*
 * Checks that UUID text is parsed into sixteen bytes whatever its letter case, written back in
 * upper case unless lower is asked for, and refused in any other shape.
 */
#include "RPCContract/Common/Uuid.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(UuidTest, ReadsEitherCaseAndWritesUpperCase) {
    const auto uuid = parseUuid("0f8e2b3c-4a1d-4C2E-9f3b-5d6e7a8b9c0d");

    ASSERT_TRUE(uuid.has_value());
    // The first and last bytes show that text order is byte order.
    EXPECT_EQ(uuid->bytes[0], 0x0F);
    EXPECT_EQ(uuid->bytes[15], 0x0D);
    EXPECT_EQ(uuidString(*uuid), "0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D");
    EXPECT_EQ(uuidString(*uuid, UuidLetterCase::lower), "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d");
    EXPECT_EQ(parseUuid(uuidString(*uuid)), uuid);
}

TEST(UuidTest, RejectsEveryOtherShape) {
    // The shape is exactly 36 characters with hyphens at fixed places. The entry with "9f3-b5d6"
    // has the right length but a hyphen one place early, and the one with a leading space guards
    // against number parsing that skips blanks.
    const char* const texts[] = {
        "",
        "0f8e2b3c4a1d4c2e9f3b5d6e7a8b9c0d",
        "{0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d}",
        "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0",
        "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0dd",
        "0f8e2b3c-4a1d-4c2e-9f3b_5d6e7a8b9c0d",
        "0f8e2b3c-4a1d-4c2e-9f3-b5d6e7a8b9c0d",
        "0g8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d",
        " f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);

        EXPECT_EQ(parseUuid(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
