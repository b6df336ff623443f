// The refresh and cancel functions a test hands the background widget refresh queue: each
// refresh is recorded and waits until the test answers it; a cancel is only counted.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "AppLogic/Widget/BackgroundWidgetRefreshQueue.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

class ScriptedWidgetRefresher {
public:
    std::vector<std::optional<domain::WorkspaceId>> refreshed;
    std::vector<double> deadlines;
    int cancels = 0;

    [[nodiscard]] bool isRefreshing() const { return !waiting_.empty(); }

    // Ends the refresh in progress with `report`.
    void answer(const BackgroundWidgetRefreshReport& report);

    // Functions over this object, which must outlive the drain that uses them.
    [[nodiscard]] BackgroundWidgetRefreshQueue::Refresh refresh();
    [[nodiscard]] BackgroundWidgetRefreshQueue::Cancel cancel();

private:
    QCoro::Task<BackgroundWidgetRefreshReport> awaitAnswer(
        std::optional<domain::WorkspaceId> workspaceID, double deadline);

    std::deque<runtime::Promise<BackgroundWidgetRefreshReport>> waiting_;
};

}  // namespace quorla::app_logic::testing
