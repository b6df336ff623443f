/*
 * Checks the system's time zone database against known offsets, so the results rest on the zone
 * data installed on the machine. Tests look a name up first and pass the zone it yields to the
 * offset query, both on one shared database object. Zones built by hand also go straight to the
 * offset query, to show that it checks names and ranges itself. Instants are seconds since 1970,
 * as doubles.
 */
#include "Domain/Time/SystemTimeZoneDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorla::domain {
namespace {

// 2024-07-01T12:00:00Z and 2024-01-15T12:00:00Z.
constexpr double kJuly2024 = 1719835200;
constexpr double kJanuary2024 = 1705320000;

TEST(SystemTimeZoneDatabaseTest, GivesCurrentOffsetsForChangedZones) {
    const TimeZoneDatabase& database = systemTimeZoneDatabase();
    struct Case {
        const char* zone;
        double instant;
        std::int32_t offset;
    };
    // Mexico City no longer moves its clocks in summer, so outdated zone data would give -5 hours
    // in July. Names under Etc carry the POSIX sign: Etc/GMT+9 lies nine hours behind UTC.
    const Case cases[] = {
        {"America/Mexico_City", kJuly2024, -6 * 3600},
        {"Europe/Berlin", kJuly2024, 2 * 3600},
        {"Europe/Berlin", kJanuary2024, 3600},
        {"US/Pacific", kJuly2024, -7 * 3600},
        {"Asia/Kolkata", kJuly2024, 19800},
        {"Etc/GMT+9", kJuly2024, -9 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto zone = database.zoneWithIdentifier(c.zone);
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(database.offsetSeconds(*zone, c.instant), c.offset);
    }
}

TEST(SystemTimeZoneDatabaseTest, ReadsATransitionAtItsSecond) {
    const TimeZoneDatabase& database = systemTimeZoneDatabase();
    const auto berlin = *database.zoneWithIdentifier("Europe/Berlin");
    // Summer time began at 2024-03-31T01:00:00Z.
    constexpr double kTransition = 1711846800;

    // Half a second before the change still has the old offset, so a fractional instant may not be
    // rounded up to the next second.
    EXPECT_EQ(database.offsetSeconds(berlin, kTransition - 0.5), 3600);
    EXPECT_EQ(database.offsetSeconds(berlin, kTransition), 7200);
}

TEST(SystemTimeZoneDatabaseTest, KeepsDaylightSavingTimeAfterTheListedTransitions) {
    const TimeZoneDatabase& database = systemTimeZoneDatabase();
    // 2050-07-01T12:00:00Z and 2050-01-15T12:00:00Z.
    constexpr double kJuly2050 = 2539080000;
    constexpr double kJanuary2050 = 2525860800;
    struct Case {
        const char* zone;
        double instant;
        std::int32_t offset;
    };
    // Instants in 2050 need the zone's repeating rule instead of a stored transition. Sydney has
    // its daylight time in January, Tokyo has none, and so a rule applied with the wrong season or
    // to the wrong zone shows up.
    const Case cases[] = {
        {"Europe/Berlin", kJuly2050, 7200},         {"Europe/Berlin", kJanuary2050, 3600},
        {"America/New_York", kJuly2050, -4 * 3600}, {"Australia/Sydney", kJanuary2050, 11 * 3600},
        {"Australia/Sydney", kJuly2050, 10 * 3600}, {"Asia/Tokyo", kJuly2050, 9 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(database.offsetSeconds(*database.zoneWithIdentifier(c.zone), c.instant),
                  c.offset);
    }
}

TEST(SystemTimeZoneDatabaseTest, KnowsOnlyTheIndexedNames) {
    const TimeZoneDatabase& database = systemTimeZoneDatabase();

    // Several of these can exist as files or folders beside the real zones, and others are paths.
    // Being able to open something under that name must not make it a zone.
    for (const char* name :
         {"localtime", "posixrules", "posix/Europe/Berlin", "right/UTC", "../zoneinfo/UTC",
          "/usr/share/zoneinfo/UTC", "Europe/", "tzdata.zi"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(database.zoneWithIdentifier(name), std::nullopt);
        // This zone is built without the lookup, so the offset query has to refuse the unknown
        // name by itself.
        EXPECT_EQ(database.offsetSeconds(DatabaseTimeZone{name}, kJuly2024), std::nullopt);
    }
}

TEST(SystemTimeZoneDatabaseTest, ListsCanonicalZonesInByteOrderWithoutLinks) {
    const auto identifiers = systemTimeZoneDatabase().knownIdentifiers();

    // Strings compare by byte value here, so capitals sort before small letters whatever the
    // locale.
    EXPECT_TRUE(std::is_sorted(identifiers.begin(), identifiers.end()));
    const auto contains = [&](const char* name) {
        return std::find(identifiers.begin(), identifiers.end(), name) != identifiers.end();
    };
    EXPECT_TRUE(contains("Europe/Berlin"));
    EXPECT_TRUE(contains("America/New_York"));
    // A link such as US/Pacific can be looked up, as the first test does, yet it is left out of
    // the list.
    EXPECT_FALSE(contains("US/Pacific"));
}

TEST(SystemTimeZoneDatabaseTest, RefusesInstantsOutsideTheHandledRange) {
    const TimeZoneDatabase& database = systemTimeZoneDatabase();
    const auto berlin = *database.zoneWithIdentifier("Europe/Berlin");

    // The limit of 8.64e12 seconds is 100 million days from 1970. It is inclusive: the limit
    // itself has an answer, one second more has none.
    EXPECT_TRUE(database.offsetSeconds(berlin, 8.64e12).has_value());
    EXPECT_EQ(database.offsetSeconds(berlin, 8.64e12 + 1), std::nullopt);
    // Comparisons with NaN are false, so a check that merely asks whether the instant is too large
    // or too small would let it through.
    EXPECT_EQ(database.offsetSeconds(berlin, std::numeric_limits<double>::quiet_NaN()),
              std::nullopt);
    EXPECT_EQ(database.offsetSeconds(FixedOffsetTimeZone{-3600}, 0), -3600);
    // An offset of a full day, 24 * 3600 seconds, is already out of range.
    EXPECT_EQ(database.fixedOffsetZone(86400), std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
