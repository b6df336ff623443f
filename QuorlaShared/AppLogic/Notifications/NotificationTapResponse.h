// A tapped notification as the platform hands it to the logic.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace quorla::app_logic {

struct NotificationTapResponse {
    // The platform's identifier of the notification; a tap handled just before is recognised by
    // it.
    std::string identifier;
    // The data payload after the payload filter; none when the notification carried none.
    std::optional<std::map<std::string, std::string>> data;

    bool operator==(const NotificationTapResponse&) const = default;
};

}  // namespace quorla::app_logic
