/*
 * Builds each entry from one clock reading and one database read. `timeline` is `snapshot` plus a
 * renewal time, so both show the same content for the same configuration. Entries and renewals are
 * in milliseconds, while the renewal is worked out in seconds.
 */
#include "QuorlaWidget/Data/TaskWidgetProvider.h"

#include <optional>
#include <string>
#include <utility>

#include "AppComposition/Settings/DisplayTimeZoneSource.h"
#include "AppLogic/Widget/WidgetTaskLogic.h"
#include "AppLogic/Widget/WidgetTimelineLogic.h"
#include "QuorlaWidget/Data/WidgetSharedDatabase.h"
#include "Runtime/Clock.h"

namespace quorla::widget {
namespace {

constexpr double kSecondsPerDay = 86'400;

}  // namespace

TaskWidgetProvider::TaskWidgetProvider(WidgetServices services) : services_(std::move(services)) {}

TaskWidgetEntry TaskWidgetProvider::placeholder() const {
    return {.date = services_.database.clock->nowMilliseconds(), .snapshot = {}};
}

QCoro::Task<TaskWidgetEntry> TaskWidgetProvider::snapshot(WidgetConfiguration configuration) const {
    // Held by value: the provider may be gone when the read comes back.
    const WidgetServices services = services_;
    const app_logic::WidgetTaskSelection selection = widgetSelection(configuration);
    // Taken before the read, so the entry's date and the snapshot logic use the same instant
    // however long the read takes.
    const double now = services.database.clock->nowMilliseconds();
    const std::optional<local_db::WidgetDatabaseSnapshot> database =
        co_await readWidgetDatabaseSnapshot(services);
    // Read after the await, so a zone that changed during the read is already the one used.
    const std::string zone = services.timeZone->current();
    co_return TaskWidgetEntry{
        .date = now,
        .snapshot = app_logic::WidgetTaskLogic::snapshot(database, selection, now, zone)};
}

QCoro::Task<TaskWidgetTimeline> TaskWidgetProvider::timeline(
    WidgetConfiguration configuration) const {
    const WidgetServices services = services_;
    // A provider in this coroutine's own frame, so the `this` of `snapshot` stays valid until its
    // read is back.
    const TaskWidgetProvider provider(services);
    auto reading = provider.snapshot(std::move(configuration));
    TaskWidgetEntry entry = co_await std::move(reading);
    // For example, 1,700,000,000,000 ms becomes 1,700,000,000 s; with no next refresh the renewal
    // is 1,700,086,400 s, returned as 1,700,086,400,000 ms.
    const double nowSeconds = entry.date / 1000;
    const double renewalSeconds =
        app_logic::WidgetTimelineLogic::nextRefresh(nowSeconds, services.timeZone->current())
            .value_or(nowSeconds + kSecondsPerDay);
    co_return TaskWidgetTimeline{.entries = {std::move(entry)},
                                 .renewalMilliseconds = renewalSeconds * 1000};
}

}  // namespace quorla::widget
