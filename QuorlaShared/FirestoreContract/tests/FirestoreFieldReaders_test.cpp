/*
 * Runs the Firestore field readers over shared constant values and checks either the content they
 * return or the exact error they report. Most tests hand a table of rows to expectReads, which
 * calls one reader per row with the same field, kind and document and compares the whole result
 * with one shared error when a refusal is expected. The array, placement revision, document root
 * and refusal table checks call their functions directly, because their arguments or results have
 * another shape. The constants are never changed, so the tests do not depend on their order.
 */
#include "FirestoreContract/FirestoreFieldReaders.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorla::firestore {
namespace {

constexpr auto kReaderKind = FirestoreEntityKind::list;
constexpr char kReaderDocument[] = "doc-1";
// A nested path rather than a plain key, so the checks also show that a reader puts the given path
// into its error unchanged.
constexpr char kReaderField[] = "items[2].name";

// The one error that expectReads accepts for a refused row. It carries document, kind and field,
// so a reader that mixes up or drops one of them fails even though it refused the value.
const FirestoreDocumentParseError kFieldError(kReaderDocument, kReaderKind, kReaderField);

// Unwraps the created timestamp at once, so callers must pass a pair that create accepts, such as
// 10 seconds and 5 nanoseconds.
FirestoreValue readerTimestamp(std::int64_t seconds, std::int64_t nanoseconds) {
    return FirestoreValue{FirestoreTimestampValue::create(seconds, nanoseconds).value()};
}

const FirestoreValue kReaderNull{FirestoreNull{}};
const FirestoreValue kReaderEmptyText{std::string()};
const FirestoreValue kReaderText{"abc"};
const FirestoreValue kReaderTrue{true};
const FirestoreValue kReaderFive{std::int64_t{5}};
const FirestoreValue kReaderArray{FirestoreArray{kReaderText, kReaderFive}};
const FirestoreValue kReaderMap{FirestoreMap{{"k", kReaderText}}};

// One row reads one value (a null pointer stands for an absent key) and expects its content, or
// the error of the field when `expected` is none.
template <class T>
struct ReaderCase {
    const char* name;
    const FirestoreValue* value;
    // When T is itself optional there are two levels of nothing: std::nullopt here means the
    // reader must fail, while an engaged optional that holds an empty T means it must succeed with
    // null.
    std::optional<T> expected;
};

// T cannot be deduced from a braced list of rows, so each call names it and leaves only the reader
// type to deduction.
template <class T, class Reader>
void expectReads(Reader reader, std::initializer_list<ReaderCase<T>> cases) {
    for (const auto& c : cases) {
        // Adds the row name to a failure message, since all rows fail at the same source line.
        SCOPED_TRACE(c.name);
        using Result = std::expected<T, FirestoreDocumentParseError>;
        // std::in_place and std::unexpect pick the branch by name. For the row "null" of a
        // nullable reader, *c.expected is an empty optional, and it still becomes a success that
        // holds an empty optional rather than an error.
        const Result expected =
            c.expected ? Result(std::in_place, *c.expected) : Result(std::unexpect, kFieldError);
        EXPECT_EQ(reader(c.value, kReaderField, kReaderKind, kReaderDocument), expected);
    }
}

TEST(FirestoreFieldReadersTest, TextReadersTellNullFromAbsent) {
    // The plain reader refuses null and an absent key alike, but empty text is content and must
    // come back as "".
    expectReads<std::string>(readStringField, {
                                                  {"text", &kReaderText, "abc"},
                                                  {"empty text", &kReaderEmptyText, ""},
                                                  {"null", &kReaderNull, std::nullopt},
                                                  {"absent", nullptr, std::nullopt},
                                                  {"integer", &kReaderFive, std::nullopt},
                                              });
    using Nullable = std::optional<std::string>;
    // Only the null row changes against the plain reader: it now succeeds with an empty optional.
    // An absent key is still an error, so a missing field cannot pass for one stored as null.
    expectReads<Nullable>(readNullableStringField,
                          {
                              {"text", &kReaderText, Nullable{"abc"}},
                              {"empty text", &kReaderEmptyText, Nullable{""}},
                              {"null", &kReaderNull, Nullable{}},
                              {"absent", nullptr, std::nullopt},
                              {"bool", &kReaderTrue, std::nullopt},
                          });
}

TEST(FirestoreFieldReadersTest, NumbersBoolsArraysAndMaps) {
    // 2^53+1 has no double of its own. It lies halfway between 2^53 and 2^53+2 and rounds to the
    // even neighbour, so the number reader yields 9007199254740992.0 instead of refusing the
    // integer.
    const FirestoreValue aboveSafe{std::int64_t{9007199254740993}};
    const FirestoreValue half{0.5};
    expectReads<double>(readNumberField, {
                                             {"integer", &kReaderFive, 5.0},
                                             {"double", &half, 0.5},
                                             {"2^53+1 as integer", &aboveSafe, 9007199254740992.0},
                                             {"bool", &kReaderTrue, std::nullopt},
                                             {"text", &kReaderText, std::nullopt},
                                             {"absent", nullptr, std::nullopt},
                                         });
    // No conversion from numbers takes place: the integer 5 is refused, not read as true.
    expectReads<bool>(readBoolField, {
                                         {"true", &kReaderTrue, true},
                                         {"integer", &kReaderFive, std::nullopt},
                                         {"null", &kReaderNull, std::nullopt},
                                     });
    expectReads<FirestoreMap>(readMapField,
                              {
                                  {"map", &kReaderMap, FirestoreMap{{"k", kReaderText}}},
                                  {"array", &kReaderArray, std::nullopt},
                                  {"null", &kReaderNull, std::nullopt},
                                  {"absent", nullptr, std::nullopt},
                              });

    const auto elements = readArrayField(&kReaderArray, kReaderField, kReaderKind, kReaderDocument);
    ASSERT_TRUE(elements.has_value());
    // Copying through iterators compares the elements whatever range type the reader returns. The
    // parentheses matter, as braces would build a vector of two iterators.
    EXPECT_EQ(std::vector(elements->begin(), elements->end()),
              (FirestoreArray{kReaderText, kReaderFive}));
    EXPECT_EQ(readArrayField(&kReaderMap, kReaderField, kReaderKind, kReaderDocument),
              std::unexpected(kFieldError));
    EXPECT_EQ(readArrayField(nullptr, kReaderField, kReaderKind, kReaderDocument),
              std::unexpected(kFieldError));
}

TEST(FirestoreFieldReadersTest, MapReaderTakesATimestampAsItsMapView) {
    const FirestoreValue timestamp = readerTimestamp(10, 5);

    const auto map = readMapField(&timestamp, kReaderField, kReaderKind, kReaderDocument);

    ASSERT_TRUE(map.has_value());
    // The map view lists nanoseconds before seconds. The check compares keys in order, so swapping
    // them fails here even though map equality ignores order.
    EXPECT_EQ(map->keys(), (std::vector<std::string>{"nanoseconds", "seconds"}));
    EXPECT_EQ(*map->find("nanoseconds"), FirestoreValue{std::int64_t{5}});
    EXPECT_EQ(*map->find("seconds"), FirestoreValue{std::int64_t{10}});
}

TEST(FirestoreFieldReadersTest, TimestampReadersTakeTimestampsAndTheirMaps) {
    using Timestamp = FirestoreTimestampValue;
    const Timestamp expected = FirestoreTimestampValue::create(10, 5).value();
    const FirestoreValue timestamp = readerTimestamp(10, 5);
    // Mixes a double 10.0 with an integer 5 on purpose: both count as whole numbers, so this map
    // must read as the same timestamp as the native value.
    const FirestoreValue asMap{
        FirestoreMap{{"seconds", FirestoreValue{10.0}}, {"nanoseconds", kReaderFive}}};
    // 1e12 is a whole number of seconds, so the row is refused for its size and not for its type.
    const FirestoreValue outOfRange{
        FirestoreMap{{"seconds", FirestoreValue{1e12}}, {"nanoseconds", kReaderFive}}};
    expectReads<Timestamp>(readTimestampField, {
                                                   {"timestamp", &timestamp, expected},
                                                   {"map of two numbers", &asMap, expected},
                                                   {"map out of range", &outOfRange, std::nullopt},
                                                   {"null", &kReaderNull, std::nullopt},
                                                   {"absent", nullptr, std::nullopt},
                                                   {"integer", &kReaderFive, std::nullopt},
                                               });
    using Nullable = std::optional<Timestamp>;
    // Null gives a success without a timestamp, while an absent key and a value of another type
    // remain errors.
    expectReads<Nullable>(readNullableTimestampField,
                          {
                              {"timestamp", &timestamp, Nullable{expected}},
                              {"null", &kReaderNull, Nullable{}},
                              {"absent", nullptr, std::nullopt},
                              {"text", &kReaderText, std::nullopt},
                          });
}

TEST(FirestoreFieldReadersTest, IdentifierReadersRefuseEmptyTextAndOtherCases) {
    // Unlike the plain text reader, an identifier reader also refuses empty text, so an accepted
    // field never yields an empty id.
    expectReads<domain::UserId>(readUserIdField, {
                                                     {"text", &kReaderText, domain::UserId{"abc"}},
                                                     {"empty", &kReaderEmptyText, std::nullopt},
                                                     {"integer", &kReaderFive, std::nullopt},
                                                     {"absent", nullptr, std::nullopt},
                                                 });
    expectReads<domain::WorkspaceId>(readWorkspaceIdField,
                                     {
                                         {"text", &kReaderText, domain::WorkspaceId{"abc"}},
                                         {"empty", &kReaderEmptyText, std::nullopt},
                                         {"null", &kReaderNull, std::nullopt},
                                     });
}

TEST(FirestoreFieldReadersTest, PlacementRevisionIsAWholeNumberFrom1To2To53Minus1) {
    // readPlacementRevision takes the whole body and looks up the key itself, so its error names
    // "placementRevision" and not the path used by the other tests.
    const FirestoreDocumentParseError revisionError(kReaderDocument, kReaderKind,
                                                    "placementRevision");
    struct Case {
        const char* name;
        std::optional<FirestoreValue> value;  // none: the key is absent
        std::optional<std::int64_t> expected;
    };
    // The rows sit on both sides of each bound: 1 passes and 0 fails, 9007199254740991 passes as
    // integer and as double, and 2^53 fails. From 2^53 on, a double can no longer tell neighbours
    // apart, as 2^53+1 rounds to 2^53. NaN and infinity must be refused before any conversion to
    // an integer, which would be undefined for them.
    const Case cases[] = {
        {"integer 1", FirestoreValue{std::int64_t{1}}, 1},
        {"double 2.0", FirestoreValue{2.0}, 2},
        {"largest", FirestoreValue{std::int64_t{9007199254740991}}, 9007199254740991},
        {"largest as double", FirestoreValue{9007199254740991.0}, 9007199254740991},
        {"zero", FirestoreValue{std::int64_t{0}}, std::nullopt},
        {"negative", FirestoreValue{std::int64_t{-3}}, std::nullopt},
        {"fraction", FirestoreValue{1.5}, std::nullopt},
        {"2^53", FirestoreValue{9007199254740992.0}, std::nullopt},
        {"integer 2^53+1", FirestoreValue{std::int64_t{9007199254740993}}, std::nullopt},
        {"NaN", FirestoreValue{std::numeric_limits<double>::quiet_NaN()}, std::nullopt},
        {"infinity", FirestoreValue{std::numeric_limits<double>::infinity()}, std::nullopt},
        {"text", FirestoreValue{"5"}, std::nullopt},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unrelated key keeps the body from being empty, so the absent row tests a missing key
        // in a filled map.
        FirestoreMap body{{"other", kReaderText}};
        if (c.value) {
            body.set("placementRevision", *c.value);
        }

        const auto revision = readPlacementRevision(body, kReaderKind, kReaderDocument);

        if (c.expected) {
            // Comparing an expected with a plain value is true only if it holds a value, so an
            // error fails here without a separate check.
            EXPECT_EQ(revision, *c.expected);
        } else {
            EXPECT_EQ(revision, std::unexpected(revisionError));
        }
    }
}

TEST(FirestoreFieldReadersTest, DocumentRootMustBeAMap) {
    const auto root = readDocumentMap(kReaderMap, FirestoreEntityKind::task, "t1");
    ASSERT_TRUE(root.has_value());
    // Compares addresses, not contents: the reader returns a pointer to the map inside the given
    // value. A caller must therefore keep that value alive while it uses the root.
    EXPECT_EQ(*root, kReaderMap.getIf<FirestoreMap>());
    // A root has no field name, so the error uses "$" as its path.
    EXPECT_EQ(readDocumentMap(kReaderArray, FirestoreEntityKind::task, "t1"),
              std::unexpected(FirestoreDocumentParseError("t1", FirestoreEntityKind::task, "$")));
}

TEST(FirestoreFieldReadersTest, RefusalFieldsFollowTheTableInOrderThenTheFallback) {
    // The code "A_INVALID" appears twice to fix the rule for duplicates: the search stops at the
    // first match, giving "a" and never "later".
    constexpr FirestoreRefusalField kTable[] = {
        {"A_INVALID", "a"},
        {"B_INVALID", "b"},
        {"A_INVALID", "later"},
    };

    EXPECT_EQ(fieldOfRefusal("A_INVALID", kTable, "rest"), "a");
    EXPECT_EQ(fieldOfRefusal("B_INVALID", kTable, "rest"), "b");
    EXPECT_EQ(fieldOfRefusal("C_INVALID", kTable, "rest"), "rest");
    // Codes are compared with case, so the lower-case spelling matches no row and gets the
    // fallback.
    EXPECT_EQ(fieldOfRefusal("a_invalid", kTable, "rest"), "rest");
}

}  // namespace
}  // namespace quorla::firestore
