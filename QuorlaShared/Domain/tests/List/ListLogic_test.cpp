#include "Domain/List/ListLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DomainTestSupport.h"

namespace quorla::domain {
namespace {

using testing::repeated;

using ListLogic::createFractionalOrderKey;

const DomainError kBoundaries{"INVALID_ORDER_KEY_BOUNDARIES"};
const DomainError kCharacter{"INVALID_ORDER_KEY_CHARACTER"};
const DomainError kSuffix{"INVALID_ORDER_KEY_SUFFIX"};
const DomainError kExhausted{"ORDER_KEY_SPACE_EXHAUSTED"};

std::optional<OrderKey> key(const char* value) {
    return OrderKey{value};
}

// A bound left out is none.
struct OrderKeyCase {
    const char* name;
    std::optional<OrderKey> lower{};
    std::optional<OrderKey> upper{};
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
        {.name = "no bounds", .suffix = "x", .expected = OrderKey{"O~x"}},
        {.name = "after a key", .lower = key("O~s"), .suffix = "x", .expected = OrderKey{"O~sO~x"}},
        {.name = "before a key", .upper = key("O~s"), .suffix = "x", .expected = OrderKey{"7~x"}},
        {.name = "wide gap",
         .lower = key("A"),
         .upper = key("C"),
         .suffix = "x",
         .expected = OrderKey{"B~x"}},
        {.name = "adjacent characters",
         .lower = key("A"),
         .upper = key("B"),
         .suffix = "x",
         .expected = OrderKey{"AO~x"}},
        {.name = "lower is a prefix",
         .lower = key("a"),
         .upper = key("aO"),
         .suffix = "x",
         .expected = OrderKey{"a7~x"}},
        {.name = "lower is a prefix before a bang",
         .lower = key("a"),
         .upper = key("a!O"),
         .suffix = "x",
         .expected = OrderKey{"a!7~x"}},
        {.name = "keys sharing a prefix",
         .lower = key("A~q"),
         .upper = key("A~r"),
         .suffix = "x",
         .expected = OrderKey{"A~qO~x"}},
        {.name = "longer lower, adjacent first character",
         .lower = key("AZ~q"),
         .upper = key("B"),
         .suffix = "x",
         .expected = OrderKey{"AZ~qO~x"}},
        {.name = "upper starting with bangs",
         .upper = key("!#"),
         .suffix = "x",
         .expected = OrderKey{"!!~x"}},
        {.name = "nothing between a and a!",
         .lower = key("a"),
         .upper = key("a!"),
         .suffix = "x",
         .expected = std::unexpected(kExhausted)},
        {.name = "nothing below a bang",
         .upper = key("!"),
         .suffix = "x",
         .expected = std::unexpected(kExhausted)},
        {.name = "reversed bounds",
         .lower = key("b"),
         .upper = key("a"),
         .suffix = "x",
         .expected = std::unexpected(kBoundaries)},
        {.name = "non-ASCII bound",
         .lower = key("\u00E9"),
         .suffix = "x",
         .expected = std::unexpected(kCharacter)},
        {.name = "underscore in suffix", .suffix = "a_b", .expected = std::unexpected(kSuffix)},
    });
}

