/*
 * Converts watch snapshots to compact JSON text and back. Encoding appends members directly to one
 * string through nested helpers for workspace, source and row, so the order of the calls is the
 * order of the keys. Decoding parses the whole text into a JSON tree first and then reads it
 * through matching helpers, letting any error end the whole read. The two halves must agree on key
 * names and on which members may be absent.
 */
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"

#include <optional>

#include "AppLogic/Watch/WatchJsonText.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

// The calls follow the byte order of the keys: id, isPinned, scheduledDue, title, today. A new
// member has to be written at its sorted place, not at the end.
void appendWatchRow(std::string& out, const WatchTaskRow& row) {
    WatchJsonObject object(out);
    object.string("id", row.id);
    if (row.isPinned) {
        object.boolean("isPinned", *row.isPinned);
    }
    if (row.scheduledDue) {
        appendWatchScheduledDue(object.member("scheduledDue"), *row.scheduledDue,
                                WatchKeyOrder::sorted);
    }
    object.string("title", row.title);
    if (row.today) {
        WatchJsonObject today(object.member("today"));
        today.number("inclusionMilliseconds", row.today->inclusionMilliseconds);
        today.integer("position", row.today->position);
        // The inner object is closed before the row is, so that the braces nest.
        today.close();
    }
    object.close();
}

// A Today source has neither list ID nor name, so it is written with its "tasks" alone; an empty
// task list is still written, because the reader requires that key.
void appendWatchSource(std::string& out, const WatchTaskSource& source) {
    WatchJsonObject object(out);
    if (source.listID) {
        object.string("listID", *source.listID);
    }
    if (source.name) {
        object.string("name", *source.name);
    }
    appendWatchArray(object.member("tasks"), source.tasks, appendWatchRow);
    object.close();
}

void appendWatchWorkspace(std::string& out, const WatchTaskWorkspace& workspace) {
    WatchJsonObject object(out);
    object.string("id", workspace.id);
    object.string("name", workspace.name);
    appendWatchArray(object.member("sources"), workspace.sources, appendWatchSource);
    // Comes after the sources because "sources" sorts before "todayListID", although the struct
    // declares the two the other way round.
    if (workspace.todayListID) {
        object.string("todayListID", *workspace.todayListID);
    }
    object.close();
}

// The member read by `read`, or none when it is missing or null.
template <class Read>
auto optionalWatchMember(const nlohmann::json& object, const char* key, Read read)
    -> std::optional<decltype(read(object))> {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    // Only a missing or null member counts as absent. One that is present but malformed makes
    // `read` throw, and that error passes through to the caller.
    return read(*member);
}

template <class Read>
auto readWatchArray(const nlohmann::json& array, Read read) {
    // The check is needed because the JSON library also lets a loop run over other values: an
    // object would yield its member values and null would yield nothing, so both could pass for
    // arrays. The error thrown has the form of the library's own type error.
    if (!array.is_array()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be array, but is ") + array.type_name(), &array);
    }
    // The call inside decltype is not run; it only names the element type that `read` returns.
    std::vector<decltype(read(array))> values;
    values.reserve(array.size());
    for (const nlohmann::json& element : array) {
        values.push_back(read(element));
    }
    return values;
}

std::string readWatchStringValue(const nlohmann::json& value) {
    return value.get<std::string>();
}

bool readWatchBool(const nlohmann::json& value) {
    return value.get<bool>();
}

std::optional<domain::ScheduledDue> readWatchRowDue(const nlohmann::json& row) {
    const auto member = row.find("scheduledDue");
    if (member == row.end() || member->is_null()) {
        return std::nullopt;
    }
    // The kind is compared before the conversion, so the members of another kind of due are never
    // read as those of a scheduled one.
    if (member->at("kind").get<std::string>() != domain::ScheduledDue::kind) {
        return std::nullopt;
    }
    return member->get<domain::ScheduledDue>();
}

// Both members are required: a row may lack "today" altogether, but a partial one is an error.
WatchTaskRow::Today readWatchToday(const nlohmann::json& json) {
    return {.inclusionMilliseconds = domain::requireNumber(json, "inclusionMilliseconds"),
            .position = domain::requireInt64(json, "position")};
}

