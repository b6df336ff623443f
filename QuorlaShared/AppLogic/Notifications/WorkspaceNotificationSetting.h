// One toggle of a membership's notification settings: the whole workspace muted, or one kind.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <variant>

#include "AppLogic/Notifications/WorkspaceNotificationKind.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::app_logic {

struct WorkspaceNotificationSetting {
    struct Kind {
        WorkspaceNotificationKind kind;
        bool operator==(const Kind&) const = default;
    };
    struct Muted {
        bool operator==(const Muted&) const = default;
    };

    std::variant<Kind, Muted> setting;

    [[nodiscard]] static WorkspaceNotificationSetting kind(WorkspaceNotificationKind kind) {
        return {Kind{kind}};
    }
    [[nodiscard]] static WorkspaceNotificationSetting muted() { return {Muted{}}; }

    // Muted: the settings' flag. A kind: its override, true when there is none; the muted flag
    // plays no part.
    [[nodiscard]] bool value(const domain::MembershipNotificationSettings& settings) const;

    bool operator==(const WorkspaceNotificationSetting&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WorkspaceNotificationSetting> {
    // Muted feeds 0; a kind feeds 1 and then its raw value.
    std::size_t operator()(
        const quorla::app_logic::WorkspaceNotificationSetting& setting) const noexcept {
        using Setting = quorla::app_logic::WorkspaceNotificationSetting;
        if (const auto* kind = std::get_if<Setting::Kind>(&setting.setting)) {
            return quorla::domain::hashFields(1, quorla::domain::toRawValue(kind->kind));
        }
        return quorla::domain::hashFields(0);
    }
};
