// Where a workspace's advertising-threshold mark is kept; a mark is never removed.
#pragma once

#include "Domain/Core/Identifiers.h"

namespace quorla::app_composition {

class WorkspaceAdvertisingStorage {
public:
    virtual ~WorkspaceAdvertisingStorage() = default;

    [[nodiscard]] virtual bool thresholdExceeded(const domain::WorkspaceId& workspaceID) = 0;
    virtual void markThresholdExceeded(const domain::WorkspaceId& workspaceID) = 0;
};

}  // namespace quorla::app_composition
