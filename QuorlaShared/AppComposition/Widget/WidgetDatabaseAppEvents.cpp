/*
 * Keeps the process-wide active flag, an atomic, and the timeline port, a shared pointer behind a
 * mutex; both lifecycle calls change the flag before they act on it.
 */
#include "AppComposition/Widget/WidgetDatabaseAppEvents.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Runtime/NotificationCenter.h"

namespace quorla::app_composition {
namespace {

std::atomic<bool> applicationActive = true;

struct TimelinePort {
    std::mutex mutex;
    std::shared_ptr<WidgetTimelineCenter> timelines;
};

TimelinePort& timelinePort() {
    static TimelinePort port;
    return port;
}

}  // namespace

void WidgetDatabaseAppEvents::setTimelineCenter(std::shared_ptr<WidgetTimelineCenter> timelines) {
    const std::scoped_lock lock(timelinePort().mutex);
    timelinePort().timelines = std::move(timelines);
}

bool WidgetDatabaseAppEvents::isApplicationActive() {
    return applicationActive.load();
}

void WidgetDatabaseAppEvents::reloadTimelines() {
    std::shared_ptr<WidgetTimelineCenter> timelines;
    {
        // The pointer is copied under the lock and called after it, so a reload that reaches
        // setTimelineCenter() cannot deadlock on the mutex.
        const std::scoped_lock lock(timelinePort().mutex);
        timelines = timelinePort().timelines;
    }
    if (timelines) {
        timelines->reloadAllTimelines();
    }
}

void WidgetDatabaseAppEvents::didBecomeActive() {
    // The flag comes first: bridges drop the foreground notification while it is false. The
    // databases are resumed before the post, so handlers find them usable.
    applicationActive = true;
    persistence::AccountDatabase::resumeAll();
    runtime::NotificationCenter::defaultCenter().post(kDatabaseForegroundNotification);
}

void WidgetDatabaseAppEvents::didEnterBackground() {
    applicationActive = false;
    reloadTimelines();
}

}  // namespace quorla::app_composition
