// One widget's shown entry, read again at its renewal, whenever another process asks every widget
// timeline over the session bus to reload or announces an account exit there, and right after the
// widget's own completions (through the process's `WidgetProcessTimelineCenter`, which the
// timeline must be added to).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <QCoro/QCoroTask>

#include "QuorlaWidget/Data/TaskWidgetProvider.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
class SessionBusNotificationReceiver;
}

namespace quorla::widget {

// Shows the placeholder until the first read. A reload reads the timeline for the configuration
// as it is then; a result older than a later reload's is dropped. The renewal sleeps on the
// services' clock; without a session bus only the renewal and `reload()` read again. Main thread.
class WidgetTimeline final : public QObject {
    Q_OBJECT
    // The shown snapshot as the content view takes it (`taskWidgetSnapshotValue`).
    Q_PROPERTY(QVariant snapshot READ snapshot NOTIFY entryChanged)
    // The shown entry's date, in milliseconds since 1970.
    Q_PROPERTY(double date READ date NOTIFY entryChanged)

public:
    WidgetTimeline(TaskWidgetProvider provider, std::function<WidgetConfiguration()> configuration,
                   QObject* parent = nullptr);
    ~WidgetTimeline() override;

    [[nodiscard]] const TaskWidgetEntry& entry() const { return entry_; }
    [[nodiscard]] QVariant snapshot() const { return snapshot_; }
    [[nodiscard]] double date() const { return entry_.date; }
    // When the shown entry is renewed; none before the first read.
    [[nodiscard]] std::optional<double> renewalMilliseconds() const { return renewal_; }

    // Reads the timeline again now.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void entryChanged();

private:
    static QCoro::Task<void> read(QPointer<WidgetTimeline> self, std::uint64_t generation);
    static QCoro::Task<void> renewAt(QPointer<WidgetTimeline> self, double untilMilliseconds,
                                     runtime::CancellationToken token);
    void show(TaskWidgetTimeline timeline);

    TaskWidgetProvider provider_;
    std::function<WidgetConfiguration()> configuration_;
    TaskWidgetEntry entry_;
    QVariant snapshot_;
    std::optional<double> renewal_;
    std::uint64_t generation_ = 0;
    std::optional<runtime::TaskHandle<>> renewalSleep_;
    std::unique_ptr<app_composition::SessionBusNotificationReceiver> reloadSignal_;
    std::unique_ptr<app_composition::SessionBusNotificationReceiver> accountExitSignal_;
};

}  // namespace quorla::widget
