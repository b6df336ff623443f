// What one background refresh of the widgets' data reports: its outcome and how many list and
// task documents it applied.
#pragma once

#include <array>
#include <cstdint>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// `newData`: the workspace or memberships changed, or a page held documents. `noData`: nothing
// new, no session, or the run could not start. `failed`: a step failed otherwise than by
// cancellation. `cancelled`: cancelled, or no longer current. `timedOut`: the time limit ran out.
enum class BackgroundWidgetRefreshResult { newData, noData, failed, cancelled, timedOut };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::BackgroundWidgetRefreshResult> {
    using enum quorla::app_logic::BackgroundWidgetRefreshResult;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::BackgroundWidgetRefreshResult>>({
            {newData, "newData"},
            {noData, "noData"},
            {failed, "failed"},
            {cancelled, "cancelled"},
            {timedOut, "timedOut"},
        });
};

namespace quorla::app_logic {

struct BackgroundWidgetRefreshReport {
    BackgroundWidgetRefreshResult result = BackgroundWidgetRefreshResult::noData;
    // Documents of the applied lists page and of the applied tasks page.
    std::int64_t listCount = 0;
    std::int64_t taskCount = 0;

    bool operator==(const BackgroundWidgetRefreshReport&) const = default;
};

}  // namespace quorla::app_logic
