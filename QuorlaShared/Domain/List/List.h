// A list of tasks inside a workspace, and the raw input it is validated from.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Text/TaggedText.h"

namespace quorla::domain {

// A list's display name. Equality is byte-exact with no normalisation; construction and decoding
// accept any text (ListLogic::createList checks the length). Coded as a bare JSON string.
using ListName = TaggedText<struct ListNameTag>;

// A validated list. Not hashable. Decoding, like construction, checks nothing.
struct List {
    ListId id;
    ListName name;
    OrderKey orderKey;
    WorkspaceId workspaceId;

    bool operator==(const List&) const = default;
};

// What ListLogic::createList validates. Deliberately without equality: it is raw input, not a
// value to compare.
struct CreateListInput {
    ListId id;
    std::string name;
    OrderKey orderKey;
    WorkspaceId workspaceId;
};

// List and CreateListInput share one coded form: {"id", "name", "orderKey", "workspaceId"}, each a
// bare string. Decoding needs all four as strings and checks nothing else.
void to_json(nlohmann::json& json, const List& list);
void from_json(const nlohmann::json& json, List& list);
void to_json(nlohmann::json& json, const CreateListInput& input);
void from_json(const nlohmann::json& json, CreateListInput& input);

}  // namespace quorla::domain
