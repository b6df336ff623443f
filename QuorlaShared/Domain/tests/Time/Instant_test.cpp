/*
 * Covers a point in time held as whole seconds plus nanoseconds: creation from checked numbers,
 * conversion from a clock reading in milliseconds, equality, hashing and JSON. InstantInput
 * carries unchecked doubles, while Instant holds 64-bit integers. The range rules are applied by
 * InstantLogic; JSON decoding asks for integers that fit but does not apply those rules.
 */
#include "Domain/Time/Instant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::kInfinity;
using testing::kNaN;

// Both inputs are doubles so that a row can hold fractions, NaN and infinities, which an Instant
// cannot.
struct InstantCase {
    const char* name;
    double seconds;
    double nanoseconds;
    std::expected<Instant, DomainError> expected;
};

// Separate codes tell which number was refused. If both are bad, the seconds are reported.
const DomainError kBadSeconds{"INVALID_INSTANT_SECONDS"};
const DomainError kBadNanoseconds{"INVALID_INSTANT_NANOSECONDS"};

TEST(InstantLogicTest, ChecksSecondsThenNanoseconds) {
    // Seconds must be whole and lie within 2^53 - 1 on either side of zero. Beyond that a double
    // no longer tells neighbouring integers apart: 2^53 + 1 is stored as 2^53. Nanoseconds run
    // from 0 to 999999999, also for negative seconds. Negative zero is accepted and becomes a
    // plain 0.
    const InstantCase cases[] = {
        {.name = "largest safe seconds",
         .seconds = 9007199254740991.0,
         .nanoseconds = 0,
         .expected = Instant{9007199254740991, 0}},
        {.name = "smallest safe seconds",
         .seconds = -9007199254740991.0,
         .nanoseconds = 0,
         .expected = Instant{-9007199254740991, 0}},
        {.name = "2^53",
         .seconds = 9007199254740992.0,
         .nanoseconds = 0,
         .expected = std::unexpected(kBadSeconds)},
        {.name = "fraction",
         .seconds = 1.5,
         .nanoseconds = 0,
         .expected = std::unexpected(kBadSeconds)},
        {.name = "NaN",
         .seconds = kNaN,
         .nanoseconds = 0,
         .expected = std::unexpected(kBadSeconds)},
        {.name = "infinity",
         .seconds = kInfinity,
         .nanoseconds = 0,
         .expected = std::unexpected(kBadSeconds)},
        {.name = "minus infinity",
         .seconds = -kInfinity,
         .nanoseconds = 0,
         .expected = std::unexpected(kBadSeconds)},
        {.name = "negative zero", .seconds = -0.0, .nanoseconds = 0, .expected = Instant{0, 0}},
        {.name = "largest nanoseconds",
         .seconds = 1,
         .nanoseconds = 999999999,
         .expected = Instant{1, 999999999}},
        {.name = "nanoseconds 1e9",
         .seconds = 1,
         .nanoseconds = 1e9,
         .expected = std::unexpected(kBadNanoseconds)},
        {.name = "nanoseconds -1",
         .seconds = 1,
         .nanoseconds = -1,
         .expected = std::unexpected(kBadNanoseconds)},
        {.name = "nanoseconds 0.5",
         .seconds = 1,
         .nanoseconds = 0.5,
         .expected = std::unexpected(kBadNanoseconds)},
        {.name = "nanoseconds NaN",
         .seconds = 1,
         .nanoseconds = kNaN,
         .expected = std::unexpected(kBadNanoseconds)},
        {.name = "nanoseconds infinity",
         .seconds = 1,
         .nanoseconds = kInfinity,
         .expected = std::unexpected(kBadNanoseconds)},
        {.name = "negative zero nanoseconds",
         .seconds = 1,
         .nanoseconds = -0.0,
         .expected = Instant{1, 0}},
        {.name = "seconds decide first",
         .seconds = kNaN,
         .nanoseconds = -1,
         .expected = std::unexpected(kBadSeconds)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstantLogic::createInstant(c.seconds, c.nanoseconds), c.expected);
        // The overload taking an InstantInput must agree with the one taking two numbers.
        EXPECT_EQ(InstantLogic::createInstant(InstantInput{c.seconds, c.nanoseconds}), c.expected);
    }
}

