/*
 * Builds protobuf values and documents in Firestore's wire form for tests. The scalar builders
 * each select one kind of a value and fill it; arrayValue, mapValue and document copy finished
 * values into a container. wireValue starts from a contract value instead: it visits the stored
 * case, passes scalars to the same builders and calls itself for the elements of arrays and maps.
 * The functions share no state, so they can be nested and called in any order.
 */
#include "FirebaseAdapters/testing/FirestoreProtoValues.h"

#include <variant>

namespace quorla::firebase_adapters::testing {

v1::Value nullValue() {
    v1::Value value;
    // The null kind has to be set explicitly: a fresh Value has no kind at all, which readers can
    // tell apart from null.
    value.set_null_value(google::protobuf::NULL_VALUE);
    return value;
}

v1::Value booleanValue(bool boolean) {
    v1::Value value;
    value.set_boolean_value(boolean);
    return value;
}

v1::Value integerValue(std::int64_t integer) {
    v1::Value value;
    value.set_integer_value(integer);
    return value;
}

v1::Value doubleValue(double number) {
    v1::Value value;
    value.set_double_value(number);
    return value;
}

v1::Value stringValue(std::string text) {
    v1::Value value;
    value.set_string_value(std::move(text));
    return value;
}

v1::Value timestampValue(std::int64_t seconds, std::int32_t nanoseconds) {
    v1::Value value;
    // Touching the timestamp selects its kind, so 0 seconds and 0 nanoseconds still give a
    // timestamp. Nothing is normalised: 5 seconds with 2000000000 nanoseconds stays as given.
    value.mutable_timestamp_value()->set_seconds(seconds);
    value.mutable_timestamp_value()->set_nanos(nanoseconds);
    return value;
}

v1::Value geoPointValue(double latitude, double longitude) {
    v1::Value value;
    value.mutable_geo_point_value()->set_latitude(latitude);
    value.mutable_geo_point_value()->set_longitude(longitude);
    return value;
}

v1::Value arrayValue(std::initializer_list<v1::Value> values) {
    v1::Value value;
    // Selects the array kind before the loop, so an empty list gives an empty array, not a value
    // without a kind.
    auto* array = value.mutable_array_value();
    for (const auto& element : values) {
        *array->add_values() = element;
    }
    return value;
}

v1::Value mapValue(std::initializer_list<std::pair<std::string, v1::Value>> fields) {
    v1::Value value;
    auto& map = *value.mutable_map_value()->mutable_fields();
    for (const auto& [key, element] : fields) {
        // A repeated key keeps its last value: "a" with 1 and then "a" with 2 leaves 2.
        map[key] = element;
    }
    return value;
}

v1::Document document(const std::string& path,
                      std::initializer_list<std::pair<std::string, v1::Value>> fields) {
    v1::Document document;
    // The path is appended as it is, so "items/a" ends in "/documents/items/a". The create and
    // update times stay unset.
    document.set_name("projects/p/databases/(default)/documents/" + path);
    for (const auto& [key, element] : fields) {
        (*document.mutable_fields())[key] = element;
    }
    return document;
}

v1::Value wireValue(const firestore::FirestoreValue& value) {
    return std::visit(
        [](const auto& payload) -> v1::Value {
            using Case = std::decay_t<decltype(payload)>;
            // The cases compare exact types, so no number converts on the way: the integer 3
            // becomes an integer value and 3.0 a double value.
            if constexpr (std::is_same_v<Case, bool>) {
                return booleanValue(payload);
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                return integerValue(payload);
            } else if constexpr (std::is_same_v<Case, double>) {
                return doubleValue(payload);
            } else if constexpr (std::is_same_v<Case, std::string>) {
                return stringValue(payload);
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreTimestampValue>) {
                return timestampValue(payload.seconds(),
                                      static_cast<std::int32_t>(payload.nanoseconds()));
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreArray>) {
                v1::Value array;
                // Set even when empty: an empty array is still an array.
                array.mutable_array_value();
                for (const auto& element : payload) {
                    *array.mutable_array_value()->add_values() = wireValue(element);
                }
                return array;
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreMap>) {
                v1::Value map;
                auto& fields = *map.mutable_map_value()->mutable_fields();
                for (const auto& [key, element] : payload.entries()) {
                    // Recursion keeps nesting intact: a map holding an array of maps comes out
                    // with the same shape.
                    fields[key] = wireValue(element);
                }
                return map;
            } else {
                // Any case not named above ends as null, so one added to the variant needs its own
                // branch before this.
                return nullValue();
            }
        },
        value.storage);
}

}  // namespace quorla::firebase_adapters::testing
