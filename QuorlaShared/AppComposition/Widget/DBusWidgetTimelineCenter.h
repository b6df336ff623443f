// The widget timelines' reload, told to the widget process over the session bus.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "AppComposition/Widget/WidgetTimelineCenter.h"
#include "Runtime/BundleInfo.h"

namespace quorla::app_composition {

// The application group identifier of `info` followed by ".widget.reload-timelines"; none when the
// bundle names no usable group. Computed on every use.
[[nodiscard]] std::optional<std::string> widgetReloadTimelinesNotificationName(
    const runtime::BundleInfo& info);

// Each reload broadcasts that name, as the database-changed signal travels, for the widget
// process to read its timelines again. Without a name or a session bus it does nothing. Returns
// as soon as the signal is queued: whoever exits right after posts the database-changed signal
// next, which waits for both to leave.
class DBusWidgetTimelineCenter final : public WidgetTimelineCenter {
public:
    explicit DBusWidgetTimelineCenter(runtime::BundleInfo info = runtime::BundleInfo::main())
        : info_(std::move(info)) {}

    void reloadAllTimelines() override;

private:
    runtime::BundleInfo info_;
};

}  // namespace quorla::app_composition
