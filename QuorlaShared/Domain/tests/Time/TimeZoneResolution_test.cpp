/*
 * Checks the two steps that turn text into a zone: parsing a fixed offset, and resolving a name
 * against a database. The first resolution test uses the system's database and shows the results
 * for real names. The later ones use fake databases whose contents are picked so that just one
 * step of the search can produce the expected result, which pins down the order of the steps:
 * refusal of reserved names, exact match, match without regard to case, respelling.
 */
#include "Domain/Time/TimeZoneResolution.h"

#include <gtest/gtest.h>

#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::domain {
namespace {

TEST(TimeZoneResolutionTest, ParsesSignedHourMinuteOffsetsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    // A sign and two hour digits are required; two minute digits may follow, with or without a
    // colon. The sign may be a hyphen or the true minus U+2212, but not an en dash, and full-width
    // digits are refused. So -05:30 gives -(5 * 3600 + 30 * 60) = -19800, and 23:59 is the largest
    // offset.
    const Case cases[] = {
        {"+09:00", 32400},
        {"+0900", 32400},
        {"+09", 32400},
        {"-05:30", -19800},
        {"\u221205:30", -19800},
        {"+00:00", 0},
        {"-0000", 0},
        {"+23:59", 86340},
        {"+24:00", std::nullopt},
        {"+09:60", std::nullopt},
        {"+9:00", std::nullopt},
        {"+09:0", std::nullopt},
        {"09:00", std::nullopt},
        {"+09.00", std::nullopt},
        {"+\uFF10\uFF19", std::nullopt},
        {"", std::nullopt},
        {"\u2013"
         "09:00",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFixedUtcOffset(c.text), c.expected);
    }
}

TEST(TimeZoneResolutionTest, ResolvesAgainstTheSystemDatabase) {
    struct Case {
        const char* text;
        std::optional<ResolvedTimeZone> expected;
    };
    // A link keeps its own name and is not replaced by the zone it points to. UTC exists in the
    // database as spelled, while utc falls to a fixed offset of 0. Other offsets after UTC or GMT
    // are refused, though Etc/GMT+9 is a zone name. Surrounding spaces are not trimmed.
    const Case cases[] = {
        {"Asia/Tokyo", DatabaseTimeZone{"Asia/Tokyo"}},
        {"asia/tokyo", DatabaseTimeZone{"Asia/Tokyo"}},
        {"AMERICA/NEW_YORK", DatabaseTimeZone{"America/New_York"}},
        {"US/Pacific", DatabaseTimeZone{"US/Pacific"}},
        {"us/pacific", DatabaseTimeZone{"US/Pacific"}},
        {"us/east-indiana", DatabaseTimeZone{"US/East-Indiana"}},
        {"Etc/GMT+9", DatabaseTimeZone{"Etc/GMT+9"}},
        {"UTC", DatabaseTimeZone{"UTC"}},
        {"utc", FixedOffsetTimeZone{0}},
        {"gmt", FixedOffsetTimeZone{0}},
        {"GMT+0", FixedOffsetTimeZone{0}},
        {"gmt-0", FixedOffsetTimeZone{0}},
        {"+05:30", FixedOffsetTimeZone{19800}},
        {"UTC+9", std::nullopt},
        {"UTC-03:00", std::nullopt},
        {"GMT+9", std::nullopt},
        {"GMT-10", std::nullopt},
        {"Factory", std::nullopt},
        {"FACTORY", std::nullopt},
        {"", std::nullopt},
        {"America//New_York", std::nullopt},
        {"a/b/c/d", std::nullopt},
        {" Asia/Tokyo", std::nullopt},
        {"Asia/Tokyo ", std::nullopt},
        {"localtime", std::nullopt},
        {"posixrules", std::nullopt},
        {"../../../etc/passwd", std::nullopt},
        {"/etc/localtime", std::nullopt},
        {"Not/AZone", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resolveTimeZone(c.text), c.expected);
    }
}

TEST(TimeZoneResolutionTest, RefusesReservedNamesBeforeAnyLookup) {
    // The database does contain the reserved names, so an empty result can come only from the
    // refusal and not from a failed lookup.
    const FakeTimeZoneDatabase database({"Factory", "Europe/Paris"}, {"UTC+9", "GMT+5", "gmt"});

    EXPECT_EQ(resolveTimeZone("Factory", database), std::nullopt);
    EXPECT_EQ(resolveTimeZone("UTC+9", database), std::nullopt);
    EXPECT_EQ(resolveTimeZone("GMT+5", database), std::nullopt);
    // An exact match wins over the fixed offset of 0 that gmt yields in the previous test.
    EXPECT_EQ(resolveTimeZone("gmt", database), ResolvedTimeZone{DatabaseTimeZone{"gmt"}});
}

TEST(TimeZoneResolutionTest, FindsExactNamesBeforeCaseInsensitiveOnes) {
    // Two canonical names differ only in case, so the result tells an exact match from a
    // case-insensitive one.
    const FakeTimeZoneDatabase database({"Zone/Alpha", "zone/ALPHA", "Zone/Kappa"},
                                        {" Padded/Link", "Zone/Alpha/Sub"});

    EXPECT_EQ(resolveTimeZone("zone/ALPHA", database),
              ResolvedTimeZone{DatabaseTimeZone{"zone/ALPHA"}});
    // Neither name matches exactly; Zone/Alpha is the first of the two, both as listed and in byte
    // order.
    EXPECT_EQ(resolveTimeZone("ZONE/alpha", database),
              ResolvedTimeZone{DatabaseTimeZone{"Zone/Alpha"}});
    // U+212A is the Kelvin sign, which folds to the letter k, so the comparison goes beyond ASCII.
    EXPECT_EQ(resolveTimeZone("ZONE/\u212AAPPA", database),
              ResolvedTimeZone{DatabaseTimeZone{"Zone/Kappa"}});
    EXPECT_EQ(resolveTimeZone(" Padded/Link", database),
              ResolvedTimeZone{DatabaseTimeZone{" Padded/Link"}});
    // This link is outside the canonical names, so it is found by respelling its three parts.
    EXPECT_EQ(resolveTimeZone("zone/alpha/sub", database),
              ResolvedTimeZone{DatabaseTimeZone{"Zone/Alpha/Sub"}});
}

TEST(TimeZoneResolutionTest, TriesRespellingsPartByPartInOrder) {
    // Links only, so the case-insensitive walk over canonical names cannot find them.
    const FakeTimeZoneDatabase database({}, {"Abc/DEF", "ABC/Def", "SystemV/AST4", "Xy/Zw"});

    // Both links fit the text. ABC/Def wins although it is listed second, so the order in which
    // spellings are tried decides, not the order of the database.
    EXPECT_EQ(resolveTimeZone("abc/def", database), ResolvedTimeZone{DatabaseTimeZone{"ABC/Def"}});
    // SystemV has a capital at its end, which neither capitalising nor upper-casing the whole part
    // would produce.
    EXPECT_EQ(resolveTimeZone("SYSTEMV/ast4", database),
              ResolvedTimeZone{DatabaseTimeZone{"SystemV/AST4"}});
    EXPECT_EQ(resolveTimeZone("xY/zW", database), ResolvedTimeZone{DatabaseTimeZone{"Xy/Zw"}});
    // The name has to match as a whole: an empty last part, or extra parts around a known name,
    // leave it unresolved.
    EXPECT_EQ(resolveTimeZone("xy/zw/", database), std::nullopt);
    EXPECT_EQ(resolveTimeZone("a/xy/zw/b", database), std::nullopt);
}

}  // namespace
}  // namespace quorla::domain
