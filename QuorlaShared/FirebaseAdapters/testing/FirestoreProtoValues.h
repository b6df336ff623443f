// Values and documents of the document database's wire form, built in tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "FirestoreContract/FirestoreValue.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters::testing {

namespace v1 = google::firestore::v1;

[[nodiscard]] v1::Value nullValue();
[[nodiscard]] v1::Value booleanValue(bool value);
[[nodiscard]] v1::Value integerValue(std::int64_t value);
[[nodiscard]] v1::Value doubleValue(double value);
[[nodiscard]] v1::Value stringValue(std::string value);
// Any seconds and nanoseconds, in range or not.
[[nodiscard]] v1::Value timestampValue(std::int64_t seconds, std::int32_t nanoseconds);
[[nodiscard]] v1::Value geoPointValue(double latitude, double longitude);
[[nodiscard]] v1::Value arrayValue(std::initializer_list<v1::Value> values);
[[nodiscard]] v1::Value mapValue(std::initializer_list<std::pair<std::string, v1::Value>> fields);

// A document named "projects/p/databases/(default)/documents/<path>" with `fields`.
[[nodiscard]] v1::Document document(
    const std::string& path, std::initializer_list<std::pair<std::string, v1::Value>> fields);

// The wire form of a document value: each case as the kind of the same name.
[[nodiscard]] v1::Value wireValue(const firestore::FirestoreValue& value);

}  // namespace quorla::firebase_adapters::testing
