/*
 * Checks how sixteen bytes become a version 4 UUID string. The byte source is passed in as a
 * callable, so fixed bytes make the layout and the forced bits predictable, and the system source
 * is tested separately for shape and variety.
 */
#include "RPCContract/Common/UuidV4.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace quorla::rpc_contract {
namespace {

UuidRandomBytes allBytes(std::uint8_t value) {
    UuidRandomBytes bytes;
    bytes.fill(value);
    return bytes;
}

// Byte 6 gets 4 as its high half and byte 8 gets 10 as its top two bits. FF therefore becomes 4F
// and BF, and 00 becomes 40 and 80.
TEST(UuidV4Test, SetsVersionAndVariantAndKeepsTheOtherBits) {
    const auto ones = [] { return allBytes(0xFF); };
    const auto zeros = [] { return allBytes(0x00); };

    EXPECT_EQ(makeUuidV4(ones, UuidLetterCase::upper), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
    EXPECT_EQ(makeUuidV4(ones, UuidLetterCase::lower), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(makeUuidV4(zeros, UuidLetterCase::upper), "00000000-0000-4000-8000-000000000000");
}

TEST(UuidV4Test, PlacesEachByteInOrder) {
    const auto counting = [] {
        UuidRandomBytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Byte i becomes the digit i twice, up to 15 * 0x11 = 0xFF, so a misplaced byte shows
            // in the text. Only byte 6 changes, from 66 to 46; 88 already has the variant bits.
            bytes[i] = static_cast<std::uint8_t>(i * 0x11);
        }
        return bytes;
    };

    EXPECT_EQ(makeUuidV4(counting, UuidLetterCase::lower), "00112233-4455-4677-8899-aabbccddeeff");
}

TEST(UuidV4Test, SystemDrawsDifferEachTime) {
    const std::regex canonical(
        "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const auto uuid = makeUuidV4(systemUuidRandomBytes, UuidLetterCase::upper);

        EXPECT_TRUE(std::regex_match(uuid, canonical)) << uuid;
        seen.insert(uuid);
    }
    // With 122 random bits a repeat among 64 draws is practically impossible, so a smaller set
    // points to a source that repeats itself.
    EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
}  // namespace quorla::rpc_contract
