/*
 * Writes a support draft as a JSON object and reads it back, with the same five keys in both
 * directions. Neither function checks lengths or trims.
 */
#include "AppLogic/Support/SupportRequestDraft.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const SupportRequestDraft& draft) {
    // Starts from a fresh object, so no key from the earlier content of `json` survives.
    json = nlohmann::json::object();
    json["kind"] = draft.kind;
    json["message"] = draft.message;
    if (draft.replyToEmail) {
        json["replyToEmail"] = *draft.replyToEmail;
    }
    json["source"] = draft.source;
    if (draft.contextReference) {
        json["contextReference"] = *draft.contextReference;
    }
}

void from_json(const nlohmann::json& json, SupportRequestDraft& draft) {
    // The new draft is complete before it is assigned, so a decoding error leaves the old one
    // untouched.
    draft = SupportRequestDraft{
        .kind = json.at("kind").get<SupportRequestKind>(),
        .message = json.at("message").get<std::string>(),
        .replyToEmail = domain::optionalMember<std::string>(json, "replyToEmail"),
        .source = json.at("source").get<SupportRequestSource>(),
        .contextReference = domain::optionalMember<std::string>(json, "contextReference"),
    };
}

}  // namespace quorla::app_logic