TEST(ListLogicTest, FractionalOrderKeyChecksInOrderAndRejectsBadInput) {
    expectCases({
        {.name = "equal bounds",
         .lower = key("A"),
         .upper = key("A"),
         .suffix = "x",
         .expected = std::unexpected(kBoundaries)},
        {.name = "bounds before suffix",
         .lower = key("b"),
         .upper = key("a"),
         .suffix = "",
         .expected = std::unexpected(kBoundaries)},
        {.name = "bounds before characters",
         .lower = key("b "),
         .upper = key("a "),
         .suffix = "x",
         .expected = std::unexpected(kBoundaries)},
        // U+FF61 is below U+10000 in UTF-8 bytes but above its lead surrogate in UTF-16.
        {.name = "bounds compare by UTF-16 units",
         .lower = key("\uFF61"),
         .upper = key("\U00010000"),
         .suffix = "x",
         .expected = std::unexpected(kBoundaries)},
        {.name = "space in lower",
         .lower = key("a b"),
         .suffix = "x",
         .expected = std::unexpected(kCharacter)},
        {.name = "space in upper",
         .upper = key("a b"),
         .suffix = "x",
         .expected = std::unexpected(kCharacter)},
        {.name = "characters before suffix",
         .lower = key(" "),
         .suffix = "",
         .expected = std::unexpected(kCharacter)},
        {.name = "empty suffix", .suffix = "", .expected = std::unexpected(kSuffix)},
        {.name = "space in suffix", .suffix = "a b", .expected = std::unexpected(kSuffix)},
        {.name = "dot in suffix", .suffix = "a.b", .expected = std::unexpected(kSuffix)},
        {.name = "non-ASCII letter in suffix",
         .suffix = "\u00E9",
         .expected = std::unexpected(kSuffix)},
        {.name = "UUID suffix",
         .suffix = "3f2b8c1e-9d4a-4b7e-8f00-1a2b3c4d5e6f",
         .expected = OrderKey{"O~3f2b8c1e-9d4a-4b7e-8f00-1a2b3c4d5e6f"}},
        {.name = "empty lower is no lower",
         .lower = key(""),
         .suffix = "x",
         .expected = OrderKey{"O~x"}},
        {.name = "empty lower below a key",
         .lower = key(""),
         .upper = key("O~s"),
         .suffix = "x",
         .expected = OrderKey{"7~x"}},
        {.name = "empty upper without lower",
         .upper = key(""),
         .suffix = "x",
         .expected = std::unexpected(kExhausted)},
        {.name = "empty upper and empty lower",
         .lower = key(""),
         .upper = key(""),
         .suffix = "x",
         .expected = std::unexpected(kBoundaries)},
        {.name = "upper of only bangs",
         .upper = key("!!!!"),
         .suffix = "x",
         .expected = std::unexpected(kExhausted)},
        {.name = "lower then bangs",
         .lower = key("a"),
         .upper = key("a!!!"),
         .suffix = "x",
         .expected = std::unexpected(kExhausted)},
        {.name = "just above a bang",
         .upper = key("\""),
         .suffix = "x",
         .expected = OrderKey{"!~x"}},
        {.name = "tilde bounds",
         .lower = key("}"),
         .upper = key("~"),
         .suffix = "x",
         .expected = OrderKey{"}O~x"}},
        {.name = "midpoint drops the rest of lower",
         .lower = key("A~zzz"),
         .upper = key("z"),
         .suffix = "x",
         .expected = OrderKey{"]~x"}},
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
    return CreateListInput{.id = ListId{"list-1"},
                           .name = std::move(name),
                           .orderKey = OrderKey{"O~a"},
                           .workspaceId = WorkspaceId{"workspace-1"}};
}

TEST(ListLogicTest, CreateListCountsNameScalars) {
    struct NameCase {
        const char* name;
        std::string listName;
        std::optional<DomainError> error;
    };
    const NameCase cases[] = {
        {"200 two-byte scalars", repeated("\u00E9", 200), std::nullopt},
        {"201 scalars", repeated("a", 201), DomainError{"LIST_NAME_TOO_LONG"}},
        {"200 scalars above U+FFFF", repeated("\U0001F600", 200), std::nullopt},
        {"101 graphemes of 201 scalars", repeated("e\u0301", 100) + "e",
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
            EXPECT_EQ(list, (List{.id = ListId{"list-1"},
                                  .name = ListName{c.listName},
                                  .orderKey = OrderKey{"O~a"},
                                  .workspaceId = WorkspaceId{"workspace-1"}}));
        }
    }
}

TEST(ListLogicTest, CreateListFromStoredSkipsTheNameChecks) {
    for (const std::string& name : {std::string(), repeated("a", 1000)}) {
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

namespace quorla::domain {
namespace {

List lockedListsCaseList(const char* id, const char* orderKey) {
    return List{.id = ListId{id},
                .name = ListName{"L"},
                .orderKey = OrderKey{orderKey},
                .workspaceId = WorkspaceId{"w"}};
}

TEST(ListLogicTest, LockedListsAreThoseInSiblingOrderPastTheListCountLimit) {
    // Given out of order, with two equal keys that their ids order.
    const std::vector<List> lists{lockedListsCaseList("c", "m"), lockedListsCaseList("a", "b"),
                                  lockedListsCaseList("z", "d"), lockedListsCaseList("y", "d")};
    const auto limitOf = [](std::optional<WorkspaceLimitValue> value) {
        WorkspaceLimits limits;
        limits.values.emplace("workspaceAttachmentStorageLimitBytes",
                              WorkspaceLimitValue::finite(1));
        if (value) {
            limits.values.emplace(WorkspaceLimitKey::workspaceListCountLimit, *value);
        }
        return limits;
    };
    struct Case {
        const char* name;
        std::optional<WorkspaceLimitValue> limit;
        std::set<std::string> locked;
    };
    const Case cases[] = {
        {"no key", std::nullopt, {}},
        {"unlimited", WorkspaceLimitValue::unlimited(), {}},
        {"room for all", WorkspaceLimitValue::finite(4), {}},
        {"two kept", WorkspaceLimitValue::finite(2), {"z", "c"}},
        {"equal keys by id", WorkspaceLimitValue::finite(1), {"y", "z", "c"}},
        {"none kept", WorkspaceLimitValue::finite(0), {"a", "y", "z", "c"}},
        {"negative", WorkspaceLimitValue::finite(-3), {"a", "y", "z", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListLogic::resolveLockedListIds(lists, limitOf(c.limit)), c.locked);
    }
    EXPECT_TRUE(
        ListLogic::resolveLockedListIds({}, limitOf(WorkspaceLimitValue::finite(0))).empty());
}

}  // namespace
}  // namespace quorla::domain
