// A table check that every field of a value takes part in its equality and survives its JSON
// coding: one row per field changes that field alone, and the change must be seen and kept.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Domain/Core/Json.h"

namespace quorla::domain::testing {

// One row: the key under which the coded form writes the field, and a change of that field alone.
template <class Value>
struct FieldVariation {
    std::string key;
    std::function<void(Value&)> change;
};

// The row that sets `member` to `replacement`.
template <class Value, class Member>
FieldVariation<Value> vary(std::string key, Member Value::*member,
                           std::type_identity_t<Member> replacement) {
    return {std::move(key), [member, replacement = std::move(replacement)](Value& value) {
                value.*member = replacement;
            }};
}

namespace fieldVariationsDetail {

// Equal by the type's own equality or, for raw inputs that have none on purpose, by coded form.
template <class Json, class Value>
bool same(const Value& a, const Value& b) {
    if constexpr (std::equality_comparable<Value>) {
        return a == b;
    } else {
        return Json(a) == Json(b);
    }
}

// Expects `value` back from its coded form written out as text and read again.
template <class Json, class Value>
void expectKeptByRoundTrip(const Value& value) {
    const Json coded = value;
    const auto decoded = Json::parse(coded.dump()).template get<Value>();
    EXPECT_TRUE(same<Json>(decoded, value))
        << "written " << coded.dump() << ", read back " << Json(decoded).dump();
}

template <class Json>
std::set<std::string> keysOf(const Json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) {
        keys.insert(item.key());
    }
    return keys;
}

}  // namespace fieldVariationsDetail

// For a `base` with every field set (optional ones present): expects the rows to name each key of
// its coded form once, and each row's change to make the value differ from `base` and to come back
// from the JSON round trip. `constantKeys` are keys the form writes that hold no field (a kind
// tag). Types without equality compare by coded form. `Json` is the JSON type the value codes to
// (nlohmann::json, or ordered_json for ordered forms).
template <class Json = nlohmann::json, class Value>
void expectEveryFieldCounts(const Value& base, const std::vector<FieldVariation<Value>>& rows,
                            const std::set<std::string>& constantKeys = {}) {
    using namespace fieldVariationsDetail;
    std::set<std::string> rowKeys = constantKeys;
    for (const FieldVariation<Value>& row : rows) {
        EXPECT_TRUE(rowKeys.insert(row.key).second) << "two rows for " << row.key;
    }
    EXPECT_EQ(rowKeys, keysOf(Json(base))) << "one row for each coded key";
    expectKeptByRoundTrip<Json>(base);
    for (const FieldVariation<Value>& row : rows) {
        SCOPED_TRACE("field " + row.key);
        Value changed = base;
        row.change(changed);

        EXPECT_FALSE(same<Json>(changed, base)) << "the change is not seen: " << Json(base).dump();
        expectKeptByRoundTrip<Json>(changed);
    }
}

}  // namespace quorla::domain::testing
