/*
 * Turns timeline entries into the state the window binds to, and clicks into actions. A rendering
 * replaces the entry, the snapshot, the link and the display store together and then emits one
 * signal, so views never see a mix of two renderings. Completions are looked up in the shown
 * snapshot, not in the last entry received.
 */
#include "QuorlaWidget/Host/TaskWidgetHost.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QLoggingCategory>
#include <QUrl>

#include "QuorlaWidget/Host/WidgetDeepLink.h"
#include "QuorlaWidget/Host/WidgetRowCompletion.h"
#include "UI/TaskWidgetContentView/TaskWidgetMetaTypes.h"

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetHostLog, "quorla.widget.host")

}  // namespace

// `snapshot_` and `link_` are derived from the default `shown_`, which must stay declared before
// them.
TaskWidgetHost::TaskWidgetHost(TaskWidgetFamily family, TaskWidgetHostActions actions,
                               QObject* parent)
    : QObject(parent),
      family_(family),
      actions_(std::move(actions)),
      snapshot_(ui::taskWidgetSnapshotValue(shown_.snapshot)),
      link_(QString::fromStdString(widgetDeepLink(shown_.snapshot))) {}

TaskWidgetHost::~TaskWidgetHost() = default;

void TaskWidgetHost::render(const TaskWidgetEntry& entry) {
    std::unique_ptr<ui::DisplaySettingsStore> display;
    try {
        display = actions_.makeDisplay();
    } catch (...) {
        // The group's errors are thrown as plain values.
        qCInfo(widgetHostLog) << "display settings unavailable, showing the placeholder";
    }
    // The placeholder keeps the entry's date but none of its tasks or user, so it offers no
    // completion.
    shown_ = display ? entry : TaskWidgetEntry{.date = entry.date, .snapshot = {}};
    snapshot_ = ui::taskWidgetSnapshotValue(shown_.snapshot);
    // Taken from `entry`, not `shown_`: a placeholder standing in for list l1 still links to l1.
    link_ = QString::fromStdString(widgetDeepLink(entry.snapshot));
    // The previous store stays until the views have let go of it.
    std::unique_ptr<ui::DisplaySettingsStore> previous =
        std::exchange(display_, std::move(display));
    Q_EMIT renderingChanged();
    if (previous) {
        previous.release()->deleteLater();
    }
}

void TaskWidgetHost::complete(const QString& taskID) {
    const std::string id = taskID.toStdString();
    const std::vector<domain::Task>& tasks = shown_.snapshot.tasks;
    const auto task =
        std::ranges::find_if(tasks, [&](const domain::Task& each) { return each.id.value == id; });
    // The id comes from a view and may name a task that a newer rendering no longer shows.
    if (task == tasks.end()) {
        return;
    }
    if (std::optional<CompleteWidgetTask> completion =
            widgetRowCompletion(shown_.snapshot, *task)) {
        actions_.complete(std::move(*completion));
    }
}

void TaskWidgetHost::open(const QString& url) {
    if (!actions_.opener->open(QUrl(url))) {
        qCWarning(widgetHostLog) << "nothing opened" << url;
    }
}

void TaskWidgetHost::openLink() {
    open(link_);
}

QString TaskWidgetHost::size() const {
    const std::string_view name = domain::toRawValue(widgetSize(family_));
    // The length is passed along because a `string_view` need not end in a null character.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace quorla::widget
