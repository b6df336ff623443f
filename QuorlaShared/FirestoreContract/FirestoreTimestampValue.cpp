/*
 * Converts between pairs of seconds and nanoseconds and the bounded timestamp type, for document
 * values, domain instants and JSON. Document values and JSON both supply doubles, which pass one
 * check for whole numbers in range and then `create`; instants go to `create` directly. Failures
 * travel as returned errors until the JSON decoder at the end, which throws them. The functions
 * share no mutable state, so they can be called in any order.
 */
#include "FirestoreContract/FirestoreTimestampValue.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Core/NumberChecks.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {
namespace {

// A numeric member of a map as a double; an integer becomes its nearest double.
std::optional<double> numberMember(const FirestoreMap& map, std::string_view key) {
    const FirestoreValue* member = map.find(key);
    // A missing key and a member without a number give the same empty result, so callers need a
    // single test.
    return member == nullptr ? std::nullopt : member->numberValue();
}

// Plain JSON sorts the keys; ordered JSON keeps "seconds" first.
template <class Json>
Json encodeTimestampSecondsFirst(const FirestoreTimestampValue& timestamp) {
    return Json{{"seconds", timestamp.seconds()}, {"nanoseconds", timestamp.nanoseconds()}};
}

}  // namespace

std::expected<FirestoreTimestampValue, FirestoreTimestampError> FirestoreTimestampValue::create(
    std::int64_t seconds, std::int64_t nanoseconds) {
    // Both ends are inclusive: 999999999 nanoseconds passes, while 1000000000 fails instead of
    // carrying into the next second.
    if (seconds < minimumSeconds || seconds > maximumSeconds || nanoseconds < 0 ||
        nanoseconds > maximumNanoseconds) {
        return std::unexpected(FirestoreTimestampError{});
    }
    return FirestoreTimestampValue(seconds, nanoseconds);
}

std::expected<FirestoreTimestampValue, FirestoreTimestampError> createFirestoreTimestampValue(
    double seconds, double nanoseconds) {
    using domain::isIntegralWithin;
    // These bounds lie well below 2^53 in magnitude, so each converts to a double exactly and the
    // comparison loses nothing.
    constexpr auto kMinimumSeconds = static_cast<double>(FirestoreTimestampValue::minimumSeconds);
    constexpr auto kMaximumSeconds = static_cast<double>(FirestoreTimestampValue::maximumSeconds);
    constexpr auto kMaximumNanoseconds =
        static_cast<double>(FirestoreTimestampValue::maximumNanoseconds);
    // Must come before the casts below: converting a NaN or an out-of-range double to an integer
    // is undefined behaviour.
    if (!isIntegralWithin(seconds, kMinimumSeconds, kMaximumSeconds) ||
        !isIntegralWithin(nanoseconds, 0, kMaximumNanoseconds)) {
        return std::unexpected(FirestoreTimestampError{});
    }
    return FirestoreTimestampValue::create(static_cast<std::int64_t>(seconds),
                                           static_cast<std::int64_t>(nanoseconds));
}

// The raw document decoder passes its whole tagged object here, such as
// {"type":"timestamp","seconds":5,"nanoseconds":0}; the extra "type" key does not get in the way.
std::expected<FirestoreTimestampValue, FirestoreTimestampError> parseFirestoreTimestampValue(
    const FirestoreValue& value) {
    if (const auto* timestamp = value.getIf<FirestoreTimestampValue>()) {
        return *timestamp;
    }
    const auto* map = value.getIf<FirestoreMap>();
    if (map == nullptr) {
        return std::unexpected(FirestoreTimestampError{});
    }
    const auto seconds = numberMember(*map, "seconds");
    if (!seconds) {
        return std::unexpected(FirestoreTimestampError{});
    }
    const auto nanoseconds = numberMember(*map, "nanoseconds");
    if (!nanoseconds) {
        return std::unexpected(FirestoreTimestampError{});
    }
    // An integer beyond 2^53 may have been rounded on becoming a double, but it stays far outside
    // the bounds and is still rejected.
    return createFirestoreTimestampValue(*seconds, *nanoseconds);
}

bool isFirestoreTimestampValue(const FirestoreValue& value) {
    return value.is<FirestoreTimestampValue>();
}

domain::Instant instantFromFirestoreTimestamp(const FirestoreTimestampValue& timestamp) {
    return domain::Instant{timestamp.seconds(), timestamp.nanoseconds()};
}

std::expected<FirestoreTimestampValue, FirestoreTimestampError> firestoreTimestampFromInstant(
    const domain::Instant& instant) {
    return FirestoreTimestampValue::create(instant.seconds, instant.nanoseconds);
}

void to_json(nlohmann::json& json, const FirestoreTimestampError& error) {
    json = nlohmann::json{{"code", error.code}};
}

void from_json(const nlohmann::json& json, FirestoreTimestampError& error) {
    const FirestoreTimestampError expected;
    // `at` throws when "code" is absent and `get` when it is not a string.
    if (json.at("code").get<std::string>() != expected.code) {
        domain::throwDataCorrupted(json.at("code"), "Invalid Firestore timestamp error code.");
    }
    // Assigned only after the check, so a failed decode leaves the caller's object as it was.
    error = expected;
}

}  // namespace quorla::firestore

quorla::firestore::FirestoreTimestampValue nlohmann::adl_serializer<
    quorla::firestore::FirestoreTimestampValue>::from_json(const nlohmann::json& json) {
    // Read in sequence: the order of evaluating call arguments is unspecified.
    const double seconds = quorla::domain::requireNumber(json, "seconds");
    const double nanoseconds = quorla::domain::requireNumber(json, "nanoseconds");
    auto timestamp = quorla::firestore::createFirestoreTimestampValue(seconds, nanoseconds);
    if (!timestamp) {
        // This type does not derive from the JSON library's exception, so a handler for that one
        // alone does not catch it.
        throw timestamp.error();
    }
    return *timestamp;
}

void nlohmann::adl_serializer<quorla::firestore::FirestoreTimestampValue>::to_json(
    nlohmann::json& json, const quorla::firestore::FirestoreTimestampValue& timestamp) {
    json = quorla::firestore::encodeTimestampSecondsFirst<nlohmann::json>(timestamp);
}

// Encoding through plain `json` first would already have sorted the keys, hence an overload of its
// own.
void nlohmann::adl_serializer<quorla::firestore::FirestoreTimestampValue>::to_json(
    nlohmann::ordered_json& json, const quorla::firestore::FirestoreTimestampValue& timestamp) {
    json = quorla::firestore::encodeTimestampSecondsFirst<nlohmann::ordered_json>(timestamp);
}
