#include "Domain/List/OrderKeyText.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    bool invalid;
};

TEST(OrderKeyTextTest, OrderCharactersArePrintableAsciiWithoutSpace) {
    const TextCase cases[] = {
        {"empty", "", false},
        {"both ends of the range", "!~", false},
        {"every printable", "!\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~", false},
        {"space", "a b", true},
        {"DEL", "a\x7F", true},
        {"NUL", std::string("a\0", 2), true},
        {"tab", "\t", true},
        {"non-ASCII letter", "\u00E9", true},
        {"scalar above U+FFFF", "a\U0001F600", true},
        {"ill-formed UTF-8", "a\xFF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasInvalidOrderCharacter(c.text), c.invalid);
    }
}

TEST(OrderKeyTextTest, SuffixCharactersAreAsciiLettersDigitsAndHyphen) {
    const TextCase cases[] = {
        {"empty", "", false},
        {"lower-case UUID", "3f2b8c1e-9d4a-4b7e-8f00-1a2b3c4d5e6f", false},
        {"letters and digits", "azAZ09", false},
        {"underscore", "a_b", true},
        {"space", "a b", true},
        {"dot", "a.b", true},
        {"tilde", "a~b", true},
        {"characters next to the ranges", "/", true},
        {"colon", ":", true},
        {"at sign", "@", true},
        {"left bracket", "[", true},
        {"backquote", "`", true},
        {"left brace", "{", true},
        {"non-ASCII letter", "\u00E9", true},
        {"fullwidth digit", "\uFF11", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasInvalidOrderKeySuffixCharacter(c.text), c.invalid);
    }
}

}  // namespace
}  // namespace quorla::domain
