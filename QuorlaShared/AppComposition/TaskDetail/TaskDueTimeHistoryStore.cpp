/*
 * Holds the recent due times in memory and mirrors them to the persistence it owns. Construction
 * loads the list, record derives a new one from a chosen due, and times turns the entries into
 * display strings.
 */
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"

#include <string>
#include <utility>

#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

std::vector<app_logic::TaskDueTimeHistoryEntry> loadHistory(
    const TaskDueTimeHistoryPersistence& persistence) {
    // Missing bytes and bytes that do not decode both fall through to the initial entries. The
    // view passed to the decoder borrows from bytes, which lives until the end of this if.
    if (const auto bytes = persistence.data(TaskDueTimeHistoryStore::storageKey)) {
        if (auto entries = app_logic::decodeTaskDueTimeHistory(
                std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())))) {
            return std::move(*entries);
        }
    }
    return app_logic::TaskDueTimeHistoryLogic::initialEntries();
}

}  // namespace

// persistence_ is declared before entries_ and so is initialised first; loadHistory reads the
// member because the parameter has been moved from. The pointer must not be null.
TaskDueTimeHistoryStore::TaskDueTimeHistoryStore(
    std::unique_ptr<TaskDueTimeHistoryPersistence> persistence, QObject* parent)
    : QObject(parent), persistence_(std::move(persistence)), entries_(loadHistory(*persistence_)) {}

TaskDueTimeHistoryStore::~TaskDueTimeHistoryStore() = default;

QStringList TaskDueTimeHistoryStore::times() const {
    QStringList times;
    for (const auto& time : app_logic::TaskDueTimeHistoryLogic::displayTimes(entries_)) {
        times.push_back(QString::fromStdString(time));
    }
    return times;
}

void TaskDueTimeHistoryStore::record(const domain::Due& due, std::string_view timeZone,
                                     double atMilliseconds) {
    const auto time = app_logic::TaskDueTimeHistoryLogic::time(due, timeZone);
    if (!time) {
        return;
    }
    auto updated = app_logic::TaskDueTimeHistoryLogic::record(*time, entries_, atMilliseconds);
    // Encoded before anything changes: a failure leaves both the held and the stored list as they
    // were, and updated is moved away on the next step.
    const auto encoded = app_logic::encodeTaskDueTimeHistory(updated);
    if (!encoded) {
        return;
    }
    runtime::assignIfChanged(entries_, std::move(updated), [this] { Q_EMIT entriesChanged(); });
    persistence_->set(QByteArray::fromStdString(*encoded), storageKey);
}

}  // namespace quorla::app_composition
