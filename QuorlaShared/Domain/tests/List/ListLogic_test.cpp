#include "Domain/List/ListLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

using ListLogic::createFractionalOrderKey;

const DomainError kBoundaries{"INVALID_ORDER_KEY_BOUNDARIES"};
const DomainError kCharacter{"INVALID_ORDER_KEY_CHARACTER"};
const DomainError kSuffix{"INVALID_ORDER_KEY_SUFFIX"};
const DomainError kExhausted{"ORDER_KEY_SPACE_EXHAUSTED"};

std::optional<OrderKey> key(const char* value) {
    return OrderKey{value};
}

struct OrderKeyCase {
    const char* name;
    std::optional<OrderKey> lower;
    std::optional<OrderKey> upper;
    const char* suffix;
    std::expected<OrderKey, DomainError> expected;
};

void expectCases(const std::vector<OrderKeyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createFractionalOrderKey(c.lower, c.upper, c.suffix), c.expected);
    }
}

TEST(ListLogicTest, FractionalOrderKeyFollowsTheWorkedExamples) {
    expectCases({
        {"no bounds", std::nullopt, std::nullopt, "x", OrderKey{"O~x"}},
        {"after a key", key("O~s"), std::nullopt, "x", OrderKey{"O~sO~x"}},
        {"before a key", std::nullopt, key("O~s"), "x", OrderKey{"7~x"}},
        {"wide gap", key("A"), key("C"), "x", OrderKey{"B~x"}},
        {"adjacent characters", key("A"), key("B"), "x", OrderKey{"AO~x"}},
        {"lower is a prefix", key("a"), key("aO"), "x", OrderKey{"a7~x"}},
        {"lower is a prefix before a bang", key("a"), key("a!O"), "x", OrderKey{"a!7~x"}},
        {"keys sharing a prefix", key("A~q"), key("A~r"), "x", OrderKey{"A~qO~x"}},
        {"longer lower, adjacent first character", key("AZ~q"), key("B"), "x", OrderKey{"AZ~qO~x"}},
        {"upper starting with bangs", std::nullopt, key("!#"), "x", OrderKey{"!!~x"}},
        {"nothing between a and a!", key("a"), key("a!"), "x", std::unexpected(kExhausted)},
        {"nothing below a bang", std::nullopt, key("!"), "x", std::unexpected(kExhausted)},
        {"reversed bounds", key("b"), key("a"), "x", std::unexpected(kBoundaries)},
        {"non-ASCII bound", key("\u00E9"), std::nullopt, "x", std::unexpected(kCharacter)},
        {"underscore in suffix", std::nullopt, std::nullopt, "a_b", std::unexpected(kSuffix)},
    });
}

TEST(ListLogicTest, FractionalOrderKeyChecksInOrderAndRejectsBadInput) {
    expectCases({
        {"equal bounds", key("A"), key("A"), "x", std::unexpected(kBoundaries)},
        {"bounds before suffix", key("b"), key("a"), "", std::unexpected(kBoundaries)},
        {"bounds before characters", key("b "), key("a "), "x", std::unexpected(kBoundaries)},
        // U+FF61 is below U+10000 in UTF-8 bytes but above its lead surrogate in UTF-16.
        {"bounds compare by UTF-16 units", key("\uFF61"), key("\U00010000"), "x",
         std::unexpected(kBoundaries)},
        {"space in lower", key("a b"), std::nullopt, "x", std::unexpected(kCharacter)},
        {"space in upper", std::nullopt, key("a b"), "x", std::unexpected(kCharacter)},
        {"characters before suffix", key(" "), std::nullopt, "", std::unexpected(kCharacter)},
        {"empty suffix", std::nullopt, std::nullopt, "", std::unexpected(kSuffix)},
        {"space in suffix", std::nullopt, std::nullopt, "a b", std::unexpected(kSuffix)},
        {"dot in suffix", std::nullopt, std::nullopt, "a.b", std::unexpected(kSuffix)},
        {"non-ASCII letter in suffix", std::nullopt, std::nullopt, "\u00E9",
         std::unexpected(kSuffix)},
        {"UUID suffix", std::nullopt, std::nullopt, "3f2b8c1e-9d4a-4b7e-8f00-1a2b3c4d5e6f",
         OrderKey{"O~3f2b8c1e-9d4a-4b7e-8f00-1a2b3c4d5e6f"}},
        {"empty lower is no lower", key(""), std::nullopt, "x", OrderKey{"O~x"}},
        {"empty lower below a key", key(""), key("O~s"), "x", OrderKey{"7~x"}},
        {"empty upper without lower", std::nullopt, key(""), "x", std::unexpected(kExhausted)},
        {"empty upper and empty lower", key(""), key(""), "x", std::unexpected(kBoundaries)},
        {"upper of only bangs", std::nullopt, key("!!!!"), "x", std::unexpected(kExhausted)},
        {"lower then bangs", key("a"), key("a!!!"), "x", std::unexpected(kExhausted)},
        {"just above a bang", std::nullopt, key("\""), "x", OrderKey{"!~x"}},
        {"tilde bounds", key("}"), key("~"), "x", OrderKey{"}O~x"}},
        {"midpoint drops the rest of lower", key("A~zzz"), key("z"), "x", OrderKey{"]~x"}},
    });
}

TEST(ListLogicTest, CreateOrderKeyWrapsAnyTextThatThenFailsAsABound) {
    for (const char* text : {"", " ", "\u00E9"}) {
        SCOPED_TRACE(text);
        const OrderKey wrapped = ListLogic::createOrderKey(text);

        EXPECT_EQ(wrapped.value, text);
    }
    EXPECT_EQ(createFractionalOrderKey(ListLogic::createOrderKey("\u00E9"), std::nullopt, "x"),
              std::unexpected(kCharacter));
}

