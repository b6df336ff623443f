/*
 * Turns the stored task-row configuration into rows and a sample for QML, and turns the user's
 * toggles, moves and drops back into a whole new configuration. Reads ask the store each time, and
 * only the locale is kept here. An edit starts from the configuration stored at that moment, lets
 * TaskRowDisplayEditing work out the next one and hands it to assign. The store's change signal,
 * passed on as rowsChanged, is what makes QML read again. Without a store, reads fall back to the
 * default configuration and edits do nothing.
 */
#include "UI/Settings/SettingsTaskRowDisplayModel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskRecurrenceRowSummaryLogic.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Settings/TaskRowDisplayEditing.h"

namespace quorla::ui {
namespace {

using firestore::TaskRowDisplayConfig;
using firestore::TaskRowDisplayItem;

std::string taskRowItemLabel(TaskRowDisplayItem item, l10n::AppLocale locale) {
    namespace labels = l10n::AppShell::Settings::TaskRowDisplay;
    switch (item) {
        case TaskRowDisplayItem::assignee:
            return labels::assigneeLabel(locale);
        case TaskRowDisplayItem::dueDate:
            return labels::dueDateLabel(locale);
        case TaskRowDisplayItem::recurrence:
            return labels::recurrenceLabel(locale);
        case TaskRowDisplayItem::description:
            return labels::descriptionLabel(locale);
        case TaskRowDisplayItem::subtask:
            return labels::subtaskLabel(locale);
        case TaskRowDisplayItem::comments:
            return labels::commentsLabel(locale);
        case TaskRowDisplayItem::attachments:
            return labels::attachmentsLabel(locale);
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new item lacks a label.
    return {};
}

// The way back from the "item" text that rows() hands out; a text that is no raw value gives
// nullopt.
std::optional<TaskRowDisplayItem> taskRowItem(const QString& name) {
    return domain::fromRawValue<TaskRowDisplayItem>(name.toStdString());
}

}  // namespace

SettingsTaskRowDisplayModel::SettingsTaskRowDisplayModel(DisplaySettingsStore* display,
                                                         QObject* parent)
    : QObject(parent), display_(display) {
    // The store's signal is forwarded as it is, so an edit made here and one made elsewhere
    // refresh the screen by the same route.
    if (display != nullptr) {
        connect(display, &DisplaySettingsStore::taskRowDisplaySettingsChanged, this,
                &SettingsTaskRowDisplayModel::rowsChanged);
    }
}

void SettingsTaskRowDisplayModel::setLocale(l10n::AppLocale locale) {
    // Writing the same locale again emits nothing, so a binding that re-evaluates costs no rebuild
    // of the rows.
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // The row labels and the sample's texts are localised too, but their properties notify through
    // rowsChanged alone.
    Q_EMIT rowsChanged();
}

QVariantMap SettingsTaskRowDisplayModel::texts() const {
    namespace labels = l10n::AppShell::Settings::TaskRowDisplay;
    return {
        {QStringLiteral("title"),
         QString::fromStdString(l10n::AppShell::Settings::taskRowDisplayLabel(locale_))},
        {QStringLiteral("preview"), QString::fromStdString(labels::previewLabel(locale_))},
        {QStringLiteral("reset"), QString::fromStdString(labels::resetLabel(locale_))},
    };
}

QVariantList SettingsTaskRowDisplayModel::rows() const {
    // One local copy for the whole loop, so that the order and the hidden items come from the same
    // configuration.
    const TaskRowDisplayConfig settings =
        display_ ? display_->taskRowDisplaySettings() : TaskRowDisplayConfig::defaultValue();
    QVariantList rows;
    for (const TaskRowDisplayItem item : settings.order()) {
        const std::string name(domain::toRawValue(item));
        // The configuration lists what is hidden, so "on" is the absence from that list: with only
        // comments hidden, comments gets false and the other rows true. The raw name doubles as
        // the key that toggle, moveBy and drop expect.
        rows.push_back(QVariantMap{
            {QStringLiteral("item"), QString::fromStdString(name)},
            {QStringLiteral("identifier"),
             QString::fromStdString("app-shell-settings-task-row-display-" + name)},
            {QStringLiteral("label"), QString::fromStdString(taskRowItemLabel(item, locale_))},
            {QStringLiteral("on"),
             std::ranges::find(settings.hiddenItems(), item) == settings.hiddenItems().end()},
        });
    }
    return rows;
}

// A task with every item, so that the row shows exactly the items switched on.
TaskListRowValue SettingsTaskRowDisplayModel::sampleRow() const {
    namespace list = l10n::AppShell::TaskList;
    const std::string weekdays =
        app_logic::TaskRecurrenceRowSummaryLogic::weekdayLabels({1}, domain::toRawValue(locale_));
    TaskListRowAssignee assignee{
        .userID = {"preview"}, .name = "A", .avatar = {TaskListAvatarData::Emoji{"\U0001F436", 2}}};
    TaskListRowViewData data = TaskListRowViewData::make(
        "display-preview", l10n::AppShell::Settings::TaskRowDisplay::sampleTitle(locale_), false,
        false, std::nullopt,
        TaskListRowDue{list::dueTodayLabel(locale_, std::string("09:00")),
                       TaskListRowDueTone::muted},
        list::Recurrence::weeklyLabel(locale_, std::string("9:00"), weekdays),
        TaskListRowSubtask{.done = 2, .total = 3, .accessibilityLabel = std::nullopt},
        {std::move(assignee)}, false, true, 3, 2);
    return TaskListRowValue(std::move(data), display_ ? display_->taskRowDisplaySettings()
                                                      : TaskRowDisplayConfig::defaultValue());
}

void SettingsTaskRowDisplayModel::toggle(const QString& item, bool on) {
    // Based on the configuration in the store now, not on the rows the screen last read, so a
    // change made in between is kept.
    if (const std::optional<TaskRowDisplayItem> found = taskRowItem(item); found && display_) {
        assign(TaskRowDisplayEditing::toggled(display_->taskRowDisplaySettings(), *found, on));
    }
}

void SettingsTaskRowDisplayModel::moveBy(const QString& item, int step) {
    const std::optional<TaskRowDisplayItem> found = taskRowItem(item);
    // The destination worked out below holds for a move by one place only, so other steps, zero
    // included, are refused.
    if (!found || !display_ || (step != -1 && step != 1)) {
        return;
    }
    const TaskRowDisplayConfig& current = display_->taskRowDisplaySettings();
    const auto at = static_cast<std::size_t>(std::ranges::find(current.order(), *found) -
                                             current.order().begin());
    // The ends stay put: of seven items, index 0 cannot go earlier, and index 6 cannot go later
    // because 6 + 1 reaches the size.
    if ((step < 0 && at == 0) || (step > 0 && at + 1 >= current.order().size())) {
        return;
    }
    const std::size_t offsets[] = {at};
    // The destination is an insertion point counted before the item is taken out. From index 2,
    // earlier is 1; later is 4, in front of the item now at 4, which leaves the moved one at 3.
    // Passing 3 would put it back where it was.
    assign(TaskRowDisplayEditing::moved(current, offsets, step < 0 ? at - 1 : at + 2));
}

bool SettingsTaskRowDisplayModel::drop(const QStringList& texts, const QString& target) {
    if (!display_) {
        return false;
    }
    std::vector<std::string> dropped;
    for (const QString& text : texts) {
        dropped.push_back(text.toStdString());
    }
    // An unknown target is passed on as nullopt rather than refused here; the editing logic
    // decides whether the drop counts.
    std::optional<TaskRowDisplayConfig> next = TaskRowDisplayEditing::dropped(
        display_->taskRowDisplaySettings(), dropped, taskRowItem(target));
    // No configuration means the drop was not taken: nothing is written and the caller learns it
    // from false.
    if (!next) {
        return false;
    }
    assign(std::move(*next));
    return true;
}

void SettingsTaskRowDisplayModel::reset() {
    assign(TaskRowDisplayEditing::reset());
}

// The one place that writes to the store. It emits nothing itself, since rowsChanged follows from
// the store's own signal, and the QPointer turns a destroyed store into a no-op.
void SettingsTaskRowDisplayModel::assign(TaskRowDisplayConfig settings) {
    if (display_) {
        display_->setTaskRowDisplaySettings(std::move(settings));
    }
}

}  // namespace quorla::ui
