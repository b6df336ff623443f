// The destinations the share extension offers: the signed-in user's workspaces with their lists.
#pragma once

#include <optional>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspaceAIExtractionUsage.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::app_logic {

// A workspace as parsed from its document, with its lists in the order they were received and
// what its document published of its monthly AI extractions (limits and usage).
struct ShareExtractionWorkspace {
    domain::Workspace workspace;
    std::vector<domain::List> lists;
    domain::WorkspaceLimits limits{};
    std::optional<domain::WorkspaceAIExtractionUsage> aiExtractionUsage{};

    // The lists a shared task may go to, in the order the list manager shows them.
    [[nodiscard]] std::vector<domain::List> writableLists() const;

    bool operator==(const ShareExtractionWorkspace&) const = default;
};

// The user as parsed from the user document, and every workspace it names, in its order.
struct ShareExtractionDestinations {
    domain::User user;
    std::vector<ShareExtractionWorkspace> workspaces;

    bool operator==(const ShareExtractionDestinations&) const = default;
};

// Why the destinations are not known now.
enum class ShareExtractionDataFailure { offline, accessDenied, invalidData };

}  // namespace quorla::app_logic
