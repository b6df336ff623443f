// A new-announcement balloon the screen may offer.
#pragma once

#include <functional>
#include <string>

namespace quorla::ui {

// Equal when the identifiers are.
struct TaskListAnnouncementBalloonData {
    // The announcement's identifier, also the balloon's identity.
    std::string id;
    // Asked each time the balloon starts: true shows it now, and the application records it.
    std::function<bool()> claim;

    bool operator==(const TaskListAnnouncementBalloonData& other) const { return id == other.id; }
};

}  // namespace quorla::ui
