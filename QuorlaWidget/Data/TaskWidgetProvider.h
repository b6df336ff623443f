// The widget's entries: what a widget shows now for its configuration, and when that is to be
// read again.
#pragma once

#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"
#include "QuorlaWidget/Data/WidgetConfiguration.h"
#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::widget {

// `date` in milliseconds since 1970.
struct TaskWidgetEntry {
    double date = 0;
    app_logic::WidgetTaskSnapshot snapshot;

    bool operator==(const TaskWidgetEntry&) const = default;
};

// One entry, shown until `renewalMilliseconds` unless reloaded before.
struct TaskWidgetTimeline {
    std::vector<TaskWidgetEntry> entries;
    double renewalMilliseconds = 0;

    bool operator==(const TaskWidgetTimeline&) const = default;
};

// Keeps nothing between requests: each reads the database afresh. Main thread.
class TaskWidgetProvider {
public:
    explicit TaskWidgetProvider(WidgetServices services);

    // Now, with the `appRequired` snapshot of nothing; opens no database.
    [[nodiscard]] TaskWidgetEntry placeholder() const;
    // Now, with the snapshot of what `readWidgetDatabaseSnapshot` read for the configuration's
    // selection in the device's zone.
    [[nodiscard]] QCoro::Task<TaskWidgetEntry> snapshot(WidgetConfiguration configuration) const;
    // That entry, renewed at the start of the next day in the device's zone (a day after now for
    // a zone that names none).
    [[nodiscard]] QCoro::Task<TaskWidgetTimeline> timeline(WidgetConfiguration configuration) const;

    [[nodiscard]] const WidgetServices& services() const { return services_; }

private:
    WidgetServices services_;
};

}  // namespace quorla::widget
