/*
 * Checks which numbers become a projection version, what a conversion error carries, and how a
 * nested value is turned into canonical JSON text. The version tests compare the accepted value or
 * the whole error, including the refused number. The JSON test compares exact text, because equal
 * values must give equal text whatever order their map members were listed in.
 */
#include "LocalDBModel/Projection/ProjectionVersion.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FirestoreContract/FirestoreJSON.h"
#include "LocalDBModel/Projection/ProjectionJSON.h"

namespace quorla::local_db {
namespace {

using firestore::FirestoreMap;
using firestore::FirestoreValue;

TEST(ProjectionVersion, AcceptsOnlyWholeNumbersUpToTheSafeLimit) {
    EXPECT_EQ(ProjectionConverter::createProjectionVersion(1), ProjectionVersion{1});
    // The upper limit is 2^53 - 1. One more, 9007199254740992, is in the refused list below, since
    // from there on a double can no longer tell neighbouring integers apart.
    EXPECT_EQ(ProjectionConverter::createProjectionVersion(9007199254740991.0),
              ProjectionVersion{9007199254740991});
    for (const double value :
         {0.0, -1.0, 1.5, 9007199254740992.0, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            ProjectionConverter::createProjectionVersion(value),
            std::unexpected(InvalidProjectionVersionError{"INVALID_PROJECTION_VERSION", value}));
    }
    // NaN has its own check because it is unequal to itself: comparing whole errors, as the loop
    // does, would fail even for the right answer.
    const auto nan = ProjectionConverter::createProjectionVersion(std::nan(""));
    ASSERT_FALSE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan.error().value));
}

TEST(ProjectionVersion, ConversionErrorsAlwaysCarryTheOneCode) {
    const LocalProjectionConversionError error(ProjectionEntity::subtask, "WHY");
    EXPECT_EQ(error.code, "INVALID_LOCAL_PROJECTION");
    EXPECT_EQ(domain::toRawValue(error.entity), "SUBTASK");
}

TEST(ProjectionJSON, SortsKeysByUtf16UnitsAtEveryLevelAndKeepsArrayOrder) {
    // U+10000 (a surrogate pair) sorts before U+FF5E in UTF-16 units, after it in UTF-8 bytes.
    const FirestoreValue value{FirestoreMap{
        {"b", FirestoreValue{firestore::FirestoreArray{
                  FirestoreValue{
                      FirestoreMap{{"z", FirestoreValue{true}}, {"a", FirestoreValue{false}}}},
                  FirestoreValue::number(2.0)}}},
        {"\U00010000", FirestoreValue::number(1)},
        {"\uFF5E", FirestoreValue{std::string("x/y")}},
        {"a", FirestoreValue{firestore::FirestoreTimestampValue::create(5, 7).value()}}}};
    // The array keeps its object before the number, the whole double 2.0 is written as 2, and the
    // timestamp becomes an object with its own sorted keys.
    EXPECT_EQ(ProjectionConverter::canonicalProjectionJSONText(value),
              "{\"a\":{\"nanoseconds\":7,\"seconds\":5},\"b\":[{\"a\":false,\"z\":true},2],"
              "\"\U00010000\":1,\"\uFF5E\":\"x/y\"}");
    // Members are listed in another order in the outer map and in the map inside the array. The
    // array's own order stays, as it is part of the value.
    const FirestoreValue reordered{FirestoreMap{
        {"\uFF5E", FirestoreValue{std::string("x/y")}},
        {"a", FirestoreValue{firestore::FirestoreTimestampValue::create(5, 7).value()}},
        {"\U00010000", FirestoreValue::number(1)},
        {"b", FirestoreValue{firestore::FirestoreArray{
                  FirestoreValue{
                      FirestoreMap{{"a", FirestoreValue{false}}, {"z", FirestoreValue{true}}}},
                  FirestoreValue::number(2.0)}}}}};
    EXPECT_EQ(ProjectionConverter::canonicalProjectionJSONText(reordered),
              ProjectionConverter::canonicalProjectionJSONText(value));
}

}  // namespace
}  // namespace quorla::local_db
