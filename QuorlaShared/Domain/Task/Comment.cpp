/*
 * Encodes and decodes comments and the raw input they are built from as JSON. Two templates do the
 * work for both structs, relying on their fields having the same names, and the public functions
 * only pick the struct and the kind of JSON. A field named in a template must therefore exist in
 * both structs.
 */
#include "Domain/Task/Comment.h"

#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::domain {

namespace {

template <class Json, class Fields>
Json encodeComment(const Fields& fields) {
    // Ordered JSON keeps this insertion order, so moving a line changes its output. Both branches
    // for the author are wrapped in `Json` because the conditional needs one common type.
    return Json{{"authorUserId", fields.authorUserId ? Json(*fields.authorUserId) : Json(nullptr)},
                {"createdAt", fields.createdAt},
                {"id", fields.id},
                {"taskId", fields.taskId},
                {"text", fields.text},
                {"updatedAt", fields.updatedAt},
                {"workspaceId", fields.workspaceId}};
}

// Decodes into a fresh value so that a missing or mistyped member leaves `fields` untouched.
template <class Fields>
void decodeComment(const nlohmann::json& json, Fields& fields) {
    Fields decoded;
    // A null author leaves the optional empty, but an absent key makes `at` throw.
    if (const auto& author = json.at("authorUserId"); !author.is_null()) {
        decoded.authorUserId = author.get<UserId>();
    }
    json.at("createdAt").get_to(decoded.createdAt);
    json.at("id").get_to(decoded.id);
    json.at("taskId").get_to(decoded.taskId);
    json.at("text").get_to(decoded.text);
    json.at("updatedAt").get_to(decoded.updatedAt);
    json.at("workspaceId").get_to(decoded.workspaceId);
    fields = std::move(decoded);
}

}  // namespace

void to_json(nlohmann::json& json, const Comment& comment) {
    json = encodeComment<nlohmann::json>(comment);
}

void to_json(nlohmann::ordered_json& json, const Comment& comment) {
    json = encodeComment<nlohmann::ordered_json>(comment);
}

void from_json(const nlohmann::json& json, Comment& comment) {
    decodeComment(json, comment);
}

void to_json(nlohmann::json& json, const CreateCommentInput& input) {
    json = encodeComment<nlohmann::json>(input);
}

void to_json(nlohmann::ordered_json& json, const CreateCommentInput& input) {
    json = encodeComment<nlohmann::ordered_json>(input);
}

void from_json(const nlohmann::json& json, CreateCommentInput& input) {
    decodeComment(json, input);
}

}  // namespace quorla::domain
