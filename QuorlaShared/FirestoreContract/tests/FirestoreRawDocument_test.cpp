/*
 * Checks the tagged text format for raw Firestore documents, in which each value is an object with
 * a type and a map is a list of key and value pairs. Encoding sorts the keys and refuses
 * non-finite numbers; decoding reports one of four messages and keeps the pairs in the order
 * given. Unlike plain JSON, the format keeps timestamps apart from maps, but numbers are still
 * normalised and maps shaped like timestamps become timestamps. The helpers unwrap results, and
 * the later tests cover alternative spellings, nesting bounds and random edits.
 */
#include "FirestoreContract/FirestoreRawDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unordered_set>

namespace quorla::firestore {
namespace {

// The tests tell the kinds of failure apart by these exact texts, so a change of wording in the
// codec must be repeated here.
const std::string kNotFinite = "Firestore raw documents cannot contain non-finite numbers.";
const std::string kInvalidJson = "Firestore raw document is not valid JSON.";
const std::string kRootNotMap = "Firestore raw document root must be a map.";
const std::string kInvalidValue = "Firestore raw document contains an invalid tagged value.";
const std::string kInvalidMap = "Firestore raw document contains an invalid tagged map.";

FirestoreValue rawInteger(std::int64_t value) {
    return FirestoreValue{value};
}

FirestoreValue rawTimestamp(std::int64_t seconds, std::int64_t nanoseconds) {
    return FirestoreValue{FirestoreTimestampValue::create(seconds, nanoseconds).value()};
}

std::string encoded(const FirestoreMap& body) {
    auto text = encodeFirestoreRawDocument(body);
    EXPECT_TRUE(text.has_value()) << text.error().message;
    return text.value_or("");
}

FirestoreMap decoded(std::string_view text) {
    auto body = decodeFirestoreRawDocument(text);
    EXPECT_TRUE(body.has_value()) << text << ": " << body.error().message;
    // The check above is non-fatal, so a failed decode continues with an empty map and the
    // caller's comparison fails as well.
    return body.value_or(FirestoreMap{});
}

std::string decodeError(std::string_view text) {
    auto body = decodeFirestoreRawDocument(text);
    // "decoded" marks success and equals none of the messages, so unexpected acceptance shows up
    // in a comparison.
    return body ? "decoded" : body.error().message;
}

TEST(FirestoreRawDocumentTest, EncodesKeysInCodePointOrderWhateverTheInsertionOrder) {
    const FirestoreMap body{
        {"title", FirestoreValue{"x"}}, {"count", rawInteger(2)}, {"at", rawTimestamp(5, 7)}};
    const FirestoreMap reordered{
        {"at", rawTimestamp(5, 7)}, {"title", FirestoreValue{"x"}}, {"count", rawInteger(2)}};
    // Both bodies must give this one text with "at", "count" and "title" sorted, so equal bodies
    // can be compared by their encoded form.
    const std::string expected =
        R"({"type":"map","value":[["at",{"type":"timestamp","seconds":5,"nanoseconds":7}],)"
        R"(["count",{"type":"number","value":2}],["title",{"type":"string","value":"x"}]]})";

    EXPECT_EQ(encoded(body), expected);
    EXPECT_EQ(encoded(reordered), expected);
    EXPECT_EQ(decoded(expected), body);
    // The type tag keeps the value a timestamp, where plain JSON text would give back a map.
    EXPECT_TRUE(decoded(expected).find("at")->is<FirestoreTimestampValue>());
}

TEST(FirestoreRawDocumentTest, EncodesEveryCase) {
    const FirestoreMap body{
        {"b", FirestoreValue{true}},
        {"n", FirestoreValue{}},
        {"l", FirestoreValue{FirestoreArray{FirestoreValue{2.5}, FirestoreValue{"a/b"}}}},
        {"m", FirestoreValue{FirestoreMap{{"10", rawInteger(-1)}, {"9", FirestoreValue{}}}}},
    };

    // Inside "m" the key "10" comes before "9", because keys are sorted as text here. Enumerating
    // the map would give 9 first.
    EXPECT_EQ(encoded(body), R"({"type":"map","value":[["b",{"type":"boolean","value":true}],)"
                             R"(["l",{"type":"array","value":[{"type":"number","value":2.5},)"
                             R"({"type":"string","value":"a/b"}]}],)"
                             R"(["m",{"type":"map","value":[["10",{"type":"number","value":-1}],)"
                             R"(["9",{"type":"null"}]]}],["n",{"type":"null"}]]})");
    EXPECT_EQ(encoded(FirestoreMap{}), R"({"type":"map","value":[]})");
    EXPECT_EQ(decoded(R"({"type":"map","value":[]})"), FirestoreMap{});
    // Holds although encoding reordered the keys, since map equality ignores order.
    EXPECT_EQ(decoded(encoded(body)), body);
    // The encoder also takes a single value that is not a map, while decoding insists on a map at
    // the root.
    EXPECT_EQ(encodeFirestoreRawDocument(FirestoreValue{}), R"({"type":"null"})");
}

TEST(FirestoreRawDocumentTest, NumbersComeBackThroughTheNumberRule) {
    struct Case {
        const char* name;
        FirestoreValue stored;
        FirestoreValue readBack;
    };
    // Each row pairs a stored value with what one round trip makes of it. The largest integer
    // becomes the double 2^63, which is too big to turn back into an integer, while 2^53+1 loses
    // its last unit but stays an integer.
    const Case cases[] = {
        {"whole double", FirestoreValue{3.0}, rawInteger(3)},
        {"fraction", FirestoreValue{2.5}, FirestoreValue{2.5}},
        {"largest integer", rawInteger(std::numeric_limits<std::int64_t>::max()),
         FirestoreValue{9223372036854775808.0}},
        {"beyond 2^53", rawInteger(9007199254740993), rawInteger(9007199254740992)},
        {"negative zero", FirestoreValue{-0.0}, rawInteger(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FirestoreMap back = decoded(encoded(FirestoreMap{{"n", c.stored}}));
        EXPECT_EQ(back, (FirestoreMap{{"n", c.readBack}}));
    }
    // The whole double is written as 3 without a fraction, so its text is the same as that of the
    // integer 3.
    EXPECT_EQ(encoded(FirestoreMap{{"n", FirestoreValue{3.0}}}),
              R"({"type":"map","value":[["n",{"type":"number","value":3}]]})");
}

TEST(FirestoreRawDocumentTest, RefusesNonFiniteNumbersAtAnyDepth) {
    // The infinity sits in an array within a map, after a valid entry, so the encoder must search
    // the nested values and return an error without any text.
    const FirestoreMap body{
        {"ok", rawInteger(1)},
        {"v",
         FirestoreValue{FirestoreMap{{"list", FirestoreValue{FirestoreArray{FirestoreValue{
                                                  std::numeric_limits<double>::infinity()}}}}}}},
    };

    EXPECT_EQ(encodeFirestoreRawDocument(body),
              std::unexpected(FirestoreRawDocumentError{kNotFinite}));
    EXPECT_EQ(encodeFirestoreRawDocument(FirestoreValue{std::numeric_limits<double>::quiet_NaN()}),
              std::unexpected(FirestoreRawDocumentError{kNotFinite}));
}

TEST(FirestoreRawDocumentTest, StoresTimestampShapedMapsAsTimestamps) {
    // Whole seconds and nanoseconds are enough to count as a timestamp. The extra "zone" does not
    // prevent that and is lost on encoding.
    const FirestoreMap shaped{
        {"seconds", rawInteger(5)}, {"nanoseconds", rawInteger(7)}, {"zone", FirestoreValue{"x"}}};
    // 5.5 seconds is not a whole number, so this map keeps its type and comes back unchanged.
    const FirestoreMap notShaped{{"seconds", FirestoreValue{5.5}}, {"nanoseconds", rawInteger(7)}};

    EXPECT_EQ(decoded(encoded(FirestoreMap{{"at", FirestoreValue{shaped}}})),
              (FirestoreMap{{"at", rawTimestamp(5, 7)}}));
    EXPECT_EQ(decoded(encoded(FirestoreMap{{"at", FirestoreValue{notShaped}}})),
              (FirestoreMap{{"at", FirestoreValue{notShaped}}}));
    // The rule applies at the root too, so a body can encode to a timestamp instead of a map.
    EXPECT_EQ(encoded(shaped), R"({"type":"timestamp","seconds":5,"nanoseconds":7})");
    // Decoding turns such a root back into a map, with nanoseconds first and without "zone".
    EXPECT_EQ(decoded(encoded(shaped)).keys(),
              (std::vector<std::string>{"nanoseconds", "seconds"}));
}

TEST(FirestoreRawDocumentTest, DecodingIgnoresMembersItDoesNotUse) {
    // A null tag with a value and an unknown member beside the map are both accepted, and neither
    // leaves a trace in the result.
    EXPECT_EQ(decoded(R"({"type":"map","value":[["a",{"type":"null","value":5}]],"extra":1})"),
              (FirestoreMap{{"a", FirestoreValue{}}}));
}

// The written form is read without a JSON tree; any other spelling of the same JSON must read
// the same, in the same key order, and a fault anywhere keeps the message of the first kind.
TEST(FirestoreRawDocumentTest, ReadsTheWrittenFormAsAnyOtherSpellingOfIt) {
    struct Case {
        const char* name;
        const char* written;
        const char* respelt;
    };
    // In each row the first text is exactly what the encoder writes and the second says the same
    // with other spacing, member order, escapes or number forms. For example 25e-1 is 2.5, -0.0
    // reads as 0, and 1E2 is 100. The third row has whole numbers of 15 and 16 digits, so lengths
    // on both sides of that step are read alike.
    const Case cases[] = {
        {"whitespace and member order",
         R"({"type":"map","value":[["a",{"type":"null"}],["b",{"type":"string","value":"xé\n"}]]})",
         R"( { "value" : [ ["a",{"type":"null"}] , [ "b" , { "value":"x\u00e9\n",)"
         R"( "type":"string" } ] ] , "type" : "map" } )"},
        {"numbers",
         R"({"type":"map","value":[["e",{"type":"number","value":1e-05}],)"
         R"(["f",{"type":"number","value":2.5}],["i",{"type":"number","value":0}],)"
         R"(["w",{"type":"number","value":100}]]})",
         R"({"type":"map","value":[["e",{"type":"number","value":0.00001}],)"
         R"(["f",{"type":"number","value":25e-1}],["i",{"type":"number","value":-0.0}],)"
         R"(["w",{"type":"number","value":1E2}]]})"},
        {"whole numbers of 15 digits and more",
         R"({"type":"map","value":[["a",{"type":"number","value":-123456789012345}],)"
         R"(["b",{"type":"number","value":999999999999999}],)"
         R"(["c",{"type":"number","value":1234567890123456}],)"
         R"(["d",{"type":"number","value":-7}]]})",
         R"({"type":"map","value":[["a",{"type":"number","value":-1.23456789012345e14}],)"
         R"(["b",{"type":"number","value":9.99999999999999E+14}],)"
         R"(["c",{"type":"number","value":1234567890123456.0}],)"
         R"(["d",{"type":"number","value":-7.0}]]})"},
        {"escaped and non-ASCII keys and texts",
         R"({"type":"map","value":[["a\"b",{"type":"string","value":"\\"}],)"
         R"(["é",{"type":"string","value":"日本"}]]})",
         R"({"type":"map","value":[["a\u0022b",{"type":"string","value":"\u005c"}],)"
         R"(["\u00e9",{"type":"string","value":"\u65e5\u672c"}]]})"},
        {"nested arrays, maps, booleans and timestamps",
         R"({"type":"map","value":[["l",{"type":"array","value":[{"type":"boolean","value":true},)"
         R"({"type":"map","value":[]},{"type":"array","value":[]},)"
         R"({"type":"timestamp","seconds":5,"nanoseconds":7}]}]]})",
         R"({"type":"map","value":[["l",{"type":"array","value":[{"value":true,"type":"boolean"},)"
         R"({"type":"map","value":[]},{"type":"array","value":[ ]},)"
         R"({"nanoseconds":7,"type":"timestamp","seconds":5.0}]}]]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FirestoreMap written = decoded(c.written);
        const FirestoreMap respelt = decoded(c.respelt);
        EXPECT_EQ(written, respelt);
        // Map equality ignores order, so the keys are compared separately to show that both
        // spellings also enumerate alike.
        EXPECT_EQ(written.keys(), respelt.keys());
        // Confirms that the first text really is in the encoder's own form. Without this a row
        // could drift and no longer exercise the reader for that form.
        EXPECT_EQ(encoded(written), c.written);
    }
    // Keys the writer would have sorted: the fast reader gives up and the order stays as given.
    const FirestoreMap unsorted = decoded(
        R"({"type":"map","value":[["b",{"type":"null"}],["a",{"type":"boolean","value":true}]]})");
    EXPECT_EQ(unsorted.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(unsorted, (FirestoreMap{{"a", FirestoreValue{true}}, {"b", FirestoreValue{}}}));
    // Two faults in one text: a repeated key, then a stray x after the end. The JSON fault must
    // win although it comes later, while the same text without the x below reports the map fault.
    const std::string repeatedKeyThenBadJson =
        R"({"type":"map","value":[["a",{"type":"null"}],["a",{"type":"null"}]]}x)";
    EXPECT_EQ(decodeError(repeatedKeyThenBadJson), kInvalidJson);
    EXPECT_EQ(
        decodeError(R"({"type":"map","value":[["a",{"type":"null"}],["a",{"type":"null"}]]})"),
        kInvalidMap);
    // The leading zero breaks the JSON, which is reported ahead of the root not being a map.
    EXPECT_EQ(decodeError(R"({"type":"number","value":01})"), kInvalidJson);
    // The nanoseconds are a valid JSON number but too large for a timestamp, and that is reported
    // as an invalid value.
    EXPECT_EQ(decodeError(R"({"type":"timestamp","seconds":5,"nanoseconds":1e10})"), kInvalidValue);
    EXPECT_EQ(decodeError(R"({"type":"string","value":"a"})"), kRootNotMap);
}

TEST(FirestoreRawDocumentTest, ReportsEachKindOfFailure) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Puts a tagged value under the key "k" of a valid root map, so that the value under test is
    // the only fault.
    const auto inMap = [](const std::string& tagged) {
        return R"({"type":"map","value":[["k",)" + tagged + "]]}";
    };
    // The rows also fix which message wins. A tagged string as root is a wrong root, but an
    // untagged "[]" is an invalid value. A map whose value is not a list is an invalid value,
    // while a malformed pair inside the list is an invalid map. In the last row the second "a"
    // holds an untagged 5, yet the repeated key is reported because it is checked first.
    const Case cases[] = {
        {"unclosed bracket", R"({"type":"map","value":[)", kInvalidJson},
        {"not JSON", "tagged", kInvalidJson},
        {"string root", R"({"type":"string","value":"x"})", kRootNotMap},
        {"array root", R"({"type":"array","value":[]})", kRootNotMap},
        {"untagged root", "[]", kInvalidValue},
        {"capitalised type", inMap(R"({"type":"Boolean","value":true})"), kInvalidValue},
        {"missing type", inMap(R"({"value":true})"), kInvalidValue},
        {"type not a string", inMap(R"({"type":1})"), kInvalidValue},
        {"boolean holding a number", inMap(R"({"type":"boolean","value":1})"), kInvalidValue},
        {"number holding text", inMap(R"({"type":"number","value":"1"})"), kInvalidValue},
        {"number without value", inMap(R"({"type":"number"})"), kInvalidValue},
        {"string holding null", inMap(R"({"type":"string","value":null})"), kInvalidValue},
        {"array holding a map", inMap(R"({"type":"array","value":{}})"), kInvalidValue},
        {"untagged array element", inMap(R"({"type":"array","value":[1]})"), kInvalidValue},
        {"map holding an object", R"({"type":"map","value":{}})", kInvalidValue},
        {"nanoseconds too large",
         inMap(R"({"type":"timestamp","seconds":5,"nanoseconds":1000000000})"), kInvalidValue},
        {"timestamp without seconds", inMap(R"({"type":"timestamp","nanoseconds":0})"),
         kInvalidValue},
        {"pair of one", R"({"type":"map","value":[["a"]]})", kInvalidMap},
        {"pair not an array", R"({"type":"map","value":["a"]})", kInvalidMap},
        {"numeric key", R"({"type":"map","value":[[1,{"type":"null"}]]})", kInvalidMap},
        {"repeated key", R"({"type":"map","value":[["a",{"type":"null"}],["a",{"type":"null"}]]})",
         kInvalidMap},
        {"repeated key checked before its value",
         R"({"type":"map","value":[["a",{"type":"null"}],["a",5]]})", kInvalidMap},
    };
    // Collects the distinct errors, which also exercises their hash and equality.
    std::unordered_set<FirestoreRawDocumentError> kinds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeError(c.text), c.message);
        kinds.insert(decodeFirestoreRawDocument(c.text).error());
    }
    // Invalid JSON, wrong root, invalid value and invalid map. The message for non-finite numbers
    // belongs to encoding and does not occur here.
    EXPECT_EQ(kinds.size(), 4U);
}

TEST(FirestoreRawDocumentTest, DecodesARootTimestampAsItsMap) {
    // The root may be a timestamp, unlike the string and array roots refused above, because it can
    // be shown as a map of two integers.
    EXPECT_EQ(decoded(R"({"type":"timestamp","seconds":5,"nanoseconds":7})"),
              (FirestoreMap{{"nanoseconds", rawInteger(7)}, {"seconds", rawInteger(5)}}));
}

// Builds maps nested through the single key "k" around a null. Zero levels give the bare null, and
// each further level adds one object and two arrays of JSON nesting.
std::string nestedMaps(std::size_t levels) {
    std::string text;
    for (std::size_t level = 0; level < levels; ++level) {
        text += R"({"type":"map","value":[["k",)";
    }
    text += R"({"type":"null"})";
    for (std::size_t level = 0; level < levels; ++level) {
        text += "]]}";
    }
    return text;
}

TEST(FirestoreRawDocumentTest, BoundsTaggedNesting) {
    EXPECT_EQ(decodeError(nestedMaps(kMaximumTaggedNestingDepth)), "decoded");
    // One level too many is still accepted as JSON but refused as a tagged value, so the two
    // bounds give different messages. With 100000 levels, about 300000 deep in JSON, the JSON
    // bound is met first.
    EXPECT_EQ(decodeError(nestedMaps(kMaximumTaggedNestingDepth + 1)), kInvalidValue);
    EXPECT_EQ(decodeError(nestedMaps(100000)), kInvalidJson);
}

TEST(FirestoreRawDocumentTest, RandomTextIsDecodedOrRejectedWithoutACrash) {
    // Starts from encoded text, so a lightly edited copy has a good chance of still decoding.
    const std::string sample = encoded(FirestoreMap{
        {"title", FirestoreValue{"x"}},
        {"at", rawTimestamp(5, 7)},
        {"list",
         FirestoreValue{FirestoreArray{rawInteger(1), FirestoreValue{true},
                                       FirestoreValue{FirestoreMap{{"a", FirestoreValue{}}}}}}},
        {"ratio", FirestoreValue{0.25}},
    });
    std::mt19937_64 random(11);
    int decodedCount = 0;
    for (int round = 0; round < 10000; ++round) {
        std::string text = sample;
        // Every fourth round uses up to 63 arbitrary bytes instead, which tests input that does
        // not resemble the format at all.
        if (round % 4 == 0) {
            text.resize(random() % 64);
            for (char& byte : text) {
                byte = static_cast<char>(random() % 256);
            }
        } else {
            // At most three bytes are erased from a much longer sample, so the text never becomes
            // empty and the modulo below stays defined.
            const std::size_t edits = 1 + random() % 3;
            for (std::size_t i = 0; i < edits; ++i) {
                const std::size_t at = random() % text.size();
                // Replacement bytes come from the sample itself, which keeps the text close to the
                // format and lets faults reach deeper than the first byte.
                const auto byte = sample[random() % sample.size()];
                if (random() % 2 == 0) {
                    text[at] = byte;
                } else {
                    text.erase(at, 1);
                }
            }
        }
        const auto body = decodeFirestoreRawDocument(text);
        // A rejected text needs no further check: it is enough that decoding returned.
        if (!body) {
            continue;
        }
        ++decodedCount;
        // Once through the codec a body is a fixed point: it encodes to text that decodes to an
        // equal body and encodes again to the same text.
        const auto once = encodeFirestoreRawDocument(*body);
        // A body that came from decoding holds no non-finite number, so encoding it must succeed.
        ASSERT_TRUE(once.has_value()) << text;
        const auto again = decodeFirestoreRawDocument(*once);
        ASSERT_TRUE(again.has_value()) << text;
        ASSERT_EQ(encodeFirestoreRawDocument(*again), once) << text;
    }
    // Makes sure that enough edited texts decode for the checks in the loop to mean something.
    EXPECT_GT(decodedCount, 100);
}

}  // namespace
}  // namespace quorla::firestore
