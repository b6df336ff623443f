/*
 * Pins the two directions between domain instants and protobuf timestamps, which treat odd input
 * differently. Going out, toTimestamp accepts each tested instant and normalizes its nanoseconds
 * into the seconds. Coming in, toInstant changes nothing and returns an error for values outside
 * the domain's range. For instants already in normal form and in range, the two undo each other.
 */
#include "RPCContract/TimestampConversion.h"

#include <gtest/gtest.h>

#include <google/protobuf/timestamp.pb.h>

#include <cstdint>
#include <limits>

namespace quorla::rpc_contract {
namespace {

google::protobuf::Timestamp timestamp(std::int64_t seconds, std::int32_t nanos) {
    google::protobuf::Timestamp result;
    result.set_seconds(seconds);
    result.set_nanos(nanos);
    return result;
}

TEST(TimestampConversionTest, InstantBecomesTheSamePointInTime) {
    // The result's nanoseconds lie between 0 and 999999999, with any excess moved into the
    // seconds. For example, 5 seconds and -2000000000 nanoseconds give 3 seconds and 0, while 0
    // and -1 give -1 and 999999999. When the carry would overflow the seconds, they stay at their
    // maximum and the nanoseconds become 0.
    const struct {
        const char* name;
        domain::Instant instant;
        std::int64_t seconds;
        std::int32_t nanos;
    } cases[] = {
        {"epoch", {0, 0}, 0, 0},
        {"after 1970", {1700000000, 123456789}, 1700000000, 123456789},
        {"half a second before 1970", {-1, 500000000}, -1, 500000000},
        {"largest instant", {9007199254740991, 999999999}, 9007199254740991, 999999999},
        {"nanoseconds below zero borrow a second", {0, -1}, -1, 999999999},
        {"whole negative seconds of nanoseconds", {5, -2000000000}, 3, 0},
        {"nanoseconds of a second and more carry", {-2, 1500000000}, -1, 500000000},
        {"carry past the range saturates",
         {std::numeric_limits<std::int64_t>::max(), 1000000000},
         std::numeric_limits<std::int64_t>::max(),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = toTimestamp(c.instant);

        EXPECT_EQ(result.seconds(), c.seconds);
        EXPECT_EQ(result.nanos(), c.nanos);
    }
}

TEST(TimestampConversionTest, AcceptsOnlyInstantsOfTheDomain) {
    const domain::DomainError badSeconds{"INVALID_INSTANT_SECONDS"};
    const domain::DomainError badNanoseconds{"INVALID_INSTANT_NANOSECONDS"};
    // Seconds must lie within plus or minus 2^53 - 1, which is 9007199254740991, and nanoseconds
    // between 0 and 999999999. A timestamp that breaks both rules reports the seconds, so the
    // order of the checks is part of the contract.
    const struct {
        const char* name;
        google::protobuf::Timestamp timestamp;
        std::expected<domain::Instant, domain::DomainError> expected;
    } cases[] = {
        {"zero", timestamp(0, 0), domain::Instant{0, 0}},
        {"before 1970", timestamp(-1, 500000000), domain::Instant{-1, 500000000}},
        {"largest seconds", timestamp(9007199254740991, 999999999),
         domain::Instant{9007199254740991, 999999999}},
        {"smallest seconds", timestamp(-9007199254740991, 0),
         domain::Instant{-9007199254740991, 0}},
        {"2^53 seconds", timestamp(9007199254740992, 0), std::unexpected(badSeconds)},
        {"-2^53 seconds", timestamp(-9007199254740992, 0), std::unexpected(badSeconds)},
        {"negative nanos", timestamp(0, -1), std::unexpected(badNanoseconds)},
        {"a whole second of nanos", timestamp(0, 1000000000), std::unexpected(badNanoseconds)},
        {"seconds are checked first", timestamp(9007199254740992, -1), std::unexpected(badSeconds)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toInstant(c.timestamp), c.expected);
    }
}

TEST(TimestampConversionTest, ValidInstantsSurviveTheRoundTrip) {
    // These instants have normalized nanoseconds. One such as {0, -1} would not come back as
    // written but as {-1, 999999999}.
    for (const domain::Instant instant :
         {domain::Instant{-62135596800, 0}, domain::Instant{-1, 999999999},
          domain::Instant{253402300799, 999999999}}) {
        EXPECT_EQ(toInstant(toTimestamp(instant)), instant);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
