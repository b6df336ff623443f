/*
 * Compares the streaming JSON writer with the converter that writes a whole value tree, and checks
 * what the matching reader accepts. The reader takes only the writer's own spelling and reports
 * anything else as unread. The task column functions have a wider duty: they must read any
 * spelling of the same JSON alike, refuse the same content in each, and write a value back to the
 * stored bytes. To test that, stored texts are read both as written and after respelling.
 */
#include "LocalDBModel/Projection/CanonicalJson.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/InvariantError.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/FirestoreValue.h"
#include "LocalDBModel/Projection/ProjectionJSON.h"
#include "LocalDBModel/Projection/TaskJsonColumns.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"

namespace quorla::local_db::canonical_json {
namespace {

using firestore::FirestoreArray;
using firestore::FirestoreMap;
using firestore::FirestoreValue;

// Writes `value` (numbers, texts, maps of ASCII keys and arrays) through the streaming writer.
void writeTree(CanonicalJsonWriter& json, const FirestoreValue& value) {
    // Walks the tree and calls the writer in document order, handing over object members in the
    // order of sortedEntries. The last branch takes whatever is left to be a number and
    // dereferences it, so a value of another kind must not be passed in.
    if (const auto* map = value.getIf<FirestoreMap>()) {
        json.beginObject();
        for (const auto& [key, member] : map->sortedEntries()) {
            json.key(key);
            writeTree(json, member);
        }
        json.endObject();
    } else if (const auto* array = value.getIf<FirestoreArray>()) {
        json.beginArray();
        for (const FirestoreValue& element : *array) {
            writeTree(json, element);
        }
        json.endArray();
    } else if (const auto* text = value.getIf<std::string>()) {
        json.text(*text);
    } else {
        json.number(*value.numberValue());
    }
}

FirestoreValue number(double x) {
    return FirestoreValue::number(x);
}

FirestoreValue text(std::string utf8) {
    return FirestoreValue{std::move(utf8)};
}

// The expected text comes from the tree writer, so the test proves that the two agree and does not
// fix any spelling itself. The numbers include negative zero, very large and very small magnitudes
// and both ends of the double range. The literal 9007199254740993.0 has no exact double and is
// already rounded to 9007199254740992 before either writer sees it.
TEST(CanonicalJsonWriter, SpellsExactlyWhatTheTreeWriterSpells) {
    const std::vector<FirestoreValue> values{
        number(0),
        number(-0.0),
        number(-1),
        number(0.5),
        number(-2.25),
        number(1e21),
        number(1e-7),
        number(123456789012345678.0),
        number(9007199254740993.0),
        number(std::numeric_limits<double>::max()),
        number(std::numeric_limits<double>::denorm_min()),
        text(""),
        text("quote \" and backslash \\"),
        text("\n\t\r\b\f and \x01\x1f"),
        text("é ß 日本 😀 \u2028 \u2029"),
        FirestoreValue{FirestoreArray{}},
        FirestoreValue{FirestoreMap{}},
        FirestoreValue{FirestoreArray{number(1), text("a"), FirestoreValue{FirestoreArray{}}}},
        FirestoreValue{FirestoreMap{
            {"zeta", number(3)},
            {"alpha", FirestoreValue{FirestoreMap{{"b", text("x")}, {"a", number(0.1)}}}},
            {"mid", FirestoreValue{FirestoreArray{FirestoreValue{FirestoreMap{{"k", number(1)}}},
                                                  FirestoreValue{FirestoreMap{}}}}}}},
    };
    for (const FirestoreValue& value : values) {
        // Each value gets a new writer, so the text taken at the end belongs to that value alone.
        CanonicalJsonWriter json;
        writeTree(json, value);
        EXPECT_EQ(json.take(), ProjectionConverter::canonicalProjectionJSONText(value));
    }
}

// JSON has no spelling for infinity or NaN, so the writer must throw and not produce text that no
// parser could read.
TEST(CanonicalJsonWriter, RefusesANumberThatIsNotFinite) {
    for (const double value : {std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::nan("")}) {
        CanonicalJsonWriter json;
        EXPECT_THROW(json.number(value), domain::InvariantError);
    }
}

TEST(CanonicalJsonReader, ReadsOnlyTheWritersOwnSpelling) {
    struct Case {
        std::string text;
        bool read;
    };
    // Whole numbers of up to 15 digits are read, and those are all exact as doubles. The 16-digit
    // case is refused, as are valid JSON numbers such as 1.5 and 1e3.
    const std::vector<Case> numbers{{"0", true},    {"-7", true},  {"123456789012345", true},
                                    {"-0", false},  {"01", false}, {"1.5", false},
                                    {"1e3", false}, {"+1", false}, {"1234567890123456", false},
                                    {"", false},    {"-", false}};
    for (const Case& testCase : numbers) {
        CanonicalJsonReader reader(testCase.text);
        const auto read = reader.number();
        // A reader may stop early instead of failing, for example after the 1 of "1.5", so a text
        // counts as read only if nothing is left over.
        EXPECT_EQ(read.has_value() && reader.atEnd(), testCase.read) << testCase.text;
        if (testCase.read) {
            EXPECT_EQ(*read, std::stod(testCase.text)) << testCase.text;
        }
    }
    const std::vector<Case> texts{
        {R"("")", true},     {R"("plain")", true},       {"\"日本\"", true},
        {"\"\x7f~\"", true}, {R"("a\"b")", false},       {R"("\u0041")", false},
        {R"("a\")", false},  {"\"\x01\"", false},        {"\"ab\x1f\"", false},
        {"\"\xff\"", false}, {"\"\xc3\"", false},        {"\"\xe6\x97\xa5\xe6\"", false},
        {R"("open)", false}, {R"("two" "texts")", false}};
    for (const Case& testCase : texts) {
        CanonicalJsonReader reader(testCase.text);
        // The text must be read before atEnd is asked, which the left-to-right order of &&
        // ensures. In the last case the first text is read and the second one is left over.
        EXPECT_EQ(reader.text().has_value() && reader.atEnd(), testCase.read) << testCase.text;
    }
    // Each text ends at its own closing quote, and the next value is read from there.
    CanonicalJsonReader reader(R"(["first","","日本"])");
    ASSERT_TRUE(reader.beginArray());
    EXPECT_EQ(reader.text(), "first");
    ASSERT_TRUE(reader.nextElement());
    EXPECT_EQ(reader.text(), "");
    ASSERT_TRUE(reader.nextElement());
    EXPECT_EQ(reader.text(), "日本");
    EXPECT_TRUE(reader.endArray() && reader.atEnd());
}

}  // namespace
}  // namespace quorla::local_db::canonical_json

namespace quorla::local_db::task_json_columns {
namespace {

// The same JSON value spelled another way: indented, keys in reverse order.
std::string respelled(const std::string& json) {
    // Parsing into the default json type sorts the keys, which gives the reversal below a fixed
    // starting order. For example, {"a":1,"b":[2]} becomes { "b" : [ 2 ] , "a" : 1 }.
    const nlohmann::json parsed = nlohmann::json::parse(json);
    // A lambda cannot call itself by name, so it receives itself as an argument. The recursion
    // also needs the return type written out.
    const auto reversed = [](const auto& self, const nlohmann::json& value) -> std::string {
        if (value.is_object()) {
            std::string out = "{ ";
            bool first = true;
            std::vector<std::string> members;
            for (const auto& [key, member] : value.items()) {
                // Inserting each member at the front is what reverses the order.
                members.insert(members.begin(),
                               nlohmann::json(key).dump() + " : " + self(self, member));
            }
            for (const std::string& member : members) {
                out += (first ? "" : " , ") + member;
                first = false;
            }
            return out + " }";
        }
        if (value.is_array()) {
            std::string out = "[ ";
            for (std::size_t index = 0; index < value.size(); ++index) {
                out += (index == 0 ? "" : " , ") + self(self, value[index]);
            }
            return out + " ]";
        }
        return value.dump();
    };
    return reversed(reversed, parsed);
}

// Stored texts of every rule kind, in the written spelling.
const std::vector<std::string> kRuleTexts{
    R"({"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY",)"
    R"("localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
    R"({"anchorDate":{"day":3,"month":2,"year":2024},"every":2,"isoWeekdays":[1,3,7],)"
    R"("kind":"SCHEDULED_WEEKLY","localTime":{"hour":7,"minute":30},"timeZone":"Asia/Tokyo"})",
    R"({"anchorDate":{"day":31,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_MONTHLY",)"
    R"("localTime":{"hour":23,"minute":59},"monthDay":31,"timeZone":"Europe/Paris"})",
    R"({"every":3,"kind":"COMPLETION_BASED","localTime":{"hour":0,"minute":0},)"
    R"("timeZone":"UTC","unit":"WEEKS"})",
};

// Whatever the spelling, a stored column reads as the general JSON reading gives it, and a rule
// written again is the stored text byte for byte.
TEST(TaskJsonColumns, ReadsEverySpellingOfAColumnTheSame) {
    for (const std::string& stored : kRuleTexts) {
        const auto rule = readRecurrence(stored);
        // There are two layers: the outer one tells whether the column could be read, the inner
        // one whether it holds a rule.
        ASSERT_TRUE(rule.has_value() && rule->has_value()) << stored;
        EXPECT_EQ(writeRecurrence(**rule), stored);
        const auto other = readRecurrence(respelled(stored));
        ASSERT_TRUE(other.has_value()) << respelled(stored);
        EXPECT_EQ(*other, *rule) << respelled(stored);

        const std::string due = R"({"daysAfterAppearance":2,"localTime":{"hour":8,"minute":15}})";
        // A relative due is read together with its rule, so the rule from the same stored text is
        // passed along in both spellings.
        const auto relative = readRecurrenceDue(due, *rule);
        ASSERT_TRUE(relative.has_value() && relative->has_value());
        EXPECT_EQ(writeRecurrenceDue(**relative), due);
        EXPECT_EQ(readRecurrenceDue(respelled(due), *rule), relative);
    }

    const std::string attachments =
        ProjectionConverter::toTaskProjection(domain::testing::fullTask(), ProjectionVersion{1})
            .attachmentsJson.value;
    const auto read = readAttachments(attachments);
    // An empty list would make the round trip below prove nothing, so the fixture must have at
    // least one attachment.
    ASSERT_TRUE(read.has_value() && !read->empty());
    EXPECT_EQ(writeAttachments(*read), attachments);
    EXPECT_EQ(readAttachments(respelled(attachments)), read);
}

TEST(TaskJsonColumns, RefusesInAnySpellingWhatTheGeneralReadingRefuses) {
    // In order, these lack the anchor date, name an unknown kind, give the interval as text and
    // use an unknown unit. All are valid JSON, so respelling can parse them and the refusal has to
    // come from their content.
    const std::vector<std::string> refused{
        R"({"every":1,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
        R"({"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"HOURLY",)"
        R"("localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
        R"({"anchorDate":{"day":1,"month":1,"year":2024},"every":"1","kind":"SCHEDULED_DAILY",)"
        R"("localTime":{"hour":9,"minute":0},"timeZone":"UTC"})",
        R"({"every":3,"kind":"COMPLETION_BASED","localTime":{"hour":0,"minute":0},)"
        R"("timeZone":"UTC","unit":"YEARS"})",
    };
    for (const std::string& stored : refused) {
        EXPECT_FALSE(readRecurrence(stored).has_value()) << stored;
        EXPECT_FALSE(readRecurrence(respelled(stored)).has_value()) << stored;
    }
    // A complete rule followed by further text is refused as a whole; the readable beginning is
    // not accepted by itself.
    EXPECT_FALSE(readRecurrence(kRuleTexts[0] + " x").has_value());
    // An attachment without any of its fields is refused, and so is an object where the array is
    // expected.
    EXPECT_FALSE(readAttachments("[{}]").has_value());
    EXPECT_FALSE(readAttachments("{}").has_value());
}

}  // namespace
}  // namespace quorla::local_db::task_json_columns
