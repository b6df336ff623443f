/*
 * Covers the JSON form and the equality of a due, which is either NoDue or a ScheduledDue with an
 * instant and a zone. The kind field selects the case when decoding. Decoding checks structure,
 * not meaning, so impossible instants and unknown zones come through unchanged.
 */
#include "Domain/Time/Due.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using nlohmann::json;

// Takes the decoder as a callable so that one helper serves Due and both of its cases. Parsing is
// inside the try as well, but a syntax error in the sample would not contain the expected
// description and so would still fail the test.
void expectDecodingFails(const char* text, const auto& decode, const char* description) {
    SCOPED_TRACE(text);
    try {
        decode(json::parse(text));
        ADD_FAILURE() << "decoded";
    } catch (const json::exception& error) {
        EXPECT_NE(std::string(error.what()).find(description), std::string::npos) << error.what();
    }
}

TEST(DueTest, CodesBothCases) {
    const Due scheduled = ScheduledDue{Instant{1700000000, 5}, IanaTimeZone{"Europe/Berlin"}};

    EXPECT_EQ(json(Due{NoDue{}}).dump(), R"({"kind":"NONE"})");
    // Plain json sorts its keys, which puts nanoseconds before seconds; ordered_json keeps the
    // order in which they were written, so the two texts differ for the same value.
    EXPECT_EQ(json(scheduled).dump(),
              R"({"at":{"nanoseconds":5,"seconds":1700000000},"kind":"SCHEDULED",)"
              R"("timeZone":"Europe/Berlin"})");
    EXPECT_EQ(nlohmann::ordered_json(scheduled).dump(),
              R"({"at":{"seconds":1700000000,"nanoseconds":5},"kind":"SCHEDULED",)"
              R"("timeZone":"Europe/Berlin"})");
    EXPECT_EQ(nlohmann::ordered_json(Due{NoDue{}}).dump(), R"({"kind":"NONE"})");
    EXPECT_EQ(json(scheduled).get<Due>(), scheduled);
    // Fields that do not belong to the NONE case are ignored, not refused.
    EXPECT_EQ(json::parse(R"({"kind":"NONE","at":{"seconds":1,"nanoseconds":0}})").get<Due>(),
              Due{NoDue{}});
}

TEST(DueTest, EveryScheduledFieldCountsInEqualityAndCoding) {
    using testing::vary;

    // The JSON also carries kind, which no field of ScheduledDue holds, so it is named apart from
    // the two variations.
    testing::expectEveryFieldCounts(
        ScheduledDue{Instant{1700000000, 5}, IanaTimeZone{"Europe/Berlin"}},
        {vary("at", &ScheduledDue::at, Instant{1700000000, 6}),
         vary("timeZone", &ScheduledDue::timeZone, IanaTimeZone{"Europe/Paris"})},
        {"kind"});
}

TEST(DueTest, DecodesWithoutValidating) {
    // 2000000000 nanoseconds is more than createInstant allows, yet it decodes, so a decoded due
    // is not proof of a valid one.
    const auto due =
        json::parse(R"({"kind":"SCHEDULED","at":{"seconds":-1,"nanoseconds":2000000000},)"
                    R"("timeZone":"Not/AZone"})")
            .get<Due>();

    EXPECT_EQ(due, Due{(ScheduledDue{Instant{-1, 2000000000}, IanaTimeZone{"Not/AZone"}})});
}

TEST(DueTest, ReportsWrongAndMissingKinds) {
    const auto asDue = [](const json& value) { return value.get<Due>(); };
    const auto asScheduled = [](const json& value) { return value.get<ScheduledDue>(); };
    const auto asNone = [](const json& value) { return value.get<NoDue>(); };

    // Kinds are case-sensitive. The case types also check the kind for themselves, so neither
    // decodes from the JSON of the other.
    expectDecodingFails(R"({"kind":"scheduled"})", asDue, "Unknown Due kind");
    expectDecodingFails(R"({"at":{"seconds":1,"nanoseconds":0},"timeZone":"UTC"})", asDue,
                        "key 'kind'");
    expectDecodingFails(R"({"kind":"NONE"})", asScheduled, "Expected SCHEDULED Due");
    expectDecodingFails(R"({"kind":"SCHEDULED"})", asNone, "Expected NONE Due");
    expectDecodingFails(R"({"kind":"SCHEDULED","timeZone":"UTC"})", asDue, "key 'at'");
}

TEST(IanaTimeZoneTest, ComparesCanonicallyEquivalentStringsAsEqual) {
    const IanaTimeZone composed{"Am\u00E9rica/X"};
    const IanaTimeZone decomposed{"Ame\u0301rica/X"};

    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<IanaTimeZone>{}(composed), std::hash<IanaTimeZone>{}(decomposed));
    // Case still counts, although createIanaTimeZone accepts both spellings.
    EXPECT_NE((IanaTimeZone{"asia/tokyo"}), (IanaTimeZone{"Asia/Tokyo"}));
    EXPECT_EQ(json(composed), json("Am\u00E9rica/X"));
    EXPECT_EQ(json("anything at all").get<IanaTimeZone>(), IanaTimeZone{"anything at all"});
}

}  // namespace
}  // namespace quorla::domain
