/*
 * Converts stored values and documents into protobuf messages, writing into objects the caller
 * supplies. Maps and arrays recurse through writeProtoValue, so nesting in the store is mirrored
 * in the message.
 */
#include "LocalServer/Documents/DocumentValues.h"

#include <type_traits>

#include "google/firestore/v1/document.pb.h"

namespace quorla::local_server {
namespace {

void writeProtoMap(const firestore::FirestoreMap& map,
                   google::protobuf::Map<std::string, google::firestore::v1::Value>& fields) {
    for (const auto& [key, value] : map.entries()) {
        // Indexing creates an empty Value under the key and returns a reference to it, which is
        // filled in place without a copy.
        writeProtoValue(value, fields[key]);
    }
}

}  // namespace

void writeProtoValue(const firestore::FirestoreValue& value, google::firestore::v1::Value& out) {
    std::visit(
        [&out]<class Case>(const Case& payload) {
            // Types are compared exactly, so no implicit conversion can turn a bool into an
            // integer or an integer into a double.
            if constexpr (std::is_same_v<Case, bool>) {
                out.set_boolean_value(payload);
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                out.set_integer_value(payload);
            } else if constexpr (std::is_same_v<Case, double>) {
                out.set_double_value(payload);
            } else if constexpr (std::is_same_v<Case, std::string>) {
                out.set_string_value(payload);
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreTimestampValue>) {
                auto* timestamp = out.mutable_timestamp_value();
                timestamp->set_seconds(payload.seconds());
                timestamp->set_nanos(static_cast<std::int32_t>(payload.nanoseconds()));
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreArray>) {
                // Asking for the mutable array already selects the array case, so an empty array
                // is sent as an empty array and not as an unset value. The map branch relies on
                // the same.
                auto* array = out.mutable_array_value();
                for (const auto& element : payload) {
                    writeProtoValue(element, *array->add_values());
                }
            } else if constexpr (std::is_same_v<Case, firestore::FirestoreMap>) {
                writeProtoMap(payload, *out.mutable_map_value()->mutable_fields());
            } else {
                // Takes whatever alternative no branch above names; one added to the variant needs
                // its own branch or it is sent as null.
                out.set_null_value(google::protobuf::NULL_VALUE);
            }
        },
        value.storage);
}

void writeProtoTimestamp(std::int64_t microseconds, google::protobuf::Timestamp& out) {
    auto seconds = microseconds / 1'000'000;
    auto rest = microseconds % 1'000'000;
    // Division truncates toward zero, but a protobuf timestamp wants nanos from 0 to 999,999,999
    // counting forward, even before 1970. For -1 microsecond, seconds 0 and rest -1 become seconds
    // -1 and rest 999,999, thus 999,999,000 nanos.
    if (rest < 0) {
        rest += 1'000'000;
        --seconds;
    }
    out.set_seconds(seconds);
    out.set_nanos(static_cast<std::int32_t>(rest * 1000));
}

void writeProtoDocument(const StoredDocument& document, const std::string& name,
                        google::firestore::v1::Document& out) {
    out.set_name(name);
    writeProtoMap(document.body, *out.mutable_fields());
    writeProtoTimestamp(document.createTimeMicroseconds, *out.mutable_create_time());
    writeProtoTimestamp(document.updateTimeMicroseconds, *out.mutable_update_time());
}

}  // namespace quorla::local_server
