/*
 * Checks the way from Firestore wire values to document values, and from a fetched document to a
 * sync document. Single values go through firestoreValue; whole documents go through the
 * snapshot's convert(), which also yields the id, path, cache flag and update time. Two error
 * types are kept apart: FirestoreValueConversionError for a value that is unsupported or out of
 * range, and FirestoreSyncError for a document that is missing, misnamed or without a timestamp in
 * updatedAt.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversion.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/testing/FirestoreProtoValues.h"
#include "FirebaseAdapters/testing/ThrownValue.h"

namespace quorla::firebase_adapters {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;
namespace wire = testing;
namespace v1 = google::firestore::v1;

// The result of create is dereferenced unchecked, so pass only seconds and nanoseconds in range.
// Invalid times are built as wire values instead.
FirestoreValue timestamp(std::int64_t seconds, std::int64_t nanoseconds) {
    return {*firestore::FirestoreTimestampValue::create(seconds, nanoseconds)};
}

// The conversion's error, or none when it converts.
std::optional<FirestoreValueConversionError> conversionFailure(const v1::Value& value) {
    return wire::thrownValue<FirestoreValueConversionError>([&] { (void)firestoreValue(value); });
}

// The defaults describe a document that exists and came from the server. The snapshot shares the
// document as const, so it can be copied into the case tables without copying the message.
FirestoreSyncDocumentSnapshot snapshotOf(v1::Document document, bool exists = true,
                                         bool fromCache = false) {
    return {.exists = exists,
            .fromCache = fromCache,
            .document = std::make_shared<const v1::Document>(std::move(document))};
}

// The counterpart of conversionFailure for whole documents. It looks for FirestoreSyncError, so it
// suits failures of the document and not those of a single field's value.
std::optional<FirestoreSyncError> conversionSyncFailure(
    const FirestoreSyncDocumentSnapshot& snapshot) {
    return wire::thrownValue<FirestoreSyncError>([&] { (void)snapshot.convert(); });
}

TEST(FirestoreValueConversionTest, ConvertsEachKindToItsCase) {
    struct Case {
        const char* name;
        v1::Value wire;
        FirestoreValue expected;
    };
    // The two timestamps are the first second of year 1 and the last nanosecond of year 9999, the
    // ends of the accepted range. The map lists b before a on the wire and a before b in the
    // expectation, since key order carries no meaning; the array's order does.
    const std::vector<Case> cases = {
        {"null", wire::nullValue(), {firestore::FirestoreNull{}}},
        {"true stays bool", wire::booleanValue(true), {true}},
        {"false stays bool", wire::booleanValue(false), {false}},
        {"1.0 stays double", wire::doubleValue(1.0), {1.0}},
        {"largest integer",
         wire::integerValue(std::numeric_limits<std::int64_t>::max()),
         {std::numeric_limits<std::int64_t>::max()}},
        {"smallest integer",
         wire::integerValue(std::numeric_limits<std::int64_t>::min()),
         {std::numeric_limits<std::int64_t>::min()}},
        {"string", wire::stringValue("täglich"), {std::string("täglich")}},
        {"earliest timestamp", wire::timestampValue(-62135596800, 0), timestamp(-62135596800, 0)},
        {"latest timestamp", wire::timestampValue(253402300799, 999999999),
         timestamp(253402300799, 999999999)},
        {"array in order",
         wire::arrayValue({wire::integerValue(2), wire::stringValue("a")}),
         {firestore::FirestoreArray{{std::int64_t{2}}, {std::string("a")}}}},
        {"map",
         wire::mapValue({{"b", wire::booleanValue(true)}, {"a", wire::nullValue()}}),
         {FirestoreMap{{"a", {firestore::FirestoreNull{}}}, {"b", {true}}}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        const auto converted = firestoreValue(row.wire);

        EXPECT_EQ(converted, row.expected);
        // Equality tells integer from double, so a case that changed kind fails above; the
        // storage index makes the case itself visible in a failure.
        EXPECT_EQ(converted.storage.index(), row.expected.storage.index());
    }
}

// Bytes, references, geographic points, field references and functions are legitimate wire kinds,
// but the document model has no case for them. They must raise an error and not be dropped or
// turned into null.
TEST(FirestoreValueConversionTest, RefusesWhatHasNoDocumentValue) {
    v1::Value bytes;
    bytes.set_bytes_value("\x01\x02");
    v1::Value reference;
    reference.set_reference_value("projects/p/databases/(default)/documents/a/b");
    v1::Value fieldReference;
    fieldReference.set_field_reference_value("a");
    v1::Value function;
    function.mutable_function_value()->set_name("sum");
    struct Case {
        const char* name;
        v1::Value wire;
        FirestoreValueConversionError expected;
    };
    // The timestamp rows lie one step outside the range: one second before or after it, and
    // nanoseconds of -1 and 1000000000, where 0 to 999999999 is allowed. The nested rows check
    // that an inner error comes out of the recursion unchanged.
    const std::vector<Case> cases = {
        {"unset", v1::Value(), FirestoreValueConversionError::unsupportedValue},
        {"bytes", bytes, FirestoreValueConversionError::unsupportedValue},
        {"reference", reference, FirestoreValueConversionError::unsupportedValue},
        {"geographic point", wire::geoPointValue(1, 2),
         FirestoreValueConversionError::unsupportedValue},
        {"field reference", fieldReference, FirestoreValueConversionError::unsupportedValue},
        {"function", function, FirestoreValueConversionError::unsupportedValue},
        {"geographic point in an array in a map",
         wire::mapValue(
             {{"a", wire::arrayValue({wire::integerValue(1), wire::geoPointValue(0, 0)})}}),
         FirestoreValueConversionError::unsupportedValue},
        {"infinity", wire::doubleValue(std::numeric_limits<double>::infinity()),
         FirestoreValueConversionError::nonFiniteNumber},
        {"NaN", wire::doubleValue(std::numeric_limits<double>::quiet_NaN()),
         FirestoreValueConversionError::nonFiniteNumber},
        {"a second before 0001", wire::timestampValue(-62135596801, 0),
         FirestoreValueConversionError::invalidTimestamp},
        {"a second after 9999", wire::timestampValue(253402300800, 0),
         FirestoreValueConversionError::invalidTimestamp},
        {"nanoseconds 1000000000", wire::timestampValue(0, 1000000000),
         FirestoreValueConversionError::invalidTimestamp},
        {"nanoseconds -1", wire::timestampValue(0, -1),
         FirestoreValueConversionError::invalidTimestamp},
        {"a bad timestamp deep in an array",
         wire::arrayValue({wire::arrayValue({wire::timestampValue(0, -1)})}),
         FirestoreValueConversionError::invalidTimestamp},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(conversionFailure(row.wire), row.expected);
    }
}

// All three fields are bad, each with a different error: a is unsupported, m an invalid timestamp,
// z not finite. A protobuf map has no fixed iteration order, so the keys must be visited sorted
// for the reported error to be the same on each run; here a wins.
TEST(FirestoreValueConversionTest, ReportsTheFailureOfTheFirstKeyInByteOrder) {
    const auto wire =
        wire::mapValue({{"z", wire::doubleValue(std::numeric_limits<double>::infinity())},
                        {"a", wire::geoPointValue(0, 0)},
                        {"m", wire::timestampValue(0, -1)}});

    EXPECT_EQ(conversionFailure(wire), FirestoreValueConversionError::unsupportedValue);
}

TEST(FirestoreValueConversionTest, RemoteDocumentTakesIdentifierPathCacheFlagAndUpdateTime) {
    // The last two arguments are exists and fromCache.
    const auto snapshot = snapshotOf(
        wire::document("workspaces/w1/tasks/t1", {{"updatedAt", wire::timestampValue(5, 7)},
                                                  {"title", wire::stringValue("Milk")}}),
        true, true);

    const auto converted = snapshot.convert();

    // The id is the last segment of the path, and the path is given relative to the database's
    // documents, without the prefix of the full name.
    EXPECT_EQ(converted.documentId, "t1");
    EXPECT_EQ(converted.documentPath, "workspaces/w1/tasks/t1");
    EXPECT_TRUE(converted.fromCache);
    EXPECT_EQ(converted.updatedAt, FirestoreSyncTimestamp(5, 7));
    EXPECT_EQ(converted.data,
              (FirestoreMap{{"updatedAt", timestamp(5, 7)}, {"title", {std::string("Milk")}}}));
}

TEST(FirestoreValueConversionTest, RemoteDocumentWithoutATimestampUpdatedAtFailsSync) {
    struct Case {
        const char* name;
        FirestoreSyncDocumentSnapshot snapshot;
    };
    // Each row has a single defect. The missing document, for example, carries a valid updatedAt,
    // so only its exists flag can make it fail.
    const std::vector<Case> cases = {
        {"updatedAt a string",
         snapshotOf(wire::document("users/u", {{"updatedAt", wire::stringValue("x")}}))},
        {"updatedAt an integer",
         snapshotOf(wire::document("users/u", {{"updatedAt", wire::integerValue(5)}}))},
        {"no updatedAt", snapshotOf(wire::document("users/u", {{"name", wire::stringValue("x")}}))},
        {"missing document",
         snapshotOf(wire::document("users/u", {{"updatedAt", wire::timestampValue(1, 0)}}), false)},
        {"a name that is no document name", snapshotOf([] {
             auto named = wire::document("users/u", {{"updatedAt", wire::timestampValue(1, 0)}});
             // Replaces the full resource name with the bare path, which lacks the database prefix
             // that a document name needs.
             named.set_name("users/u");
             return named;
         }())},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(conversionSyncFailure(row.snapshot), FirestoreSyncError::syncFailed);
    }
}

// With a valid updatedAt, the geographic point is the only defect. Its error leaves convert() with
// its own type, so a caller that catches FirestoreSyncError alone would miss it; syncError is what
// later maps this type to syncFailed.
TEST(FirestoreValueConversionTest, RemoteDocumentPassesConversionErrorsOn) {
    const auto snapshot =
        snapshotOf(wire::document("users/u", {{"updatedAt", wire::timestampValue(1, 0)},
                                              {"home", wire::geoPointValue(1, 1)}}));

    EXPECT_THROW((void)snapshot.convert(), FirestoreValueConversionError);
}

// The constructor does the checking, so a FirestoreSyncTimestamp built from seconds and
// nanoseconds is in range. The first two lines are the outermost accepted values, and the next two
// lie one second beyond them. Nanoseconds must be 0 to 999999999 whatever the seconds are.
TEST(FirestoreSyncTimestampTest, AcceptsExactlyTheYears0001To9999) {
    EXPECT_NO_THROW(FirestoreSyncTimestamp(-62135596800, 0));
    EXPECT_NO_THROW(FirestoreSyncTimestamp(253402300799, 999999999));
    EXPECT_THROW(FirestoreSyncTimestamp(-62135596801, 0), FirestoreValueConversionError);
    EXPECT_THROW(FirestoreSyncTimestamp(253402300800, 0), FirestoreValueConversionError);
    EXPECT_THROW(FirestoreSyncTimestamp(0, 1000000000), FirestoreValueConversionError);
    EXPECT_THROW(FirestoreSyncTimestamp(0, -1), FirestoreValueConversionError);
    // Beyond 32 bits, a cut to int32 would read 1.
    EXPECT_THROW(FirestoreSyncTimestamp(0, (std::int64_t{1} << 32) + 1),
                 FirestoreValueConversionError);
}

}  // namespace
}  // namespace quorla::firebase_adapters
