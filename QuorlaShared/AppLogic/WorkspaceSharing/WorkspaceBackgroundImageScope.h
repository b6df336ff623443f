// The key of one background image: a user's image of one workspace.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

struct WorkspaceBackgroundImageScope {
    std::string userID;
    std::string workspaceID;

    bool operator==(const WorkspaceBackgroundImageScope&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WorkspaceBackgroundImageScope> {
    std::size_t operator()(const quorla::app_logic::WorkspaceBackgroundImageScope& scope) const {
        return quorla::domain::hashFields(scope.userID, scope.workspaceID);
    }
};
