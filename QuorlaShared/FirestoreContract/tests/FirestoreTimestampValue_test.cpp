/*
 * Checks creation, parsing, instant conversion and JSON coding of a timestamp made of whole
 * seconds and nanoseconds. The first tests fix the accepted range, and the later ones show that
 * doubles, document values, instants and JSON are held to the same limits. Outcomes are mostly
 * compared as whole std::expected values, so a rejection has to match in its error and not just in
 * being empty. The JSON path has no expected to return, so there the same error arrives as an
 * exception.
 */
#include "FirestoreContract/FirestoreTimestampValue.h"

#include <gtest/gtest.h>

#include <limits>

#include "Domain/Core/Json.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {
namespace {

constexpr double kTimestampNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTimestampInfinity = std::numeric_limits<double>::infinity();

using Result = std::expected<FirestoreTimestampValue, FirestoreTimestampError>;

// Gives tests the raw create result, so one expression can serve both as a call under test and as
// the expected value in a table.
Result timestamp(std::int64_t seconds, std::int64_t nanoseconds) {
    return FirestoreTimestampValue::create(seconds, nanoseconds);
}

// Comparing with this checks the stored error as well as the absence of a value.
const Result kRejected = std::unexpected(FirestoreTimestampError{});

TEST(FirestoreTimestampValueTest, CreateKeepsYears0001To9999) {
    constexpr auto kMin = FirestoreTimestampValue::minimumSeconds;
    constexpr auto kMax = FirestoreTimestampValue::maximumSeconds;

    // Asserted first because the next check uses the arrow operator, which is undefined on an
    // expected that holds an error.
    ASSERT_TRUE(timestamp(kMin, 0).has_value());
    EXPECT_EQ(timestamp(kMin, 0)->seconds(), -62135596800);
    EXPECT_EQ(timestamp(kMax, 999999999)->nanoseconds(), 999999999);
    // One second outside either bound is refused. Both bounds lie far inside the 64-bit range, so
    // the minus and plus one cannot overflow.
    EXPECT_EQ(timestamp(kMin - 1, 0), kRejected);
    EXPECT_EQ(timestamp(kMax + 1, 0), kRejected);
    EXPECT_EQ(timestamp(std::numeric_limits<std::int64_t>::max(), 0), kRejected);
    // Nanoseconds run from 0 to 999999999, so a full second of them is refused and not carried
    // into the seconds.
    EXPECT_EQ(timestamp(0, 1000000000), kRejected);
    EXPECT_EQ(timestamp(0, -1), kRejected);
    EXPECT_EQ(kRejected.error().code, "INVALID_FIRESTORE_TIMESTAMP");
}

TEST(FirestoreTimestampValueTest, CreateFromDoublesNeedsWholeFiniteNumbersInBounds) {
    struct Case {
        const char* name;
        double seconds;
        double nanoseconds;
        Result expected;
    };
    // The second bounds are well below 2^53, so a double holds them and their neighbours exactly:
    // 253402300799.0 passes and 253402300800.0 is truly one second too many. NaN needs its own
    // rows because every ordered comparison with it is false, so a check that only looks for too
    // small or too large would let it through. Negative zero equals zero and gives plain 0.
    const Case cases[] = {
        {"smallest", -62135596800.0, 0, timestamp(-62135596800, 0)},
        {"largest", 253402300799.0, 999999999.0, timestamp(253402300799, 999999999)},
        {"second below", -62135596801.0, 0, kRejected},
        {"second above", 253402300800.0, 0, kRejected},
        {"nanoseconds 1e9", 0, 1e9, kRejected},
        {"nanoseconds -1", 0, -1, kRejected},
        {"fractional seconds", 1.5, 0, kRejected},
        {"fractional nanoseconds", 0, 0.5, kRejected},
        {"NaN seconds", kTimestampNaN, 0, kRejected},
        {"NaN nanoseconds", 0, kTimestampNaN, kRejected},
        {"infinite seconds", kTimestampInfinity, 0, kRejected},
        {"infinite nanoseconds", 0, kTimestampInfinity, kRejected},
        {"negative zero nanoseconds", 0, -0.0, timestamp(0, 0)},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createFirestoreTimestampValue(c.seconds, c.nanoseconds), c.expected);
    }
}

