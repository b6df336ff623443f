// Where the announcement balloon sits over its container so that its tip points at its anchor.
#pragma once

#include <optional>

namespace quorla::ui {

class UIPresentationAnchor;

// In points, measured in the container.
struct TaskListAnnouncementBalloonPlacement {
    // From the container's trailing edge to the anchor's horizontal centre.
    double trailing = 0;
    // From the container's top down to the anchor's bottom edge; never negative.
    double top = 0;

    bool operator==(const TaskListAnnouncementBalloonPlacement&) const = default;
};

// None when either anchor has no source, the container's rectangle or the anchor's is empty, the
// two are in different windows (or only one is in a window), the anchor is hidden (itself or
// through an item around it), the anchor is clipped to nothing by a clipping item around it or
// its window, or the anchor's centre lies beyond the container's left or right edge (on an edge
// still places). Main thread only.
[[nodiscard]] std::optional<TaskListAnnouncementBalloonPlacement> resolveBalloonPlacement(
    const UIPresentationAnchor& anchor, const UIPresentationAnchor& container, bool rightToLeft);

}  // namespace quorla::ui
