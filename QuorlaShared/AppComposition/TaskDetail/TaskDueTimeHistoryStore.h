// The application's one list of recently chosen due times, which the schedule editors offer as
// time chips.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QObject>
#include <QStringList>

#include "AppComposition/TaskDetail/TaskDueTimeHistoryPersistence.h"
#include "AppLogic/TaskDetail/TaskDueTimeHistoryEntry.h"
#include "Domain/Time/Due.h"

namespace quorla::app_composition {

// Main thread only. Loads the stored list once when built (the initial times when nothing or no
// JSON array is stored) and writes nothing then; `entriesChanged` fires only when a recording
// changes the list.
class TaskDueTimeHistoryStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList times READ times NOTIFY entriesChanged)

public:
    static constexpr std::string_view storageKey = "quorla.schedule.due-time-history";

    explicit TaskDueTimeHistoryStore(std::unique_ptr<TaskDueTimeHistoryPersistence> persistence,
                                     QObject* parent = nullptr);
    ~TaskDueTimeHistoryStore() override;

    // The history in stored order.
    [[nodiscard]] const std::vector<app_logic::TaskDueTimeHistoryEntry>& entries() const {
        return entries_;
    }
    // The times to offer, sorted through the day.
    [[nodiscard]] QStringList times() const;

    // Records the due's time of day in `timeZone` as chosen at `atMilliseconds` and stores the
    // list, also when it did not change. Nothing for no due or a time that cannot be read.
    void record(const domain::Due& due, std::string_view timeZone, double atMilliseconds);

Q_SIGNALS:
    void entriesChanged();

private:
    std::unique_ptr<TaskDueTimeHistoryPersistence> persistence_;
    std::vector<app_logic::TaskDueTimeHistoryEntry> entries_;
};

}  // namespace quorla::app_composition
