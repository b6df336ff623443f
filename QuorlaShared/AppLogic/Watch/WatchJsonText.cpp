/*
 * Writes watch messages by appending straight to a string the caller owns, and reads them back
 * through the JSON library. Each `WatchJsonObject` opens its brace on construction and needs an
 * explicit `close`, since no destructor writes the closing one. Objects nest by handing the string
 * returned by `member` to another writer, which must finish before the outer object goes on.
 */
#include "AppLogic/Watch/WatchJsonText.h"

#include <cmath>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic {
namespace {

void appendWatchString(std::string& out, std::string_view value) {
    firestore::appendJsonStringLiteral(out, value, firestore::JsonSlash::escaped);
}

}  // namespace

WatchJsonObject::WatchJsonObject(std::string& out) : out_(out) {
    out_ += '{';
}

// Places the comma before each member but the first, so `close` has no trailing comma to remove.
// The caller must append exactly one value: "a" then "b" gives "a":1,"b":2.
std::string& WatchJsonObject::member(std::string_view key) {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
    appendWatchString(out_, key);
    out_ += ':';
    return out_;
}

void WatchJsonObject::string(std::string_view key, std::string_view value) {
    appendWatchString(member(key), value);
}

void WatchJsonObject::integer(std::string_view key, std::int64_t value) {
    member(key) += std::to_string(value);
}

void WatchJsonObject::number(std::string_view key, double value) {
    // Checked before `member` runs, so a refused number leaves no key without a value in the text.
    if (!std::isfinite(value)) {
        throw WatchMessageEncodingError("a watch message cannot carry a number that is not finite");
    }
    firestore::appendJsonNumber(member(key), value);
}

void WatchJsonObject::boolean(std::string_view key, bool value) {
    member(key) += value ? "true" : "false";
}

void WatchJsonObject::uuid(std::string_view key, const rpc_contract::Uuid& value) {
    string(key, rpc_contract::uuidString(value));
}

void WatchJsonObject::close() {
    out_ += '}';
}

void appendWatchScheduledDue(std::string& out, const domain::ScheduledDue& due,
                             WatchKeyOrder order) {
    WatchJsonObject object(out);
    // Both writers append to the same string, so `at` has to be closed before `object` writes
    // "kind".
    WatchJsonObject at(object.member("at"));
    if (order == WatchKeyOrder::sorted) {
        at.integer("nanoseconds", due.at.nanoseconds);
        at.integer("seconds", due.at.seconds);
    } else {
        at.integer("seconds", due.at.seconds);
        at.integer("nanoseconds", due.at.nanoseconds);
    }
    at.close();
    object.string("kind", domain::ScheduledDue::kind);
    object.string("timeZone", due.timeZone.value);
    object.close();
}

void appendWatchDue(std::string& out, const domain::Due& due, WatchKeyOrder order) {
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&due)) {
        appendWatchScheduledDue(out, *scheduled, order);
        return;
    }
    WatchJsonObject object(out);
    object.string("kind", domain::NoDue::kind);
    object.close();
}

void appendWatchUuidArray(std::string& out, const std::vector<rpc_contract::Uuid>& uuids) {
    appendWatchArray(out, uuids, [](std::string& text, const rpc_contract::Uuid& uuid) {
        appendWatchString(text, rpc_contract::uuidString(uuid));
    });
}

// A null value fails here as a wrong type, so an optional member has to be tested before it is
// read.
std::string requireWatchString(const nlohmann::json& object, const char* key) {
    return object.at(key).get<std::string>();
}

rpc_contract::Uuid readWatchUuid(const nlohmann::json& value) {
    // A value that is not a string already throws in `get`; the check below handles strings that
    // do not parse as a UUID.
    auto uuid = rpc_contract::parseUuid(value.get<std::string>());
    if (!uuid) {
        domain::throwDataCorrupted(value, "Attempted to decode UUID from invalid UUID string.");
    }
    return *uuid;
}

nlohmann::json parseWatchMessage(std::string_view bytes) {
    // Empty input, malformed text and extra text after the value all throw.
    return nlohmann::json::parse(bytes);
}

}  // namespace quorla::app_logic
