/*
 * Checks how time zone names are accepted for due dates and how a due is put together. A name is
 * looked up in a time zone database or read as a numeric offset, and is kept as typed. Scheduling
 * does no checks of its own, so validation has to happen in createIanaTimeZone beforehand.
 */
#include "Domain/Time/DueLogic.h"

#include <gtest/gtest.h>

#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::domain {
namespace {

const DomainError kInvalidZone{"INVALID_IANA_TIME_ZONE"};

TEST(DueLogicTest, AcceptsZonesAsTypedAndRefusesTheRest) {
    const char* accepted[] = {"Asia/Tokyo", "asia/tokyo", "us/pacific",  "UTC",
                              "utc",        "GMT",        "gmt",         "GMT+0",
                              "gmt-0",      "Etc/GMT+9",  "+09:00",      "+0900",
                              "+09",        "-05:30",     "\u221205:30", "-23:59"};
    for (const char* zone : accepted) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(DueLogic::createIanaTimeZone(zone), IanaTimeZone{zone});
        // IanaTimeZone equality accepts canonically equivalent spellings, so the raw value is
        // compared as well to show that the typed text is kept.
        EXPECT_EQ(DueLogic::createIanaTimeZone(zone)->value, zone);
    }
    // Numeric offsets need a sign, two-digit hours and, if there is a separator, a colon with
    // two-digit minutes. Hours end at 23 and minutes at 59. A prefix such as UTC does not combine
    // with an offset.
    const char* refused[] = {"UTC+9",   "UTC-03:00", "GMT+9",  "GMT-10",      "Factory",
                             "FACTORY", "+24:00",    "+09:60", "+9:00",       "+09:0",
                             "09:00",   "+09.00",    "",       " Asia/Tokyo", "America//New_York",
                             "a/b/c/d"};
    for (const char* zone : refused) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(DueLogic::createIanaTimeZone(zone), std::unexpected(kInvalidZone));
    }
}

TEST(DueLogicTest, AcceptsOffsetsTheDatabaseCannotRepresent) {
    // Answers each lookup with nothing, so an accepted zone can owe its success only to its own
    // text.
    class NoFixedOffsets final : public TimeZoneDatabase {
    public:
        std::optional<ResolvedTimeZone> zoneWithIdentifier(std::string_view) const override {
            return std::nullopt;
        }
        std::span<const std::string> knownIdentifiers() const override { return {}; }
        std::optional<ResolvedTimeZone> fixedOffsetZone(std::int32_t) const override {
            return std::nullopt;
        }
        std::optional<std::int32_t> offsetSeconds(const ResolvedTimeZone&, double) const override {
            return std::nullopt;
        }
    } database;

    EXPECT_EQ(DueLogic::createIanaTimeZone("+23:59", database), IanaTimeZone{"+23:59"});
    // UTC is a name, not an offset, so it fails without a database entry.
    EXPECT_EQ(DueLogic::createIanaTimeZone("UTC", database), std::unexpected(kInvalidZone));
}

TEST(DueLogicTest, SchedulesWithoutChecking) {
    const ScheduledDue due = DueLogic::scheduleDue(Instant{-5, 7}, IanaTimeZone{"Not/AZone"});

    EXPECT_EQ(due, (ScheduledDue{Instant{-5, 7}, IanaTimeZone{"Not/AZone"}}));
    EXPECT_EQ(DueLogic::NO_DUE, Due{NoDue{}});
}

}  // namespace
}  // namespace quorla::domain
