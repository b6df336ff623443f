// Small builders of document values shared by the document reader and writer tests. The tests
// sit inside `document_test` themselves: a using-directive would reach, in a unity batch, the
// unnamed namespace of every other test (where `timestamp` already exists).
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore::document_test {

inline FirestoreTimestampValue timestamp(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreTimestampValue::create(seconds, nanoseconds).value();
}

inline FirestoreValue timestampValue(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreValue{timestamp(seconds, nanoseconds)};
}

inline FirestoreValue text(std::string value) {
    return FirestoreValue{std::move(value)};
}

inline FirestoreValue integer(std::int64_t value) {
    return FirestoreValue{value};
}

inline FirestoreValue nullValue() {
    return FirestoreValue{FirestoreNull{}};
}

// A timestamp written as a map of "seconds" and "nanoseconds", as readers also accept it.
inline FirestoreValue timestampMap(double seconds, double nanoseconds) {
    return FirestoreValue{FirestoreMap{{"seconds", FirestoreValue{seconds}},
                                       {"nanoseconds", FirestoreValue{nanoseconds}}}};
}

// One row of a reader table: `change` edits a valid body; `field` is the expected failure, none
// when the body must still parse.
struct BodyCase {
    const char* name;
    std::function<void(FirestoreMap&)> change;
    std::optional<std::string> field;
};

// A row change that sets `key` of the body to `value`.
inline std::function<void(FirestoreMap&)> setBodyKey(std::string key, FirestoreValue value) {
    return [key = std::move(key), value = std::move(value)](FirestoreMap& body) {
        body.set(key, value);
    };
}

// Applies `edit` to the map reached from `body` through the nested map keys of `path`.
inline void editNestedMap(FirestoreMap& body, std::span<const std::string> path,
                          const std::function<void(FirestoreMap&)>& edit) {
    if (path.empty()) {
        edit(body);
        return;
    }
    FirestoreMap inner = *body.find(path.front())->getIf<FirestoreMap>();
    editNestedMap(inner, path.subspan(1), edit);
    body.set(path.front(), FirestoreValue{std::move(inner)});
}

// Sets `value` under the last key of `path`, inside the nested maps named by the keys before it.
inline void setNested(FirestoreMap& body, std::vector<std::string> path, FirestoreValue value) {
    const std::string key = path.back();
    path.pop_back();
    editNestedMap(body, path, [&](FirestoreMap& map) { map.set(key, value); });
}

// Removes the last key of `path` from the nested map named by the keys before it.
inline void removeNested(FirestoreMap& body, std::vector<std::string> path) {
    const std::string key = path.back();
    path.pop_back();
    editNestedMap(body, path, [&](FirestoreMap& map) { map.remove(key); });
}

// Runs every row against `parse` (a body to a result) and checks success or the failing field.
template <class Parse>
void expectBodyCases(const FirestoreMap& validBody, const std::vector<BodyCase>& cases,
                     FirestoreEntityKind entity, const std::string& documentId, Parse parse) {
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FirestoreMap body = validBody;
        c.change(body);
        const auto result = parse(body);
        if (c.field) {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), FirestoreDocumentParseError(documentId, entity, *c.field));
        } else {
            EXPECT_TRUE(result.has_value()) << result.error().field;
        }
    }
}

}  // namespace quorla::firestore::document_test
