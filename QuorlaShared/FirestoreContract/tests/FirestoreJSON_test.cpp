/*
 * Checks the JSON writer and reader for Firestore values: the exact text written, the values read,
 * the byte position reported for bad input, and the nesting bound. Small helpers unwrap results,
 * so a test can compare plain text or values, and turn an error into its message. The two
 * directions are not exact inverses, since timestamps come back as maps and numbers are normalised
 * on reading. The last tests therefore check the round trip with values that reading leaves
 * unchanged, then with values that came out of the reader.
 */
#include "FirestoreContract/FirestoreJSON.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace quorla::firestore {
namespace {

FirestoreValue jsonInteger(std::int64_t value) {
    return FirestoreValue{value};
}

std::string written(const FirestoreValue& value) {
    auto text = jsonString(value);
    // The streamed part is evaluated only when the check fails, so error() is not touched on a
    // success. The check is non-fatal because a function that returns a value cannot use ASSERT,
    // hence the fallback below.
    EXPECT_TRUE(text.has_value()) << text.error().message;
    return text.value_or("");
}

FirestoreValue read(std::string_view json) {
    auto value = firestoreValueFromJson(json);
    EXPECT_TRUE(value.has_value()) << json << ": " << value.error().message;
    return value.value_or(FirestoreValue{});
}

std::string readError(std::string_view json) {
    auto value = firestoreValueFromJson(json);
    // "accepted" stands for success, so a test that expects a position fails readably when the
    // input is read after all.
    return value ? "accepted" : value.error().message;
}

TEST(FirestoreJSONTest, WritesMapsInEnumerationOrderWithSlashesUnescaped) {
    // Neither sorted by bytes ("10" before "2", "a" before "b") nor in insertion order.
    const FirestoreValue body{FirestoreMap{
        {"b", jsonInteger(1)},
        {"10", FirestoreValue{false}},
        {"1", FirestoreValue{FirestoreArray{FirestoreValue{true}, FirestoreValue{},
                                            FirestoreValue{"a/b"}}}},
        {"a", FirestoreValue{}},
        {"2", jsonInteger(2)},
    }};

    // Keys that are array indexes come first in numeric order, 1, 2, 10, and the others follow as
    // inserted, b before a.
    EXPECT_EQ(written(body), R"({"1":[true,null,"a/b"],"2":2,"10":false,"b":1,"a":null})");
    EXPECT_EQ(written(FirestoreValue{FirestoreMap{}}), "{}");
    EXPECT_EQ(written(FirestoreValue{FirestoreArray{}}), "[]");
}

TEST(FirestoreJSONTest, WritesNumbersWithoutFractionOrExponentWhenWhole) {
    EXPECT_EQ(written(FirestoreValue{100.0}), "100");
    // The sign of negative zero is dropped, which makes it the same text as the integer 0 below.
    EXPECT_EQ(written(FirestoreValue{-0.0}), "0");
    EXPECT_EQ(written(jsonInteger(0)), "0");
    EXPECT_EQ(written(FirestoreValue{2.5}), "2.5");
    EXPECT_EQ(written(jsonInteger(-7)), "-7");
    EXPECT_EQ(written(FirestoreValue{1e15}), "1000000000000000");
    // Integers are written through a double as well: 2^53+1 rounds to 2^53, so the last digit
    // changes from 3 to 2.
    EXPECT_EQ(written(jsonInteger(9007199254740993)), "9007199254740992");
}

TEST(FirestoreJSONTest, WritesTimestampsAsSecondsThenNanosecondsAndReadsThemAsMaps) {
    const FirestoreValue at{FirestoreTimestampValue::create(17, 5).value()};

    // The order here is seconds first, the reverse of the key order that the map reader gives for
    // a timestamp.
    EXPECT_EQ(written(at), R"({"seconds":17,"nanoseconds":5})");
    const FirestoreValue back = read(written(at));
    // JSON has no timestamp type, so the text reads back as an ordinary map with the members in
    // written order.
    ASSERT_TRUE(back.is<FirestoreMap>());
    EXPECT_EQ(back.getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"seconds", "nanoseconds"}));
}

TEST(FirestoreJSONTest, RefusesToWriteNonFiniteNumbersAnywhere) {
    const FirestoreValue nested{FirestoreMap{
        {"ok", jsonInteger(1)},
        {"list", FirestoreValue{
                     FirestoreArray{FirestoreValue{std::numeric_limits<double>::quiet_NaN()}}}}}};

    // The bad number follows a valid member, yet the result is the error alone: no partial text is
    // returned.
    EXPECT_EQ(jsonString(nested),
              std::unexpected(FirestoreJSONError{"JSON numbers must be finite."}));
    EXPECT_FALSE(jsonString(FirestoreValue{std::numeric_limits<double>::infinity()}));
}

