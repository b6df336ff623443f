// A widget host that notes when it was asked to reload.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "AppComposition/Widget/WidgetTimelineCenter.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition::testing {

// Each reload is noted with the reading of `clock` at that moment. Main thread only.
class CountingWidgetTimelineCenter final : public WidgetTimelineCenter {
public:
    explicit CountingWidgetTimelineCenter(std::shared_ptr<const runtime::Clock> clock)
        : clock_(std::move(clock)) {}

    void reloadAllTimelines() override { reloadTimes.push_back(clock_->nowMilliseconds()); }

    std::vector<double> reloadTimes;

private:
    std::shared_ptr<const runtime::Clock> clock_;
};

}  // namespace quorla::app_composition::testing
