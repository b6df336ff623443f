/*
 * Compares `hmacSha256` with published results, written as lower-case hexadecimal so that a
 * failure prints readable text.
 */
#include "AppLogic/LocalMCP/Foundations/HmacSha256.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::app_logic {
namespace {

// Writes the high four bits before the low four, so 0xb0 becomes "b0" and the 32 bytes of a result
// become 64 digits.
std::string hex(const std::array<unsigned char, kHmacSha256Size>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

// The HMAC-SHA-256 results of the RFC 4231 test cases (case 5 checks a truncated output and is
// left out).
TEST(HmacSha256Test, MatchesTheRfc4231Vectors) {
    struct Case {
        const char* name;
        std::string key;
        std::string message;
        const char* mac;
    };
    // 131 bytes exceed SHA-256's 64-byte block, so HMAC must hash the key first. Cases 6 and 7
    // cover that path, and case 7 also has a message longer than one block.
    const std::string longKey(131, '\xaa');
    // The key of case 4 runs from 0x01 to 0x19 without a zero byte. A zero would end the literal
    // early when it is converted to std::string.
    const Case cases[] = {
        {"case 1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4",
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
         "\x17\x18\x19",
         std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 6", longKey, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7", longKey,
         "This is a test using a larger than block-size key and a larger than block-size data. "
         "The key needs to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hex(hmacSha256(c.key, c.message)), c.mac);
    }
}

}  // namespace
}  // namespace quorla::app_logic