TEST(FirestoreJSONTest, ReadsEveryNumberThroughTheNumberRule) {
    EXPECT_EQ(read(R"(  [1, 2.5, "a", true, null, {"k": -0}]  )"),
              (FirestoreValue{FirestoreArray{
                  jsonInteger(1), FirestoreValue{2.5}, FirestoreValue{"a"}, FirestoreValue{true},
                  FirestoreValue{}, FirestoreValue{FirestoreMap{{"k", jsonInteger(0)}}}}}));
    // A number's value decides its type, not its spelling: fraction and exponent forms of ten all
    // become the integer 10.
    for (const char* ten : {"10", "10.0", "1e1", "1.0E+1"}) {
        SCOPED_TRACE(ten);
        EXPECT_EQ(read(ten), jsonInteger(10));
    }
    EXPECT_EQ(read("-0.0"), jsonInteger(0));
    EXPECT_EQ(read("0.5"), FirestoreValue{0.5});
    EXPECT_EQ(read("9007199254740993"), jsonInteger(9007199254740992));
    // The largest 64-bit integer rounds up to 2^63 as a double, which no longer fits a 64-bit
    // integer, so the value stays a double. The smallest, -2^63, is exact as a double and does
    // fit, so it becomes an integer.
    EXPECT_EQ(read("9223372036854775807"), FirestoreValue{9223372036854775808.0});
    EXPECT_EQ(read("-9223372036854775808"), jsonInteger(std::numeric_limits<std::int64_t>::min()));
}

TEST(FirestoreJSONTest, ReadsObjectsInMemberOrderWithLastValueOfARepeatedKey) {
    const FirestoreValue repeated = read(R"({"a":1,"a":2})");
    EXPECT_EQ(repeated, (FirestoreValue{FirestoreMap{{"a", jsonInteger(2)}}}));
    EXPECT_EQ(read(R"({"b":1,"a":2})").getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"b", "a"}));
    // Reading keeps "b" before "3", but writing moves the array index key to the front, so the
    // text changes while the map stays equal.
    EXPECT_EQ(written(read(R"({"b":1,"3":2})")), R"({"3":2,"b":1})");
    EXPECT_EQ(read(R"({"a":null})"), (FirestoreValue{FirestoreMap{{"a", FirestoreValue{}}}}));
}

TEST(FirestoreJSONTest, DecodesStringEscapes) {
    // The raw literal passes the escapes to the reader undecoded. The last two form a surrogate
    // pair and must join into the single character U+1F600.
    EXPECT_EQ(read(R"("\"\\\/\b\f\n\r\t\u00e9\uD83D\uDE00")"),
              FirestoreValue{"\"\\/\b\f\n\r\t\u00E9\U0001F600"});
    EXPECT_EQ(read("\"\u00E9\""), FirestoreValue{"\u00E9"});
}

TEST(FirestoreJSONTest, ReportsTheByteWhereReadingFailed) {
    struct Case {
        const char* name;
        std::string input;
        std::size_t position;
    };
    // Positions count bytes from 0. A structural fault points at the unexpected byte, as in "[1,]"
    // where byte 3 is the bracket, and input that ends early gives its length. A closed string
    // with bad content is reported just after its closing quote: the raw tab lies at byte 2, but
    // the error says 5. A number outside the range of a double is reported after its last digit.
    const Case cases[] = {
        {"empty", "", 0},
        {"only whitespace", "   ", 3},
        {"trailing comma", "[1,]", 3},
        {"missing comma", "[1 2]", 3},
        {"missing colon", R"({"a" 1})", 5},
        {"unclosed object", R"({"a":1)", 6},
        {"leading zero", "01", 1},
        {"lone minus", "-", 1},
        {"point without digits", "1.", 2},
        {"exponent without digits", "1e", 2},
        {"signed exponent without digits", "1e+", 3},
        {"cut literal", "tru", 3},
        {"wrong literal", "nulL", 3},
        {"literal then garbage", "truex", 4},
        {"unterminated string", "\"abc", 4},
        {"trailing content", "[1] x", 4},
        {"unknown escape", R"(["\x"])", 5},
        {"bytes not characters", "[\"\u00E9\",x]", 6},
        {"byte-order mark", "\xEF\xBB\xBF{}", 0},
        {"key not a string", "{1:2}", 1},
        {"unclosed array", "[", 1},
        {"comma then end", "{\"a\":1,", 7},
        {"raw control character", "\"a\tb\"", 5},
        {"lone high surrogate", R"("\uD800")", 8},
        {"lone low surrogate", R"("\uDC00x")", 9},
        {"ill-formed UTF-8", "\"\xC3\"", 3},
        {"encoded surrogate", "\"\xED\xA0\x80\"", 5},
        {"short unicode escape", R"("\u12")", 6},
        {"number beyond a double", "[1e400]", 6},
        {"number below a double", "-1e-400", 7},
        {"plus sign", "+1", 0},
        {"escaped quote keeps string open", R"("\")", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readError(c.input), "Invalid JSON at byte " + std::to_string(c.position) + ".");
    }
}

