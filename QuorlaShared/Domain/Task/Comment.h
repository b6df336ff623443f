// A member's comment on a task, its text, and the raw input it is validated from.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Text/TaggedText.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// A comment's text. Equality is byte-exact with no normalisation; construction and decoding accept
// any text (CommentLogic::createComment checks it). Coded as a bare JSON string.
using CommentText = TaggedText<struct CommentTextTag>;

// A validated comment. Without an author it can be neither edited nor removed. Not hashable.
struct Comment {
    std::optional<UserId> authorUserId;
    Instant createdAt;
    CommentId id;
    TaskId taskId;
    CommentText text;
    Instant updatedAt;
    WorkspaceId workspaceId;

    bool operator==(const Comment&) const = default;
};

// What CommentLogic::createComment validates. Deliberately without equality: it is raw input.
struct CreateCommentInput {
    std::optional<UserId> authorUserId;
    Instant createdAt;
    CommentId id;
    TaskId taskId;
    std::string text;
    Instant updatedAt;
    WorkspaceId workspaceId;
};

// Comment and CreateCommentInput share one coded form: {"authorUserId" (null when absent, always
// written), "createdAt", "id", "taskId", "text", "updatedAt", "workspaceId"}, in that order in
// ordered JSON. Decoding needs all seven members and validates nothing.
void to_json(nlohmann::json& json, const Comment& comment);
void to_json(nlohmann::ordered_json& json, const Comment& comment);
void from_json(const nlohmann::json& json, Comment& comment);
void to_json(nlohmann::json& json, const CreateCommentInput& input);
void to_json(nlohmann::ordered_json& json, const CreateCommentInput& input);
void from_json(const nlohmann::json& json, CreateCommentInput& input);

}  // namespace quorla::domain
