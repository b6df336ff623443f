// The analytics event of a notification interaction: a permission prompt or an opened
// notification, with its result.
#pragma once

#include <array>
#include <map>
#include <string>

#include "AppLogic/Notifications/NotificationPermissionStatus.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

struct NotificationAnalyticsEvent {
    enum class Action { permissionPrompted, opened };
    enum class Result { allowed, denied, succeeded, failed };

    Action action;
    Result result;

    // After a permission prompt: allowed when `status` lets notifications through, else denied.
    [[nodiscard]] static NotificationAnalyticsEvent permissionPrompted(
        NotificationPermissionStatus status);

    // Always "notification_interaction".
    [[nodiscard]] std::string name() const;
    // Exactly "action" and "result", each the raw value of its field.
    [[nodiscard]] std::map<std::string, std::string> parameters() const;

    bool operator==(const NotificationAnalyticsEvent&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::NotificationAnalyticsEvent::Action> {
    using enum quorla::app_logic::NotificationAnalyticsEvent::Action;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::NotificationAnalyticsEvent::Action>>({
            {permissionPrompted, "PERMISSION_PROMPTED"},
            {opened, "OPENED"},
        });
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::NotificationAnalyticsEvent::Result> {
    using enum quorla::app_logic::NotificationAnalyticsEvent::Result;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::NotificationAnalyticsEvent::Result>>({
            {allowed, "ALLOWED"},
            {denied, "DENIED"},
            {succeeded, "SUCCEEDED"},
            {failed, "FAILED"},
        });
};
