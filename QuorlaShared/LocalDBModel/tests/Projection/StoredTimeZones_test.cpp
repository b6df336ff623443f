/*
 * Compares systemIanaTimeZone with the domain's createIanaTimeZone, for accepted and refused names
 * alike. Names are read in several passes, because a later read of a name must give the same
 * answer as the first. One test repeats a short mixed list, the other reads more names than
 * kMostRememberedZoneNames.
 */
#include "LocalDBModel/Projection/StoredTimeZones.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Time/DueLogic.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"

namespace quorla::local_db::stored_time_zones {
namespace {

// The answer for the name must be the zone rules' own, byte for byte: IanaTimeZone compares under
// canonical equivalence, which would hide a respelled name.
void expectAsTheZoneRulesGive(const std::string& name) {
    SCOPED_TRACE(name);
    const auto read = systemIanaTimeZone(name);
    const auto expected = domain::DueLogic::createIanaTimeZone(name);
    // A mismatch ends the helper here, so the branch below reads a value or an error from both
    // results only when both hold one.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (expected) {
        EXPECT_EQ(read->value, expected->value);
    } else {
        EXPECT_EQ(read.error(), expected.error());
    }
}

TEST(StoredTimeZones, GivesWhatTheZoneRulesGiveEveryTimeANameIsRead) {
    const std::vector<std::string> names{"Asia/Tokyo", "asia/tokyo",  "UTC",    "gmt",
                                         "+09:00",     "\u221205:30", "+9:00",  "Mars/Olympus",
                                         "",           "Factory",     "UTC+01", "Asia/Tokyo "};
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        for (const std::string& name : names) {
            expectAsTheZoneRulesGive(name);
        }
    }
}

TEST(StoredTimeZones, ReadsMoreNamesThanItKeeps) {
    const auto known = domain::systemTimeZoneDatabase().knownIdentifiers();
    const std::size_t count = kMostRememberedZoneNames + 8;
    // The loop below indexes known up to count - 1, so a shorter list has to stop the test here.
    ASSERT_GE(known.size(), count) << "the system's zone files are missing";

    // The second pass returns to the first names after more than the limit have been read.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        for (std::size_t index = 0; index < count; ++index) {
            expectAsTheZoneRulesGive(known[index]);
        }
        expectAsTheZoneRulesGive("Mars/Olympus");
    }
}

}  // namespace
}  // namespace quorla::local_db::stored_time_zones
