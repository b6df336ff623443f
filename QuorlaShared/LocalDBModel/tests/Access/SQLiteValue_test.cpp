/*
 * Pins down how SQLiteValue compares, gives up its payload and travels through JSON. The first
 * tests build values with the factory functions and check equality and the text() and number()
 * accessors. The others go through nlohmann's get and its conversion from a value, so they
 * exercise the type's own JSON hooks. Reading accepts spellings that the writing test doesn't
 * expect back, so each direction has its own table.
 */
#include "LocalDBModel/Access/SQLiteValue.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorla::local_db {
namespace {

using nlohmann::ordered_json;

TEST(SQLiteValueTest, EqualOnlyInTheSameStorageClassWithEqualPayloads) {
    const double nan = std::numeric_limits<double>::quiet_NaN();

    EXPECT_NE(SQLiteValue::integer(1), SQLiteValue::real(1.0));
    // Reals follow the IEEE rule that NaN equals nothing, itself included.
    EXPECT_NE(SQLiteValue::real(nan), SQLiteValue::real(nan));
    EXPECT_EQ(SQLiteValue::blob({1, 2}), SQLiteValue::blob({1, 2}));
    EXPECT_NE(SQLiteValue::blob({1, 2}), SQLiteValue::blob({2, 1}));
    // AQI= is the Base64 form of the bytes 1 and 2. A blob must still differ from the text that
    // spells its encoding.
    EXPECT_NE(SQLiteValue::text("AQI="), SQLiteValue::blob({1, 2}));
    EXPECT_EQ(SQLiteValue::null(), SQLiteValue::null());
    EXPECT_NE(SQLiteValue::null(), SQLiteValue::text(""));
}

TEST(SQLiteValueTest, GivesTextOnlyForTextAndANumberOnlyForNumbers) {
    EXPECT_EQ(SQLiteValue::integer(42).number(), 42.0);
    EXPECT_EQ(SQLiteValue::real(2.5).number(), 2.5);
    EXPECT_EQ(SQLiteValue::text("5").number(), std::nullopt);
    EXPECT_EQ(SQLiteValue::blob({5}).number(), std::nullopt);
    EXPECT_EQ(SQLiteValue::null().number(), std::nullopt);
    EXPECT_EQ(SQLiteValue::text("5").text(), "5");
    EXPECT_EQ(SQLiteValue::integer(5).text(), std::nullopt);
}

TEST(SQLiteValueTest, ReadsEachJsonValueAsItsStorageClass) {
    struct Case {
        const char* json;
        SQLiteValue expected;
    };
    // A number without a fraction becomes an integer if it fits in 64 signed bits, so 7.0 gives
    // integer 7. 9223372036854775808 is one above INT64_MAX and falls back to real, as does 1e300.
    const std::vector<Case> cases = {
        {"null", SQLiteValue::null()},
        {"7", SQLiteValue::integer(7)},
        {"7.0", SQLiteValue::integer(7)},
        {"-9223372036854775808", SQLiteValue::integer(INT64_MIN)},
        {"9223372036854775808", SQLiteValue::real(9223372036854775808.0)},
        {"7.5", SQLiteValue::real(7.5)},
        {"1e300", SQLiteValue::real(1e300)},
        {R"("7")", SQLiteValue::text("7")},
        {R"({"blob":"AQI="})", SQLiteValue::blob({1, 2})},
        {R"({"blob":""})", SQLiteValue::blob({})},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json);
        EXPECT_EQ(ordered_json::parse(each.json).get<SQLiteValue>(), each.expected);
    }
}

TEST(SQLiteValueTest, RefusesJsonThatIsNoColumnValue) {
    // Booleans don't pass as 0 or 1, and the Base64 must carry its padding: AQI without the final
    // = is refused.
    for (const char* text : {"true", "[]", "{}", R"({"blob":1})", R"({"blob":"AQI"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<SQLiteValue>(), nlohmann::json::exception);
    }
}

TEST(SQLiteValueTest, WritesEachStorageClassAsOneJsonValueThatReadsBack) {
    struct Case {
        SQLiteValue value;
        const char* json;
    };
    // The bytes FF 00 10 split into the six-bit groups 63, 48, 0 and 16, which give /wAQ. The real
    // has a fraction because a whole one such as 7.0 reads back as an integer.
    const std::vector<Case> cases = {
        {SQLiteValue::integer(-3), "-3"},
        {SQLiteValue::real(7.5), "7.5"},
        {SQLiteValue::text("a\"b"), R"("a\"b")"},
        {SQLiteValue::blob({0xFF, 0x00, 0x10}), R"({"blob":"/wAQ"})"},
        {SQLiteValue::null(), "null"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json);
        const ordered_json written = each.value;

        EXPECT_EQ(written.dump(), each.json);
        EXPECT_EQ(ordered_json::parse(written.dump()).get<SQLiteValue>(), each.value);
    }
}

}  // namespace
}  // namespace quorla::local_db
