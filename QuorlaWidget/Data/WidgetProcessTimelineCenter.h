// The widget process's side of "reload every widget timeline": its own timelines at once, every
// other process through the session bus.
#pragma once

#include <utility>
#include <vector>

#include <QPointer>

#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "QuorlaWidget/Data/WidgetTimeline.h"

namespace quorla::widget {

// Main thread. A timeline that is gone is skipped. This process hears its own broadcast as well;
// a timeline's later read supersedes the earlier one, so that costs one read, not a wrong entry.
class WidgetProcessTimelineCenter final : public app_composition::WidgetTimelineCenter {
public:
    explicit WidgetProcessTimelineCenter(app_composition::DBusWidgetTimelineCenter bus)
        : bus_(std::move(bus)) {}

    void add(WidgetTimeline& timeline) { timelines_.emplace_back(&timeline); }

    void reloadAllTimelines() override;

private:
    app_composition::DBusWidgetTimelineCenter bus_;
    std::vector<QPointer<WidgetTimeline>> timelines_;
};

}  // namespace quorla::widget
