/*
 * Exercises the table-driven mapping between enum cases and their texts, at compile time through
 * concepts and at run time through lookups and JSON. Two local enums supply the tables: one opts
 * into JSON coding and one does not. The JSON tests run once per nlohmann object type, so
 * key-sorted and insertion-ordered JSON must behave alike.
 */
#include "Domain/Core/RawValue.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

enum class Shade { light, dark, darkest };
enum class Tone { warm, cold };

}  // namespace

// The unnamed namespace is closed around these specializations because a template may be
// specialized only in a namespace that encloses it.
template <>
struct RawValues<Shade> {
    using enum Shade;
    static constexpr auto cases = std::to_array<RawValueCase<Shade>>({
        {light, "LIGHT"},
        {dark, "DARK"},
        {darkest, "dark est"},
    });
    static constexpr bool codedInJson = true;
};

template <>
struct RawValues<Tone> {
    using enum Tone;
    static constexpr auto cases = std::to_array<RawValueCase<Tone>>({
        {warm, "WARM"},
        {cold, "COLD"},
    });
};

namespace {

static_assert(JsonCodedRawValueEnum<Shade>);
// Tone has a table but no codedInJson, so it must count as a raw-value enum without gaining JSON
// coding.
static_assert(RawValueEnum<Tone> && !JsonCodedRawValueEnum<Tone>);

TEST(RawValueTest, ListsCasesAndRawTextsInTableOrder) {
    EXPECT_EQ(allCases<Shade>(), (std::array{Shade::light, Shade::dark, Shade::darkest}));
    EXPECT_EQ(allRawValues<Shade>(),
              (std::array<std::string_view, 3>{"LIGHT", "DARK", "dark est"}));
}

TEST(RawValueTest, ConvertsExactlyBothWays) {
    for (const Shade shade : allCases<Shade>()) {
        SCOPED_TRACE(toRawValue(shade));
        EXPECT_EQ(fromRawValue<Shade>(toRawValue(shade)), shade);
    }
    // Near misses in letter case, a trailing space and the empty text must all be refused.
    for (const std::string_view text : {"light", "DARK ", "", "dark"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromRawValue<Shade>(text), std::nullopt);
    }
    // Shade's underlying type is int, so 3 and -1 are legal values that match no case.
    EXPECT_EQ(toRawValue(static_cast<Shade>(3)), "");
    EXPECT_EQ(toRawValue(static_cast<Shade>(-1)), "");
}

template <class Json>
class RawValueJsonTest : public ::testing::Test {};

using JsonTypes = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(RawValueJsonTest, JsonTypes);

TYPED_TEST(RawValueJsonTest, CodesTheRawTextAndRefusesAnyOther) {
    const TypeParam json{{"shade", Shade::darkest}};

    EXPECT_EQ(json.dump(), R"({"shade":"dark est"})");
    EXPECT_EQ(json.at("shade").template get<Shade>(), Shade::darkest);
    // Caught by hand, since EXPECT_THROW alone would not check the error's id and message.
    try {
        (void)TypeParam("Dark").template get<Shade>();
        FAIL() << "an unknown raw value decoded";
    } catch (const nlohmann::json::type_error& error) {
        EXPECT_EQ(error.id, 302);
        EXPECT_NE(std::string(error.what()).find("unknown raw value \"Dark\""), std::string::npos);
    }
    EXPECT_THROW((void)TypeParam(1).template get<Shade>(), nlohmann::json::type_error);
}

}  // namespace
}  // namespace quorla::domain