// Nothing fits only above a lower bound (or the empty text) and below that same text followed by
// nothing but "!": any key made there would begin with it and then need a character below "!".
bool onlyBangsAbove(const std::optional<OrderKey>& lower, const std::optional<OrderKey>& upper) {
    const std::string lo = lower ? lower->value : "";
    return upper && upper->value.starts_with(lo) &&
           upper->value.find_first_not_of('!', lo.size()) == std::string::npos;
}

// Random valid bounds drawn from an alphabet that stresses the edges ("!", adjacent characters,
// "~"): every key made lies strictly between its bounds, different suffixes give different keys,
// and the space is reported exhausted exactly when nothing can fit.
TEST(ListLogicTest, FractionalOrderKeysLieStrictlyBetweenTheirBounds) {
    std::mt19937 random(20240611);
    const std::string alphabet = "!\"#NOPz}~";
    auto randomKey = [&] {
        std::string text(random() % 6, '!');
        for (char& character : text) {
            character = alphabet[random() % alphabet.size()];
        }
        return OrderKey{text};
    };

    int exhausted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::optional<OrderKey> lower = randomKey();
        std::optional<OrderKey> upper = randomKey();
        if (!utf16CodeUnitsPrecede(lower->value, upper->value)) {
            std::swap(lower, upper);
        }
        if (round % 7 == 0) {
            lower.reset();
        } else if (round % 7 == 1) {
            upper.reset();
        }
        if (lower && upper && lower == upper) {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "lower " << (lower ? lower->value : "none")
                                          << " upper " << (upper ? upper->value : "none"));

        const auto first = createFractionalOrderKey(lower, upper, "a");
        const auto second = createFractionalOrderKey(lower, upper, "b-1");

        if (onlyBangsAbove(lower, upper)) {
            ++exhausted;
            EXPECT_EQ(first, std::unexpected(kExhausted));
            EXPECT_EQ(second, std::unexpected(kExhausted));
            continue;
        }
        ASSERT_TRUE(first) << first.error().code;
        ASSERT_TRUE(second) << second.error().code;
        EXPECT_NE(*first, *second);
        for (const auto& made : {*first, *second}) {
            EXPECT_TRUE(!lower || utf16CodeUnitsPrecede(lower->value, made.value)) << made.value;
            EXPECT_TRUE(!upper || utf16CodeUnitsPrecede(made.value, upper->value)) << made.value;
        }
    }
    EXPECT_GT(exhausted, 0);
}

// The way callers use keys: each insertion between two neighbours of a sorted sequence keeps it
// sorted and never needs to renumber a neighbour.
TEST(ListLogicTest, RepeatedInsertionsKeepTheSequenceOrdered) {
    std::mt19937 random(7);
    std::vector<OrderKey> keys;

    for (int step = 0; step < 2000; ++step) {
        const std::size_t position = random() % (keys.size() + 1);
        const std::optional<OrderKey> lower =
            position == 0 ? std::nullopt : std::optional(keys[position - 1]);
        const std::optional<OrderKey> upper =
            position == keys.size() ? std::nullopt : std::optional(keys[position]);

        const auto made = createFractionalOrderKey(lower, upper, "op" + std::to_string(step));

        ASSERT_TRUE(made) << "step " << step << ": " << made.error().code;
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(position), *made);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return utf16CodeUnitsPrecede(a.value, b.value);
    }));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

CreateListInput listInput(std::string name) {
    return CreateListInput{ListId{"list-1"}, std::move(name), OrderKey{"O~a"},
                           WorkspaceId{"workspace-1"}};
}

std::string repeatedNameText(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST(ListLogicTest, CreateListCountsNameScalars) {
    struct NameCase {
        const char* name;
        std::string listName;
        std::optional<DomainError> error;
    };
    const NameCase cases[] = {
        {"200 two-byte scalars", repeatedNameText("\u00E9", 200), std::nullopt},
        {"201 scalars", repeatedNameText("a", 201), DomainError{"LIST_NAME_TOO_LONG"}},
        {"200 scalars above U+FFFF", repeatedNameText("\U0001F600", 200), std::nullopt},
        {"101 graphemes of 201 scalars", repeatedNameText("e\u0301", 100) + "e",
         DomainError{"LIST_NAME_TOO_LONG"}},
        {"empty", "", DomainError{"LIST_NAME_REQUIRED"}},
        {"one space", " ", std::nullopt},
        {"line breaks kept", "a\r\nb", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto list = ListLogic::createList(listInput(c.listName));

        if (c.error) {
            EXPECT_EQ(list, std::unexpected(*c.error));
        } else {
            EXPECT_EQ(list, (List{ListId{"list-1"}, ListName{c.listName}, OrderKey{"O~a"},
                                  WorkspaceId{"workspace-1"}}));
        }
    }
}

TEST(ListLogicTest, CreateListFromStoredSkipsTheNameChecks) {
    for (const std::string& name : {std::string(), repeatedNameText("a", 1000)}) {
        SCOPED_TRACE(name.size());

        const auto list = ListLogic::createListFromStored(listInput(name));

        ASSERT_TRUE(list);
        EXPECT_EQ(list->name.value, name);
    }
}

TEST(ListLogicTest, NormalizeListNameIsTheSingleLineNormaliser) {
    for (const char* text : {"a\r\nb", "\n\nx\u2028", " a\tb ", "", "\u0085"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ListLogic::normalizeListName(text), NameText::normalizeSingleLineName(text));
    }
    EXPECT_EQ(ListLogic::createList(listInput(ListLogic::normalizeListName("\n\r\n")))->name,
              ListName{" "});
}

}  // namespace
}  // namespace quorla::domain
