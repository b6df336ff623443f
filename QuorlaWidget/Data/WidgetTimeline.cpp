/*
 * Keeps one entry on display and replaces it through asynchronous reads. A caller, a bus signal or
 * the end of the renewal sleep starts a reload; its read hands the result to `show`, which plans
 * the next renewal and publishes the entry if it differs. The coroutines hold the timeline through
 * a `QPointer` and check it again after waiting, because it can be destroyed meanwhile.
 */
#include "QuorlaWidget/Data/WidgetTimeline.h"

#include <utility>

#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "AppComposition/Widget/SessionBusNotifications.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "UI/TaskWidgetContentView/TaskWidgetMetaTypes.h"

namespace quorla::widget {

// `entry_` is built from `provider_` and `snapshot_` from `entry_`, so the three must stay
// declared in this order. No read starts here: the owner calls `reload()`.
WidgetTimeline::WidgetTimeline(TaskWidgetProvider provider,
                               std::function<WidgetConfiguration()> configuration, QObject* parent)
    : QObject(parent),
      provider_(std::move(provider)),
      configuration_(std::move(configuration)),
      entry_(provider_.placeholder()),
      snapshot_(ui::taskWidgetSnapshotValue(entry_.snapshot)) {
    const runtime::BundleInfo& bundle = provider_.services().database.bundle;
    const auto reloading = [self = QPointer<WidgetTimeline>(this)] {
        if (self) {
            self->reload();
        }
    };
    if (const auto name = app_composition::widgetReloadTimelinesNotificationName(bundle)) {
        // This process's own completions reload its timelines directly.
        reloadSignal_ = app_composition::SessionBusNotificationReceiver::listen(
            *name, reloading, app_composition::SessionBusSenders::otherProcesses);
    }
    // The user who signed out or deleted the account is no longer shown.
    if (const auto name = app_composition::accountExitNotificationName(bundle)) {
        accountExitSignal_ =
            app_composition::SessionBusNotificationReceiver::listen(*name, reloading);
    }
}

WidgetTimeline::~WidgetTimeline() {
    if (renewalSleep_) {
        renewalSleep_->cancel();
    }
}

void WidgetTimeline::reload() {
    // The number is taken when the reload is asked for, not when its read ends. After two quick
    // reloads `generation_` is 2, so read 1 is dropped even if it finishes last.
    runtime::spawn([self = QPointer<WidgetTimeline>(this), generation = ++generation_] {
        return read(self, generation);
    });
}

QCoro::Task<void> WidgetTimeline::read(QPointer<WidgetTimeline> self, std::uint64_t generation) {
    if (!self) {
        co_return;
    }
    // This copy lives in the coroutine's frame, so the read does not depend on `self` surviving
    // the wait.
    const TaskWidgetProvider provider = self->provider_;
    auto reading = provider.timeline(self->configuration_());
    TaskWidgetTimeline timeline = co_await std::move(reading);
    // A later reload's read supersedes this one.
    if (!self || self->generation_ != generation) {
        co_return;
    }
    self->show(std::move(timeline));
}

void WidgetTimeline::show(TaskWidgetTimeline timeline) {
    if (renewalSleep_) {
        renewalSleep_->cancel();
    }
    // The renewal is planned anew even when the entry below turns out unchanged; otherwise an
    // unchanged read would end the cycle of renewals.
    renewal_ = timeline.renewalMilliseconds;
    renewalSleep_ = runtime::spawn([self = QPointer<WidgetTimeline>(this),
                                    until = *renewal_](runtime::CancellationToken token) {
        return renewAt(self, until, std::move(token));
    });
    // An empty timeline or an equal first entry keeps what is shown and emits nothing.
    if (!timeline.entries.empty() && !(timeline.entries.front() == entry_)) {
        entry_ = std::move(timeline.entries.front());
        // Both fields are set before the signal, since its receivers read them at once.
        snapshot_ = ui::taskWidgetSnapshotValue(entry_.snapshot);
        Q_EMIT entryChanged();
    }
}

QCoro::Task<void> WidgetTimeline::renewAt(QPointer<WidgetTimeline> self, double untilMilliseconds,
                                          runtime::CancellationToken token) {
    if (!self) {
        co_return;
    }
    // Shared ownership keeps the clock alive for the sleep even if the timeline goes first.
    const std::shared_ptr<runtime::Clock> clock = self->provider_.services().database.clock;
    try {
        co_await clock->sleep(untilMilliseconds, token);
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    if (self) {
        self->reload();
    }
}

}  // namespace quorla::widget
