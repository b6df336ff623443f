#include "Domain/Text/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorla::domain {
namespace {

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{'f', 'o', 'o', 'b'}, "Zm9vYg=="},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);

        EXPECT_EQ(encodeBase64(each.bytes), each.text);
        EXPECT_EQ(decodeBase64(each.text), each.bytes);
    }
}

TEST(Base64Test, RefusesTextThatIsNotPaddedBase64) {
    for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-_", "Zm 9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decodeBase64(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::domain
