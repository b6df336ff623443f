/*
 * Converts drafts and mutations to and from JSON text. Writing appends member by member to a
 * single string, with the draft nested directly inside its mutation; reading parses the bytes once
 * and passes the parsed value down to the same readers that a larger message can use. The member
 * names are spelled separately in the writer and the reader, so a rename must touch both.
 */
#include "AppLogic/Watch/WatchTaskMutation.h"

#include "AppLogic/Watch/WatchJsonText.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

// The order of these calls is the order of the members in the text.
void appendWatchDraft(std::string& out, const WatchTaskDraft& draft) {
    WatchJsonObject object(out);
    object.string("userID", draft.userID);
    object.string("workspaceID", draft.workspaceID);
    object.string("listID", draft.listID);
    object.string("taskID", draft.taskID);
    object.string("title", draft.title);
    object.string("originalText", draft.originalText);
    object.string("locale", draft.locale);
    object.string("timeZone", draft.timeZone);
    appendWatchDue(object.member("due"), draft.due, WatchKeyOrder::fields);
    object.close();
}

// A missing member throws, so a partly filled draft is never returned.
WatchTaskDraft readWatchDraft(const nlohmann::json& json) {
    return WatchTaskDraft{
        .userID = requireWatchString(json, "userID"),
        .workspaceID = requireWatchString(json, "workspaceID"),
        .listID = requireWatchString(json, "listID"),
        .taskID = requireWatchString(json, "taskID"),
        .title = requireWatchString(json, "title"),
        .originalText = requireWatchString(json, "originalText"),
        .locale = requireWatchString(json, "locale"),
        .timeZone = requireWatchString(json, "timeZone"),
        .due = json.at("due").get<domain::Due>(),
    };
}

}  // namespace

std::string encodeWatchTaskDraft(const WatchTaskDraft& draft) {
    std::string out;
    appendWatchDraft(out, draft);
    return out;
}

std::string encodeWatchTaskMutation(const WatchTaskMutation& mutation) {
    std::string out;
    WatchJsonObject object(out);
    object.uuid("id", mutation.id);
    object.string("action", domain::toRawValue(mutation.action));
    // The draft is written into the string `member` hands back, so it has to be complete before
    // the mutation's object is closed.
    appendWatchDraft(object.member("draft"), mutation.draft);
    object.close();
    return out;
}

std::string WatchTaskMutation::encodedForTransfer() const {
    if (action != WatchTaskMutationAction::create) {
        return encodeWatchTaskMutation(*this);
    }
    // Only the copy is blanked; the caller's mutation keeps its text. The member is still written,
    // as "", because the reader requires it, so a decoded `create` doesn't compare equal to its
    // source unless that text was already empty.
    WatchTaskMutation blanked = *this;
    blanked.draft.originalText.clear();
    return encodeWatchTaskMutation(blanked);
}

WatchTaskDraft decodeWatchTaskDraft(std::string_view bytes) {
    return readWatchDraft(parseWatchMessage(bytes));
}

WatchTaskMutation decodeWatchTaskMutation(std::string_view bytes) {
    return readWatchTaskMutation(parseWatchMessage(bytes));
}

WatchTaskMutation readWatchTaskMutation(const nlohmann::json& json) {
    return WatchTaskMutation{
        .id = readWatchUuid(json.at("id")),
        .action = domain::rawValueFromJson<WatchTaskMutationAction>(json.at("action")),
        .draft = readWatchDraft(json.at("draft")),
    };
}

}  // namespace quorla::app_logic
