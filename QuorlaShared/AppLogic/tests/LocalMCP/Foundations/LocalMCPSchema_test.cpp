/*
 * Pins which values LocalMCPSchema::validate accepts and what JSON the schema builders produce.
 * Most tests hand a table of schema, value and expected verdict to expectValidation, which runs
 * the rows independently and compares one boolean for each. Schemas come either from literal JSON
 * text, which shows the validator's rules in isolation, or from the builders, which ties the rules
 * to the fragments for dues, dates and recurrences. The builder test compares documents instead of
 * verdicts. Rows that expect a rejection matter as much as the others, because they fix how strict
 * the validator is.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"

#include <gtest/gtest.h>

#include <string>

#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

struct ValidationCase {
    // Shown through SCOPED_TRACE when the row fails, since the verdict alone would not tell the
    // rows of a table apart.
    const char* name;
    LocalMCPJSON schema;
    LocalMCPJSON value;
    // The verdict is all that is compared, so a row expecting false does not show which rule
    // refused the value. Keep such rows wrong in a single respect.
    bool valid;
};

void expectValidation(const std::vector<ValidationCase>& cases) {
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the remaining rows run after one has failed.
        EXPECT_EQ(LocalMCPSchema::validate(c.value, c.schema), c.valid);
    }
}

// The order of the rules shows in rows where two of them could apply. A schema holding only an
// enum refuses even a listed value, because it has no type. With oneOf present, a sibling type is
// ignored: "a" matches the one string option and passes although the type says null. An option
// list must have exactly one match, so null against two null options is refused, and so is
// anything against an empty list.
TEST(LocalMCPSchemaTest, ValidatesInTheDocumentedOrderWithItsQuirks) {
    // Lengths are counted in code points: the single U+00E9 takes two bytes in UTF-8 yet fits
    // maxLength 1, while "e" followed by U+0301 counts as 2 and does not. Numbers go by value, so
    // 3.0 is an integer and 3.5 is not, and integer(3, 3) accepting 3 shows that both bounds are
    // inclusive. Booleans and numbers never stand in for each other in these rows: true fails
    // integer(0, 1) and 0 fails boolean().
    expectValidation({
        {"no type, even when enum lists the value", json(R"({"enum":[1]})"), 1, false},
        {"unknown type word", json(R"({"type":"text"})"), "a", false},
        {"type as an array", json(R"({"type":["string"]})"), "a", false},
        {"schema that is not an object", json(R"("string")"), "a", false},
        {"enum before type", json(R"({"type":"string","enum":["a"]})"), "b", false},
        {"enum listed", json(R"({"type":"string","enum":["a"]})"), "a", true},
        {"enum 1 accepts 1.0", json(R"({"type":"integer","enum":[1]})"), json("1.0"), true},
        {"oneOf with two accepting options", json(R"({"oneOf":[{"type":"null"},{"type":"null"}]})"),
         nullptr, false},
        {"empty oneOf", json(R"({"oneOf":[]})"), nullptr, false},
        {"oneOf decides alone", json(R"({"oneOf":[{"type":"string"}],"type":"null"})"), "a", true},
        {"nullable of a null schema rejects null",
         LocalMCPSchema::nullable(json(R"({"type":"null"})")), nullptr, false},
        {"object without properties rejects {}", json(R"({"type":"object"})"), json("{}"), false},
        {"closed empty properties accepts {}",
         json(R"({"type":"object","properties":{},"additionalProperties":false})"), json("{}"),
         true},
        {"closed empty properties rejects a member",
         json(R"({"type":"object","properties":{},"additionalProperties":false})"),
         json(R"({"a":1})"), false},
        {"additionalProperties true lets anything in",
         json(R"({"type":"object","properties":{},"additionalProperties":true})"),
         json(R"({"a":[{}]})"), true},
        {"required entry that is not a string",
         json(R"({"type":"object","properties":{},"required":[1]})"), json("{}"), false},
        {"required member missing",
         json(R"({"type":"object","properties":{"a":{"type":"string"}},"required":["a"]})"),
         json("{}"), false},
        {"present null is not optional",
         json(R"({"type":"object","properties":{"a":{"type":"string"}}})"), json(R"({"a":null})"),
         false},
        {"array without items", json(R"({"type":"array"})"), json("[]"), false},
        {"maxItems 2 with two", LocalMCPSchema::array(LocalMCPSchema::boolean(), 2),
         json("[true,false]"), true},
        {"maxItems 2 with three", LocalMCPSchema::array(LocalMCPSchema::boolean(), 2),
         json("[true,false,true]"), false},
        {"element of the wrong kind", LocalMCPSchema::array(LocalMCPSchema::boolean()),
         json("[true,1]"), false},
        {"minLength 1 and the empty string", LocalMCPSchema::nonEmptyString(), "", false},
        {"precomposed letter has length 1", json(R"({"type":"string","maxLength":1})"), "\u00E9",
         true},
        {"decomposed letter has length 2", json(R"({"type":"string","maxLength":1})"), "e\u0301",
         false},
        {"integer 3", LocalMCPSchema::integer(3, 3), 3, true},
        {"integer 3.0", LocalMCPSchema::integer(0, 10), json("3.0"), true},
        {"integer 3.5", LocalMCPSchema::integer(0, 10), 3.5, false},
        {"number 3.5", json(R"({"type":"number"})"), 3.5, true},
        {"below the minimum", LocalMCPSchema::integer(1, 10), 0, false},
        {"above the maximum", LocalMCPSchema::integer(1, 10), 11, false},
        {"number is not a string", LocalMCPSchema::string(), 1, false},
        {"number is not a boolean", LocalMCPSchema::boolean(), 0, false},
        {"true is not an integer", LocalMCPSchema::integer(0, 1), true, false},
    });
}

TEST(LocalMCPSchemaTest, BuildersWriteTheDocumentedShapes) {
    // The second argument names the required members, and the builder closes the object by itself,
    // so an undeclared member is refused without the caller asking for that.
    EXPECT_EQ(LocalMCPSchema::object({{"a", LocalMCPSchema::string()}}, {"a"}),
              json(R"({"type":"object","properties":{"a":{"type":"string"}},"required":["a"],
                       "additionalProperties":false})"));
    // A constant is written as a string with a one-entry enum, not as a keyword of its own.
    EXPECT_EQ(LocalMCPSchema::constant("NONE"), json(R"({"type":"string","enum":["NONE"]})"));
    EXPECT_EQ(LocalMCPSchema::array(LocalMCPSchema::string()),
              json(R"({"type":"array","items":{"type":"string"}})"));
    // Both member lists declare "b", with different schemas. The boolean from the first list wins
    // over the string from the second, "b" is required once, and "kind" is added with the given
    // name as its sole value.
    EXPECT_EQ(
        LocalMCPSchema::variant("K", {{"b", LocalMCPSchema::boolean()}},
                                {{"b", LocalMCPSchema::string()}, {"a", LocalMCPSchema::string()}}),
        json(R"({"type":"object","additionalProperties":false,"required":["a","b","kind"],
                       "properties":{"a":{"type":"string"},"b":{"type":"boolean"},
                                     "kind":{"type":"string","enum":["K"]}}})"));
}

// The fragments check ranges as well as shapes. Negative seconds are fine, for instants before the
// epoch, but nanoseconds must stay below 1000000000, one full second. A due of kind NONE may not
// carry an instant, even a well-formed one.
TEST(LocalMCPSchemaTest, FragmentsAcceptTheDomainShapes) {
    expectValidation({
        {"due NONE", LocalMCPSchema::due(), json(R"({"kind":"NONE"})"), true},
        {"due SCHEDULED", LocalMCPSchema::due(),
         json(R"({"kind":"SCHEDULED","at":{"seconds":-5,"nanoseconds":0},"timeZone":"UTC"})"),
         true},
        {"due NONE with an instant", LocalMCPSchema::due(),
         json(R"({"kind":"NONE","at":{"seconds":0,"nanoseconds":0}})"), false},
        {"nanoseconds out of range", LocalMCPSchema::instant(),
         json(R"({"seconds":0,"nanoseconds":1000000000})"), false},
        {"recurrence due", LocalMCPSchema::recurrenceDue(),
         json(R"({"daysAfterAppearance":0,"localTime":{"hour":23,"minute":59}})"), true},
        {"date with day 32", LocalMCPSchema::date(), json(R"({"year":2026,"month":1,"day":32})"),
         false},
    });
}

TEST(LocalMCPSchemaTest, RecurrenceAcceptsExactlyOneKindShape) {
    // Both fragments end with a comma, so a row can append its kind and further members directly.
    // The completion-based row leaves the anchor out, while the scheduled rows include it.
    const std::string common = R"("every":2,"localTime":{"hour":9,"minute":0},"timeZone":"UTC",)";
    const std::string anchor = R"("anchorDate":{"year":2026,"month":1,"day":5},)";
    // Each entry is a valid ISO weekday from 1 to 7, which leaves the count of eight as the reason
    // for the refusal.
    const std::string eightDays = "[1,2,3,4,5,6,7,1]";
    // A member belonging to another kind spoils the match: "unit" is right for COMPLETION_BASED
    // but refused on SCHEDULED_DAILY. The last row spells out its members because the shared
    // fragment already fixes "every" at 2.
    expectValidation({
        {"daily", LocalMCPSchema::recurrence(),
         json("{" + common + anchor + R"("kind":"SCHEDULED_DAILY"})"), true},
        {"daily with a unit", LocalMCPSchema::recurrence(),
         json("{" + common + anchor + R"("kind":"SCHEDULED_DAILY","unit":"DAYS"})"), false},
        {"weekly without days", LocalMCPSchema::recurrence(),
         json("{" + common + anchor + R"("kind":"SCHEDULED_WEEKLY","isoWeekdays":[]})"), true},
        {"weekly with eight days", LocalMCPSchema::recurrence(),
         json("{" + common + anchor + R"("kind":"SCHEDULED_WEEKLY","isoWeekdays":)" + eightDays +
              "}"),
         false},
        {"monthly", LocalMCPSchema::recurrence(),
         json("{" + common + anchor + R"("kind":"SCHEDULED_MONTHLY","monthDay":31})"), true},
        {"completion based", LocalMCPSchema::recurrence(),
         json("{" + common + R"("kind":"COMPLETION_BASED","unit":"WEEKS"})"), true},
        {"every 0", LocalMCPSchema::recurrence(),
         json(R"({"every":0,"localTime":{"hour":9,"minute":0},"timeZone":"UTC",)"
              R"("kind":"COMPLETION_BASED","unit":"WEEKS"})"),
         false},
    });
}

}  // namespace
}  // namespace quorla::app_logic