TEST(FirestoreJSONTest, BoundsNestingWhereItIsExceeded) {
    const std::size_t limit = kMaximumJsonNestingDepth;
    const std::string deepest = std::string(limit, '[') + std::string(limit, ']');
    // The innermost "{}" opens at byte limit, one level too deep, so objects and arrays share one
    // count.
    const std::string tooDeep = std::string(limit, '[') + "{}" + std::string(limit, ']');

    EXPECT_TRUE(firestoreValueFromJson(deepest).has_value());
    EXPECT_EQ(readError(tooDeep), "Invalid JSON at byte " + std::to_string(limit) + ".");
    EXPECT_EQ(readError(std::string(1000000, '[')),
              "Invalid JSON at byte " + std::to_string(limit) + ".");
    // The object takes one level and five bytes, so limit - 1 brackets still fit and the next one
    // stands at byte 5 + limit - 1, which is limit + 4.
    EXPECT_EQ(readError(R"({"a":)" + std::string(1000000, '[')),
              "Invalid JSON at byte " + std::to_string(limit + 4) + ".");
    std::string objects;
    for (int level = 0; level < 100000; ++level) {
        objects += R"({"a":)";
    }
    // Each level takes five bytes, so the first object beyond the bound starts at byte limit * 5.
    // The reader must stop there and not follow the other levels.
    EXPECT_EQ(readError(objects), "Invalid JSON at byte " + std::to_string(limit * 5) + ".");
}

TEST(FirestoreJSONTest, WrittenTextReadsBackEqual) {
    // Chosen so that the number rule changes nothing: the fractions stay doubles, and 1.2345e300
    // is too large for an integer. The control character, the empty key and the empty containers
    // cover text that needs escaping or has no content.
    const FirestoreValue value{FirestoreMap{
        {"title", FirestoreValue{"line\nbreak \"quoted\" /slash/ \u00E9\U0001F600\x01"}},
        {"2", FirestoreValue{0.1}},
        {"10", FirestoreValue{-1.5e-7}},
        {"big", FirestoreValue{1.2345e300}},
        {"count", jsonInteger(-9007199254740991)},
        {"nested", FirestoreValue{FirestoreArray{FirestoreValue{FirestoreMap{}},
                                                 FirestoreValue{FirestoreArray{}},
                                                 FirestoreValue{false}, FirestoreValue{}}}},
        {"", FirestoreValue{""}},
    }};

    EXPECT_EQ(read(written(value)), value);
}

// Random bytes drawn mostly from JSON's own characters, and mutations of a valid text, so that
// inputs get past the first byte.
std::string randomInput(std::mt19937_64& random) {
    static const std::string alphabet = "[]{}\":,.-+eE0123456789tfnrulsa\\/ \t\n\x01\x80\xC3\xE9";
    static const std::string sample =
        R"({"a":[1,-2.5e3,true,false,null,"x\u00e9\n"],"b":{"c":{}},"d":[[]],"e":"\ud83d\ude00"})";
    std::string input;
    if (random() % 2 == 0) {
        // Lengths run from 0 to 47, so empty input occurs too.
        const std::size_t length = random() % 48;
        for (std::size_t i = 0; i < length; ++i) {
            // About one byte in eight is drawn from all 256 values, the rest from the alphabet
            // above.
            input += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()];
        }
        return input;
    }
    input = sample;
    const std::size_t edits = 1 + random() % 4;
    // The emptiness check protects the modulo below, which needs a size above zero.
    for (std::size_t i = 0; i < edits && !input.empty(); ++i) {
        const std::size_t at = random() % input.size();
        const auto byte = static_cast<char>(random() % 256);
        switch (random() % 3) {
            case 0:
                input[at] = byte;
                break;
            case 1:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), byte);
                break;
            default:
                input.erase(at, 1);
        }
    }
    return input;
}

TEST(FirestoreJSONTest, RandomInputIsReadOrRejectedWithinItsLength) {
    // A fixed seed gives the same inputs in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        const std::string input = randomInput(random);
        const auto value = firestoreValueFromJson(input);
        if (!value) {
            const std::string& message = value.error().message;
            ASSERT_TRUE(message.starts_with("Invalid JSON at byte ")) << message;
            // The prefix checked above is 21 characters long, and stoul stops at the final full
            // stop.
            const std::size_t position = std::stoul(message.substr(21));
            // Equality is allowed because a fault at the end of the input is reported at its
            // length.
            ASSERT_LE(position, input.size()) << input;
            continue;
        }
        ++accepted;
        const auto text = jsonString(*value);
        ASSERT_TRUE(text.has_value()) << input;
        // Comparison starts from a value that was already read, so its numbers are normalised and
        // it must survive the round trip unchanged.
        ASSERT_EQ(firestoreValueFromJson(*text), *value) << input;
    }
    // Keeps the test from passing on rejections alone, which would leave the round trip above
    // unchecked.
    EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace quorla::firestore
