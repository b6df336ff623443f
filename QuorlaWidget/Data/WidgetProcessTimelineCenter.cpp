/*
 * Reloads this process's own timelines directly, then passes the reload on to the session bus.
 */
#include "QuorlaWidget/Data/WidgetProcessTimelineCenter.h"

#include <algorithm>

namespace quorla::widget {

void WidgetProcessTimelineCenter::reloadAllTimelines() {
    // Drops the pointers of destroyed timelines first, so the loop can call each one without a
    // null check.
    std::erase_if(timelines_, [](const QPointer<WidgetTimeline>& timeline) { return !timeline; });
    for (const QPointer<WidgetTimeline>& timeline : timelines_) {
        timeline->reload();
    }
    bus_.reloadAllTimelines();
}

}  // namespace quorla::widget
