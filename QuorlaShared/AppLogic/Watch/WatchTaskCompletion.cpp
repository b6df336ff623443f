/*
 * Turns a task completion into its watch message and back, and hashes it for use as a key. Both
 * directions share the same member names, so a renamed member has to change in both functions.
 */
#include "AppLogic/Watch/WatchTaskCompletion.h"

#include "AppLogic/Watch/WatchJsonText.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {

std::string encodeWatchTaskCompletion(const WatchTaskCompletion& completion) {
    std::string out;
    WatchJsonObject object(out);
    object.string("userID", completion.userID);
    object.string("workspaceID", completion.workspaceID);
    object.string("taskID", completion.taskID);
    // Left out when absent, because these messages carry no null.
    if (completion.requestID) {
        object.uuid("requestID", *completion.requestID);
    }
    object.close();
    return out;
}

WatchTaskCompletion decodeWatchTaskCompletion(std::string_view bytes) {
    const nlohmann::json json = parseWatchMessage(bytes);
    WatchTaskCompletion completion{.userID = requireWatchString(json, "userID"),
                                   .workspaceID = requireWatchString(json, "workspaceID"),
                                   .taskID = requireWatchString(json, "taskID"),
                                   .requestID = std::nullopt};
    // Accepts a missing member and an explicit null alike as no request identifier; any other
    // value must be a valid UUID or decoding throws.
    if (const auto requestID = json.find("requestID");
        requestID != json.end() && !requestID->is_null()) {
        completion.requestID = readWatchUuid(*requestID);
    }
    return completion;
}

}  // namespace quorla::app_logic

// Multiplying by 31 between fields makes position count, so the same identifiers in swapped fields
// normally hash differently.
std::size_t std::hash<quorla::app_logic::WatchTaskCompletion>::operator()(
    const quorla::app_logic::WatchTaskCompletion& completion) const noexcept {
    const std::hash<std::string> text;
    std::size_t hash = text(completion.userID);
    hash = hash * 31 + text(completion.workspaceID);
    hash = hash * 31 + text(completion.taskID);
    // An absent request id hashes apart from every present one.
    hash = hash * 31 + (completion.requestID
                            ? std::hash<quorla::rpc_contract::Uuid>{}(*completion.requestID) + 1
                            : 0);
    return hash;
}
