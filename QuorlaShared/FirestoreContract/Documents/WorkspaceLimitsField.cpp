/*
 * Reads the limits map entry by entry and writes it back. Entries are judged separately, so a
 * malformed one is dropped while its neighbours stay.
 */
#include "FirestoreContract/Documents/WorkspaceLimitsField.h"

#include <cstdint>
#include <string>
#include <variant>

#include "Domain/Core/NumberChecks.h"

namespace quorla::firestore {
namespace {

// No result means the entry is to be left out, which differs from null: null is a real limit
// value, unlimited.
std::optional<domain::WorkspaceLimitValue> limitValueOf(const FirestoreValue& value) {
    if (std::holds_alternative<FirestoreNull>(value.storage)) {
        return domain::WorkspaceLimitValue::unlimited();
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value.storage)) {
        return domain::WorkspaceLimitValue::finite(*integer);
    }
    if (const auto* number = std::get_if<double>(&value.storage)) {
        // Negative whole numbers pass too: -1.0 becomes a finite -1, while 2.5 is left out. The
        // check must come before the cast.
        if (!domain::isIntegralWithin(*number, -domain::kMaximumSafeInteger,
                                      domain::kMaximumSafeInteger)) {
            return std::nullopt;
        }
        return domain::WorkspaceLimitValue::finite(static_cast<std::int64_t>(*number));
    }
    return std::nullopt;
}

}  // namespace

domain::WorkspaceLimits readWorkspaceLimitsField(const FirestoreValue* value) {
    domain::WorkspaceLimits limits;
    const auto* map = value != nullptr ? std::get_if<FirestoreMap>(&value->storage) : nullptr;
    if (map == nullptr) {
        return limits;
    }
    for (const auto& [key, entry] : map->entries()) {
        if (auto read = limitValueOf(entry)) {
            limits.values.insert_or_assign(key, *read);
        }
    }
    return limits;
}

FirestoreMap workspaceLimitsFieldValue(const domain::WorkspaceLimits& limits) {
    FirestoreMap map;
    for (const auto& [key, value] : limits.values) {
        // A value without a finite number is the unlimited one and goes out as null, which the
        // reader turns back into unlimited.
        map.set(key, value.finiteValue ? FirestoreValue{*value.finiteValue}
                                       : FirestoreValue{FirestoreNull{}});
    }
    return map;
}

}  // namespace quorla::firestore