// A written false for "isPinned" is kept as false and stays distinct from an absent key, which
// gives no value.
WatchTaskRow readWatchRow(const nlohmann::json& json) {
    return WatchTaskRow{.id = requireWatchString(json, "id"),
                        .title = requireWatchString(json, "title"),
                        .isPinned = optionalWatchMember(json, "isPinned", readWatchBool),
                        .scheduledDue = readWatchRowDue(json),
                        .today = optionalWatchMember(json, "today", readWatchToday)};
}

// "listID" and "name" may be missing, as they are for Today, while a missing "tasks" makes `at`
// throw.
WatchTaskSource readWatchSource(const nlohmann::json& json) {
    return WatchTaskSource{.listID = optionalWatchMember(json, "listID", readWatchStringValue),
                           .name = optionalWatchMember(json, "name", readWatchStringValue),
                           .tasks = readWatchArray(json.at("tasks"), readWatchRow)};
}

WatchTaskWorkspace readWatchWorkspace(const nlohmann::json& json) {
    return WatchTaskWorkspace{
        .id = requireWatchString(json, "id"),
        .name = requireWatchString(json, "name"),
        .todayListID = optionalWatchMember(json, "todayListID", readWatchStringValue),
        .sources = readWatchArray(json.at("sources"), readWatchSource)};
}

}  // namespace

// Gives the same text the row has inside a snapshot, since both go through appendWatchRow.
std::string encodeWatchTaskRow(const WatchTaskRow& row) {
    std::string out;
    appendWatchRow(out, row);
    return out;
}

// Members are again written in sorted key order, which differs from the order in the struct.
// "version" and "workspaces" are written unconditionally, because decodeWatchTaskSnapshot requires
// them; the other members appear only when set.
std::string encodeWatchTaskSnapshot(const WatchTaskSnapshot& snapshot) {
    std::string out;
    WatchJsonObject object(out);
    if (snapshot.acknowledgedCompletionIDs) {
        appendWatchUuidArray(object.member("acknowledgedCompletionIDs"),
                             *snapshot.acknowledgedCompletionIDs);
    }
    if (snapshot.mutationReceipts) {
        // A receipt's own keys ("id", "result") are already in byte order.
        appendWatchArray(object.member("mutationReceipts"), *snapshot.mutationReceipts,
                         appendWatchTaskMutationReceipt);
    }
    if (snapshot.personalWorkspaceID) {
        object.string("personalWorkspaceID", *snapshot.personalWorkspaceID);
    }
    if (snapshot.supportsTaskCreation) {
        object.boolean("supportsTaskCreation", *snapshot.supportsTaskCreation);
    }
    if (snapshot.userID) {
        object.string("userID", *snapshot.userID);
    }
    object.integer("version", snapshot.version);
    appendWatchArray(object.member("workspaces"), snapshot.workspaces, appendWatchWorkspace);
    object.close();
    return out;
}

WatchTaskSnapshot decodeWatchTaskSnapshot(std::string_view bytes) {
    const nlohmann::json json = parseWatchMessage(bytes);
    // An array that is present but empty decodes to a set, empty list, not to an absent one.
    // WatchTaskSnapshot::build never produces that form, but text from elsewhere may.
    return WatchTaskSnapshot{
        .version = domain::requireInt64(json, "version"),
        .userID = optionalWatchMember(json, "userID", readWatchStringValue),
        .personalWorkspaceID =
            optionalWatchMember(json, "personalWorkspaceID", readWatchStringValue),
        .acknowledgedCompletionIDs = optionalWatchMember(
            json, "acknowledgedCompletionIDs",
            [](const nlohmann::json& ids) { return readWatchArray(ids, readWatchUuid); }),
        .mutationReceipts = optionalWatchMember(json, "mutationReceipts",
                                                [](const nlohmann::json& receipts) {
                                                    return readWatchArray(
                                                        receipts, readWatchTaskMutationReceipt);
                                                }),
        .supportsTaskCreation = optionalWatchMember(json, "supportsTaskCreation", readWatchBool),
        .workspaces = readWatchArray(json.at("workspaces"), readWatchWorkspace),
    };
}

}  // namespace quorla::app_logic