TEST(FirestoreTimestampValueTest, ParsesTimestampsAndMapsOfTwoNumbers) {
    const FirestoreValue ten{std::int64_t{10}};
    struct Case {
        const char* name;
        FirestoreValue value;
        Result expected;
    };
    // Each number may be an integer or a whole double, so integer 10 with 5.0 gives (10, 5), and
    // further keys such as "zone" are ignored. Text is not converted: "10" is rejected although it
    // spells a number.
    const Case cases[] = {
        {"timestamp", FirestoreValue{timestamp(3, 4).value()}, timestamp(3, 4)},
        {"map with extra key",
         FirestoreValue{FirestoreMap{{"seconds", ten},
                                     {"nanoseconds", FirestoreValue{5.0}},
                                     {"zone", FirestoreValue{"x"}}}},
         timestamp(10, 5)},
        {"string seconds",
         FirestoreValue{FirestoreMap{{"seconds", FirestoreValue{"10"}},
                                     {"nanoseconds", FirestoreValue{std::int64_t{0}}}}},
         kRejected},
        {"no nanoseconds", FirestoreValue{FirestoreMap{{"seconds", ten}}}, kRejected},
        {"fractional seconds",
         FirestoreValue{
             FirestoreMap{{"seconds", FirestoreValue{1.5}}, {"nanoseconds", FirestoreValue{0.0}}}},
         kRejected},
        {"integer", ten, kRejected},
        {"null", FirestoreValue{}, kRejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseFirestoreTimestampValue(c.value), c.expected);
    }
    EXPECT_TRUE(isFirestoreTimestampValue(FirestoreValue{timestamp(1, 0).value()}));
    // The predicate is narrower than the parser: it accepts the timestamp case alone, even where a
    // map of the same two numbers would parse.
    EXPECT_FALSE(isFirestoreTimestampValue(
        FirestoreValue{FirestoreMap{{"seconds", ten}, {"nanoseconds", ten}}}));
}

TEST(FirestoreTimestampValueTest, ConvertsToAndFromInstants) {
    EXPECT_EQ(instantFromFirestoreTimestamp(timestamp(-62135596800, 5).value()),
              (domain::Instant{-62135596800, 5}));
    // This direction can fail, because an Instant can hold seconds and nanoseconds that the
    // timestamp refuses. The opposite conversion returns a plain Instant.
    EXPECT_EQ(firestoreTimestampFromInstant({253402300799, 7}), timestamp(253402300799, 7));
    EXPECT_EQ(firestoreTimestampFromInstant({253402300800, 0}), kRejected);
    EXPECT_EQ(firestoreTimestampFromInstant({0, 1000000000}), kRejected);
}

TEST(FirestoreTimestampValueTest, StructuredFormChecksWhatItDecodes) {
    const nlohmann::json json = timestamp(100, 5).value();

    EXPECT_EQ(json, nlohmann::json::parse(R"({"seconds":100,"nanoseconds":5})"));
    // nlohmann::json sorts its keys, so the comparison above says nothing about order. The ordered
    // dump is what fixes "seconds" before "nanoseconds".
    EXPECT_EQ(nlohmann::ordered_json(timestamp(100, 5).value()).dump(),
              R"({"seconds":100,"nanoseconds":5})");
    EXPECT_EQ(json.get<FirestoreTimestampValue>(), timestamp(100, 5));
    EXPECT_EQ(nlohmann::json::parse(R"({"seconds":100.0,"nanoseconds":5})")
                  .get<FirestoreTimestampValue>(),
              timestamp(100, 5));
    // A number of the wrong value raises the timestamp's own error, while a missing or mistyped
    // member raises the library's exception, as checked further down.
    EXPECT_THROW(
        nlohmann::json::parse(R"({"seconds":1.5,"nanoseconds":0})").get<FirestoreTimestampValue>(),
        FirestoreTimestampError);
    // A caller that catches every decoding failure as a std::exception sees the rejection too.
    try {
        (void)nlohmann::json::parse(R"({"seconds":1e300,"nanoseconds":0})")
            .get<FirestoreTimestampValue>();
        // Reached only if decoding did not throw. 1e300 is whole and finite but far beyond 64
        // bits, so it has to be refused while still a double.
        ADD_FAILURE() << "decoded an out-of-range timestamp";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "INVALID_FIRESTORE_TIMESTAMP");
    }
    EXPECT_THROW(nlohmann::json::parse(R"({"seconds":1})").get<FirestoreTimestampValue>(),
                 nlohmann::json::exception);
    // "seconds" is read before "nanoseconds", so the missing member is what fails.
    EXPECT_THROW(nlohmann::json::parse(R"({"nanoseconds":"x"})").get<FirestoreTimestampValue>(),
                 nlohmann::json::out_of_range);
}

TEST(FirestoreTimestampValueTest, ErrorCodesOnlyItsOwnCode) {
    const nlohmann::json json = FirestoreTimestampError{};

    EXPECT_EQ(json, nlohmann::json::parse(R"({"code":"INVALID_FIRESTORE_TIMESTAMP"})"));
    EXPECT_EQ(json.get<FirestoreTimestampError>(), FirestoreTimestampError{});
    try {
        (void)nlohmann::json::parse(R"({"code":"OTHER"})").get<FirestoreTimestampError>();
        ADD_FAILURE() << "decoded a foreign code";
    } catch (const nlohmann::json::other_error& error) {
        // The library puts its own prefix before the message in what(), so the text is searched
        // for and not compared whole.
        EXPECT_NE(std::string(error.what()).find("Invalid Firestore timestamp error code."),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace quorla::firestore
