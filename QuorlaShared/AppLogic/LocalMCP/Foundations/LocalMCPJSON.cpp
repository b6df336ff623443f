/*
 * Converts JSON between text, the `LocalMCPJSON` variant and the library's `nlohmann::json`.
 * Reading goes through a Firestore value that is copied node by node into the variant; writing
 * visits the variant recursively, either straight to text or into a library value. Key lookup and
 * equality share `equivalentTexts`, so a change to its rule affects both.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Domain/Core/Json.h"
#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/FirestoreJSON.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic {
namespace {

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Recurses once per nesting level, so the depth limit of the reader also bounds this recursion.
LocalMCPJSON fromFirestoreValue(const firestore::FirestoreValue& value) {
    using firestore::FirestoreArray;
    using firestore::FirestoreMap;
    if (const auto* flag = value.getIf<bool>()) {
        return *flag;
    }
    if (const auto number = value.numberValue()) {
        // Whole numbers end up as doubles as well, so those beyond 2^53 can lose their last
        // digits: 9007199254740993 is held as 9007199254740992.
        return *number;
    }
    if (const auto* text = value.getIf<std::string>()) {
        return *text;
    }
    if (const auto* elements = value.getIf<FirestoreArray>()) {
        LocalMCPJSONArray array;
        array.reserve(elements->size());
        for (const auto& element : *elements) {
            array.push_back(fromFirestoreValue(element));
        }
        return array;
    }
    if (const auto* map = value.getIf<FirestoreMap>()) {
        LocalMCPJSONObject object;
        for (const auto& [key, member] : map->entries()) {
            object.insert_or_assign(key, fromFirestoreValue(member));
        }
        return object;
    }
    // The reader yields no timestamp; null is all that is left.
    return nullptr;
}

// False when a number cannot be written (NaN or infinite).
bool appendJson(std::string& out, const LocalMCPJSON& value) {
    // On false, `out` keeps whatever was appended before the bad number, so the caller must
    // discard it.
    return std::visit(
        [&out](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, bool>) {
                out += payload ? "true" : "false";
            } else if constexpr (std::is_same_v<Payload, double>) {
                if (!std::isfinite(payload)) {
                    return false;
                }
                firestore::appendJsonNumber(out, payload);
            } else if constexpr (std::is_same_v<Payload, std::string>) {
                firestore::appendJsonStringLiteral(out, payload);
            } else if constexpr (std::is_same_v<Payload, LocalMCPJSONArray>) {
                out.push_back('[');
                for (std::size_t i = 0; i < payload.size(); ++i) {
                    if (i > 0) {
                        out.push_back(',');
                    }
                    if (!appendJson(out, payload[i])) {
                        return false;
                    }
                }
                out.push_back(']');
            } else if constexpr (std::is_same_v<Payload, LocalMCPJSONObject>) {
                out.push_back('{');
                bool first = true;
                for (const auto& [key, member] : payload) {
                    if (!first) {
                        out.push_back(',');
                    }
                    first = false;
                    firestore::appendJsonStringLiteral(out, key);
                    out.push_back(':');
                    if (!appendJson(out, member)) {
                        return false;
                    }
                }
                out.push_back('}');
            } else {
                out += "null";
            }
            return true;
        },
        value.storage());
}

// The sizes are compared first because the search runs only from `a` to `b`: without that, {"x":1}
// would equal {"x":1,"y":2}.
bool objectsEqual(const LocalMCPJSONObject& a, const LocalMCPJSONObject& b) {
    if (a.size() != b.size()) {
        return false;
    }
    return std::ranges::all_of(a, [&b](const auto& member) {
        const LocalMCPJSON* other = findMember(b, member.first);
        return other != nullptr && *other == member.second;
    });
}

}  // namespace

bool equivalentTexts(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    // ASCII text is already in NFC, so differing ASCII bytes are never equivalent.
    if (isAscii(a) && isAscii(b)) {
        return false;
    }
    // One ASCII side does not settle it: U+212A, the Kelvin sign, is canonically equivalent to the
    // ASCII letter K.
    return domain::canonicallyEquivalent(a, b);
}

const LocalMCPJSON* findMember(const LocalMCPJSONObject& object, std::string_view key) {
    // The ordered lookup settles a key with identical bytes, which wins over another key that is
    // merely equivalent.
    if (const auto exact = object.find(key); exact != object.end()) {
        return &exact->second;
    }
    // A linear scan, run for absent keys too; with several equivalent keys the first in byte order
    // is returned.
    const auto equivalent = std::ranges::find_if(
        object, [key](const auto& member) { return equivalentTexts(member.first, key); });
    // The pointer refers into `object`, so it must not be used after the object or that member is
    // gone.
    return equivalent == object.end() ? nullptr : &equivalent->second;
}

std::expected<LocalMCPJSON, LocalMCPJSONError> LocalMCPJSON::read(std::string_view text) {
    auto value = firestore::firestoreValueFromJson(text);
    if (!value) {
        return std::unexpected(LocalMCPJSONError{value.error().message});
    }
    return fromFirestoreValue(*value);
}

std::optional<bool> LocalMCPJSON::boolean() const {
    if (const auto* flag = std::get_if<bool>(&storage_)) {
        return *flag;
    }
    return std::nullopt;
}

std::optional<double> LocalMCPJSON::number() const {
    if (const auto* number = std::get_if<double>(&storage_)) {
        return *number;
    }
    return std::nullopt;
}

// `get_if` gives null for another kind and otherwise a pointer into this value, which dangles once
// the value is destroyed or takes another kind.
const std::string* LocalMCPJSON::string() const {
    return std::get_if<std::string>(&storage_);
}

const LocalMCPJSONArray* LocalMCPJSON::array() const {
    return std::get_if<LocalMCPJSONArray>(&storage_);
}

const LocalMCPJSONObject* LocalMCPJSON::object() const {
    return std::get_if<LocalMCPJSONObject>(&storage_);
}

// The result may be null at each step, so a chain of lookups needs a check before going one level
// deeper.
const LocalMCPJSON* LocalMCPJSON::operator[](std::string_view key) const {
    const auto* members = object();
    return members == nullptr ? nullptr : findMember(*members, key);
}

std::string LocalMCPJSON::data() const {
    std::string out;
    if (!appendJson(out, *this)) {
        // The partial text in `out` is dropped, so [1, NaN] gives "null" and not "[1,".
        return "null";
    }
    return out;
}

bool LocalMCPJSON::operator==(const LocalMCPJSON& other) const {
    // Ensures that the `std::get` below finds the same kind in `other`; otherwise it would throw.
    // It also makes 1 and true, or 0 and null, unequal.
    if (storage_.index() != other.storage_.index()) {
        return false;
    }
    return std::visit(
        [&other](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            const auto& theirs = std::get<Payload>(other.storage_);
            if constexpr (std::is_same_v<Payload, std::string>) {
                return equivalentTexts(payload, theirs);
            } else if constexpr (std::is_same_v<Payload, LocalMCPJSONObject>) {
                return objectsEqual(payload, theirs);
            } else {
                // For arrays this compares the sizes and then the elements with this same
                // operator, so texts inside them are compared by equivalence too.
                return payload == theirs;
            }
        },
        storage_);
}

void to_json(nlohmann::json& json, const LocalMCPJSON& value) {
    std::visit(
        [&json](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, double>) {
                // 2^63 itself does not fit; every whole double below it does.
                constexpr double kInt64Bound = 9223372036854775808.0;
                // Without this branch the library value would hold a NaN or an infinity as a
                // number.
                if (!std::isfinite(payload)) {
                    json = nullptr;
                } else if (std::trunc(payload) == payload && payload >= -kInt64Bound &&
                           payload < kInt64Bound) {
                    // The range check has to precede the cast, which is undefined for a value
                    // outside 64 bits. So 3.0 becomes 3, 3.5 stays a double, and 1e300, though
                    // whole, stays one too. -2^63 is exact as a double and therefore included.
                    json = static_cast<std::int64_t>(payload);
                } else {
                    json = payload;
                }
            } else if constexpr (std::is_same_v<Payload, LocalMCPJSONArray>) {
                // Set explicitly so that an empty array comes out as [] and not as whatever `json`
                // held before.
                json = nlohmann::json::array();
                for (const auto& element : payload) {
                    // Converts the element through this same function, which carries the number
                    // rules down to every level.
                    json.push_back(element);
                }
            } else if constexpr (std::is_same_v<Payload, LocalMCPJSONObject>) {
                // As with arrays, this keeps an empty object an object.
                json = nlohmann::json::object();
                for (const auto& [key, member] : payload) {
                    json[key] = member;
                }
            } else {
                // Reached by bool, string and null, which the library takes as they are.
                json = payload;
            }
        },
        value.storage());
}

}  // namespace quorla::app_logic
