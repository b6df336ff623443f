// The application's lifecycle as the widget bridges hear it: process-wide, not per account.
#pragma once

#include <memory>
#include <string_view>

#include "AppComposition/Widget/WidgetTimelineCenter.h"

namespace quorla::app_composition {

// Posted on runtime::NotificationCenter::defaultCenter() when the application comes back to the
// front; every open bridge then reads what the extensions wrote meanwhile.
inline constexpr std::string_view kDatabaseForegroundNotification = "Quorla.Database.Foreground";

// Called by the composition root from the application's state changes. Main thread, except
// isApplicationActive(), which any thread may read.
namespace WidgetDatabaseAppEvents {

// The port the reloads go to, set by the composition root at start; none (the start) reloads
// nothing.
void setTimelineCenter(std::shared_ptr<WidgetTimelineCenter> timelines);

// True from the process's start until didEnterBackground(), and again after didBecomeActive().
// While false the bridges ignore the database-changed signal and the foreground notification.
[[nodiscard]] bool isApplicationActive();

// Asks the timeline port to reload every widget.
void reloadTimelines();

// Active again; resumes every account database of the process, then posts
// kDatabaseForegroundNotification (delivered later, on the main thread).
void didBecomeActive();

// No longer active; reloads the timelines, so the widgets show what the application left.
void didEnterBackground();

}  // namespace WidgetDatabaseAppEvents
}  // namespace quorla::app_composition