TEST(InstantLogicTest, AClockReadingRoundsToTheNearestNanosecondWithinRange) {
    struct Case {
        const char* name;
        double milliseconds;
        std::expected<Instant, DomainError> expected;
    };
    // Seconds round down, so the nanoseconds stay positive before 1970: -1500 ms is -2 s plus
    // 500000000 ns. The rest is rounded to the nearest nanosecond, and if that makes a full second
    // it has to carry over, or the nanoseconds would reach 1000000000. A result outside the safe
    // range of seconds is an error, as are NaN and the infinities.
    const Case cases[] = {
        {"the epoch", 0, Instant{0, 0}},
        {"negative zero", -0.0, Instant{0, 0}},
        {"a fraction of a millisecond", 2500.5, Instant{2, 500500000}},
        // 2500.1 is stored as 2500.0999999999999; cutting off would give 500099999 ns.
        {"a tenth stored just below itself", 2500.1, Instant{2, 500100000}},
        {"a reading of today", 1700000000123, Instant{1700000000, 123000000}},
        {"half a millisecond before 1970", -0.5, Instant{-1, 999500000}},
        {"a second and a half before 1970", -1500, Instant{-2, 500000000}},
        // 1000 - 1e-14 is 1000 as a double: the rest is a whole second.
        {"a rest that rounds to a whole second", -1e-14, Instant{0, 0}},
        {"two and a half nanoseconds round away from zero", 0.0000025, Instant{0, 3}},
        {"2^52 seconds", 4503599627370496000.0, Instant{4503599627370496, 0}},
        {"-2^52 seconds", -4503599627370496000.0, Instant{-4503599627370496, 0}},
        // The nearest double is 9007199254740990976: the division rounds up a whole second.
        {"the last second within range", 9007199254740991000.0,
         Instant{9007199254740990, 976000000}},
        {"2^53 seconds", 9007199254740992000.0, std::unexpected(kBadSeconds)},
        {"-2^53 seconds", -9007199254740992000.0, std::unexpected(kBadSeconds)},
        {"the largest double", std::numeric_limits<double>::max(), std::unexpected(kBadSeconds)},
        {"not a number", kNaN, std::unexpected(kBadSeconds)},
        {"infinite", kInfinity, std::unexpected(kBadSeconds)},
        {"minus infinite", -kInfinity, std::unexpected(kBadSeconds)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(InstantLogic::instantFromMilliseconds(row.milliseconds), row.expected);
    }
}

TEST(InstantTest, EqualityAndHashCoverBothFields) {
    EXPECT_NE((Instant{12, 5}), (Instant{12, 6}));
    EXPECT_NE(std::hash<Instant>{}({12, 5}), std::hash<Instant>{}({12, 6}));
    // The same two numbers in swapped fields must hash differently here, which a plain sum or
    // exclusive or of the fields would not achieve.
    EXPECT_NE(std::hash<Instant>{}({12, 5}), std::hash<Instant>{}({5, 12}));
    EXPECT_EQ((InstantInput{-0.0, 0}), (InstantInput{0.0, 0}));
    // Negative zero equals zero, so the hashes have to match too, though the bit patterns of the
    // doubles differ.
    EXPECT_EQ(std::hash<InstantInput>{}({-0.0, -0.0}), std::hash<InstantInput>{}({0.0, 0.0}));
}

TEST(InstantTest, CodesIntegerMembersAndRefusesNonIntegers) {
    const nlohmann::json json = Instant{12, 5};

    EXPECT_EQ(json, nlohmann::json::parse(R"({"seconds":12,"nanoseconds":5})"));
    EXPECT_EQ(json.get<Instant>(), (Instant{12, 5}));
    // 5000000000 is above the nanosecond limit and does not fit in 32 bits. It decodes all the
    // same, which shows that the field is 64 bits wide and the limit is not checked here.
    EXPECT_EQ(nlohmann::json::parse(R"({"seconds":1,"nanoseconds":5000000000})").get<Instant>(),
              (Instant{1, 5000000000}));
    // A number written with a decimal point is accepted as long as its value is whole.
    EXPECT_EQ(nlohmann::json::parse(R"({"seconds":12.0,"nanoseconds":-0.0})").get<Instant>(),
              (Instant{12, 0}));
    // The refused texts are a missing member, a fraction, 2^63 as a double (one past the largest
    // signed 64-bit value), a string, and 2^64 - 1, which fits only an unsigned integer.
    for (const char* text : {R"({"seconds":12})", R"({"seconds":12.5,"nanoseconds":0})",
                             R"({"seconds":9223372036854775808.0,"nanoseconds":0})",
                             R"({"seconds":"12","nanoseconds":0})",
                             R"({"seconds":18446744073709551615,"nanoseconds":0})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<Instant>(), nlohmann::json::exception);
    }
}

// The input type keeps a fraction such as 1.5, so refusing it is left to createInstant.
TEST(InstantTest, InputCodesNumbers) {
    const auto input =
        nlohmann::json::parse(R"({"seconds":1.5,"nanoseconds":2})").get<InstantInput>();

    EXPECT_EQ(input, (InstantInput{1.5, 2}));
    EXPECT_EQ(nlohmann::json(input).get<InstantInput>(), input);
}

TEST(InstantTest, OrderedJsonWritesSecondsFirst) {
    EXPECT_EQ(nlohmann::ordered_json(Instant{12, 5}).dump(), R"({"seconds":12,"nanoseconds":5})");
    // The members are doubles, so a whole 2 is written as 2.0, unlike the integers of an Instant.
    EXPECT_EQ(nlohmann::ordered_json(InstantInput{1.5, 2}).dump(),
              R"({"seconds":1.5,"nanoseconds":2.0})");
}

TEST(InstantTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;

    // Each variation changes one field from the base value. The explicit std::int64_t matches the
    // type of the member, as a bare 13 would be an int.
    testing::expectEveryFieldCounts(Instant{12, 5},
                                    {vary("seconds", &Instant::seconds, std::int64_t{13}),
                                     vary("nanoseconds", &Instant::nanoseconds, std::int64_t{6})});
    testing::expectEveryFieldCounts(InstantInput{1.5, 2},
                                    {vary("seconds", &InstantInput::seconds, 2.5),
                                     vary("nanoseconds", &InstantInput::nanoseconds, 3.0)});
}

}  // namespace
}  // namespace quorla::domain
