/*
 * Converts the time history to and from JSON text. Writing is all or nothing, while reading drops
 * a malformed element and keeps the others in order. Neither direction checks the form of a time,
 * so any string passes.
 */
#include "AppLogic/TaskDetail/TaskDueTimeHistoryEntry.h"

#include <cmath>

#include "Domain/Core/Json.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic {
namespace {

std::optional<TaskDueTimeHistoryEntry> decodeHistoryEntry(const nlohmann::json& element) {
    if (!element.is_object()) {
        return std::nullopt;
    }
    const auto time = element.find("time");
    if (time == element.end() || !time->is_string()) {
        return std::nullopt;
    }
    TaskDueTimeHistoryEntry entry{.time = time->get<std::string>()};
    if (const auto lastUsed = element.find("lastUsedMilliseconds"); lastUsed != element.end()) {
        if (lastUsed->is_number()) {
            entry.lastUsedMilliseconds = lastUsed->get<double>();
        } else if (!lastUsed->is_null()) {
            // A wrong type, such as a number in quotes, rejects the whole element and does not
            // read as never chosen.
            return std::nullopt;
        }
    }
    return entry;
}

}  // namespace

std::optional<std::string> encodeTaskDueTimeHistory(
    const std::vector<TaskDueTimeHistoryEntry>& entries) {
    std::string out = "[";
    for (const auto& entry : entries) {
        // Before the first entry only the bracket is there, so a length above 1 means a comma is
        // due.
        if (out.size() > 1) {
            out += ',';
        }
        out += "{\"time\":";
        firestore::appendJsonStringLiteral(out, entry.time);
        if (entry.lastUsedMilliseconds) {
            // JSON cannot express infinity or NaN.
            if (!std::isfinite(*entry.lastUsedMilliseconds)) {
                return std::nullopt;
            }
            out += ",\"lastUsedMilliseconds\":";
            firestore::appendJsonNumber(out, *entry.lastUsedMilliseconds);
        }
        out += '}';
    }
    out += ']';
    return out;
}

std::optional<std::vector<TaskDueTimeHistoryEntry>> decodeTaskDueTimeHistory(
    std::string_view bytes) {
    // With exceptions off, malformed text yields a discarded value, which is not an array and so
    // ends in none like a valid object does.
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (!document.is_array()) {
        return std::nullopt;
    }
    std::vector<TaskDueTimeHistoryEntry> entries;
    for (const auto& element : document) {
        if (auto entry = decodeHistoryEntry(element)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

}  // namespace quorla::app_logic
