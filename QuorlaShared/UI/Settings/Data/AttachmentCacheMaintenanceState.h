// What the data settings screen knows of the current workspace's attachment cache.
#pragma once

#include <optional>
#include <variant>

#include "UI/Settings/Data/AttachmentCacheMaintenanceFailure.h"
#include "UI/Settings/Data/AttachmentCacheMaintenanceOperation.h"
#include "UI/Settings/Data/AttachmentCacheUsage.h"

namespace quorla::ui {

struct AttachmentCacheMaintenanceState {
    // No maintenance port is connected.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };
    // A port is connected and no usage is shown.
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Ready {
        AttachmentCacheUsage usage;
        bool operator==(const Ready&) const = default;
    };
    // `usage` is the one shown before clearing started.
    struct Clearing {
        std::optional<AttachmentCacheUsage> usage = std::nullopt;
        bool operator==(const Clearing&) const = default;
    };
    // `usage` is the one still shown.
    struct Failed {
        AttachmentCacheMaintenanceOperation operation = AttachmentCacheMaintenanceOperation::load;
        AttachmentCacheMaintenanceFailure failure =
            AttachmentCacheMaintenanceFailure::storageFailed;
        std::optional<AttachmentCacheUsage> usage = std::nullopt;
        bool operator==(const Failed&) const = default;
    };

    std::variant<Unavailable, Idle, Loading, Ready, Clearing, Failed> value;

    // Ready's usage, or the optional one of clearing and failed; none otherwise.
    [[nodiscard]] std::optional<AttachmentCacheUsage> usage() const;
    // Loading or clearing.
    [[nodiscard]] bool busy() const;

    bool operator==(const AttachmentCacheMaintenanceState&) const = default;
};

}  // namespace quorla::ui
