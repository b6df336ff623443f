#include "Domain/Text/Base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorla::domain {
namespace {

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64Encoded(c.bytes), c.text);
        EXPECT_EQ(base64Decoded(c.text), c.bytes);
    }
}

TEST(Base64Test, RefusesEveryTextThatIsNotExactlyAnEncoding) {
    const char* const texts[] = {
        "Zg",        // padding missing
        "Zg=",       // padding short
        "Zm9v\n",    // line break
        " Zm9v",     // whitespace
        "Zm 9",      // whitespace inside
        "Zm9-",      // URL-safe digit
        "Zh==",      // spare bits set in the last digit
        "Zm9=",      // spare bits set with one padding character
        "Z===",      // a lone digit
        "Zg==Zg==",  // padding inside
        "=Zg=",      // padding first
        "Zg=a",      // digit after padding
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64Decoded(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::domain
