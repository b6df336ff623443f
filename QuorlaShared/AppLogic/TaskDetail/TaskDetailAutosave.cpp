/*
 * Converts the autosave's text values to and from JSON. Ordered JSON keeps the keys in insertion
 * order, so the order of the writes below is the order in the output.
 */
#include "AppLogic/TaskDetail/TaskDetailAutosave.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const TaskDetailContentDraft& draft) {
    // The note is written even when empty, since a draft must contain both keys to be read back.
    json = nlohmann::ordered_json{{"title", draft.title}, {"note", draft.note}};
}

void from_json(const nlohmann::ordered_json& json, TaskDetailContentDraft& draft) {
    draft = TaskDetailContentDraft{.title = json.at("title").get<std::string>(),
                                   .note = json.at("note").get<std::string>()};
}

void to_json(nlohmann::ordered_json& json, const TaskDetailSaveContent& content) {
    json = nlohmann::ordered_json{{"title", content.title}};
    // Here an absent note leaves the key out, and `optionalMember` reads that back as absent.
    if (content.note) {
        json["note"] = *content.note;
    }
}

void from_json(const nlohmann::ordered_json& json, TaskDetailSaveContent& content) {
    content = TaskDetailSaveContent{.title = json.at("title").get<std::string>(),
                                    .note = domain::optionalMember<std::string>(json, "note")};
}

void to_json(nlohmann::ordered_json& json, const TaskDetailDraftFieldSync& sync) {
    json = nlohmann::ordered_json{{"draft", sync.draft}, {"saved", sync.saved}};
}

void from_json(const nlohmann::ordered_json& json, TaskDetailDraftFieldSync& sync) {
    // Both reads finish before the assignment, so a missing key leaves `sync` unchanged.
    sync = TaskDetailDraftFieldSync{.draft = json.at("draft").get<std::string>(),
                                    .saved = json.at("saved").get<std::string>()};
}

}  // namespace quorla::app_logic
