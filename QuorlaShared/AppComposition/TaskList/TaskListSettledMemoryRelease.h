// Hands the freed heap back once the task list has settled after a start's first pages and after a
// workspace's first download of its tasks: the download's end is released by the sync itself, but
// the list's reads and the screen's renderings of the whole result allocate and free a long list's
// worth again afterwards (on every start, the stored list read whole once), and glibc keeps those
// pages for good. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include <QObject>

#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}  // namespace quorla::runtime

namespace quorla::app_composition {

class AccountDataStore;
class TaskListStore;

class TaskListSettledMemoryRelease final : public QObject {
public:
    // How long the list pages stay unchanged, after the tasks stopped arriving, before they count
    // as settled: longer than the paced reads of a sync leave between them.
    static constexpr double kSettledAfterMilliseconds = 2000;

    // `release` is called on the first settling of the start's list pages once none of them is
    // loading, and on the first settling after the account's ready state told its tasks arriving
    // (one call when both fall together), and never again. The stores and `clock` outlive this
    // object.
    TaskListSettledMemoryRelease(AccountDataStore& accountData, TaskListStore& store,
                                 runtime::Clock& clock, std::function<void()> release,
                                 QObject* parent = nullptr);
    ~TaskListSettledMemoryRelease() override;

private:
    [[nodiscard]] bool tasksArriving() const;
    // Whether the store holds list pages and none of them is loading.
    [[nodiscard]] bool pagesRead() const;
    void follow();
    void awaitQuiet();

    AccountDataStore& accountData_;
    TaskListStore& store_;
    runtime::Clock& clock_;
    std::function<void()> release_;
    bool arrived_ = false;
    bool startReleased_ = false;
    double quietFrom_ = 0;
    std::optional<runtime::TaskHandle<void>> waiting_;
};

}  // namespace quorla::app_composition
