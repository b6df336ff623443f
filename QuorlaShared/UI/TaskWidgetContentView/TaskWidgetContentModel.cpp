/*
 * Turns a task snapshot and the display settings into the finished texts, links, rows and lengths
 * a widget view binds to. A setter that sees a real change stores it, emits its own signal and
 * calls refresh(). That computes the layout first and then the content, because the rows depend on
 * the layout, and signals just the parts that differ. The output getters read these cached results
 * and compute nothing.
 */
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QByteArray>
#include <QLocale>
#include <QLoggingCategory>
#include <QVariantMap>

#include "AppLogic/Navigation/RouteLogic.h"
#include "DesignTokens/DesignTokens.h"
#include "DesignTokens/TypographyToken.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetDueLocale.h"

namespace quorla::ui {
namespace {

Q_LOGGING_CATEGORY(taskWidgetLog, "quorla.ui.widget")

using app_logic::TaskWidgetSize;
using app_logic::WidgetTaskSnapshot;
using app_logic::WidgetTaskState;

// Qt strings are UTF-16 and the std::string values here are read and written as UTF-8; this and
// utf8() are the two directions.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

std::string utf8(const QString& value) {
    return value.toStdString();
}

QString stateMessageOf(WidgetTaskState state, l10n::AppLocale locale) {
    namespace Widget = l10n::AppShell::Widget;
    // There is no default case, so a compiler can warn when a new state lacks a message.
    // makeContent() asks only for states other than ready.
    switch (state) {
        case WidgetTaskState::appRequired:
            return text(Widget::appRequired(locale));
        case WidgetTaskState::workspaceLeft:
            return text(Widget::workspaceLeft(locale));
        case WidgetTaskState::listDeleted:
            return text(Widget::listDeleted(locale));
        case WidgetTaskState::ready:
            return text(Widget::empty(locale));
    }
    return {};
}

QString url(const app_logic::Route& route) {
    return text(app_logic::RouteLogic::url(route));
}

// The header opens the snapshot's list, or Today without one.
QString headerLinkOf(const WidgetTaskSnapshot& snapshot) {
    app_logic::TaskListRoute route{.selection = app_logic::TaskListRoute::Today{},
                                   .workspaceId = snapshot.workspaceID};
    if (snapshot.listID) {
        route.selection = app_logic::TaskListRoute::List{*snapshot.listID};
    }
    return url(route);
}

// A state always opens Today of the snapshot's workspace, even for a list widget.
QString stateLinkOf(const WidgetTaskSnapshot& snapshot) {
    return url(app_logic::TaskListRoute{.selection = app_logic::TaskListRoute::Today{},
                                        .workspaceId = snapshot.workspaceID});
}

// The snapshot a variant holds; null for any other value.
const WidgetTaskSnapshot* snapshotIn(const QVariant& value) {
    // The type must match exactly; no conversion is tried. The pointer returned is borrowed and
    // holds only while a variant keeps the shared snapshot alive.
    if (value.metaType() != QMetaType::fromType<SharedWidgetTaskSnapshot>()) {
        return nullptr;
    }
    return static_cast<const SharedWidgetTaskSnapshot*>(value.constData())->get();
}

// One static instance lets shownSnapshot() return a reference even when no snapshot is held.
const WidgetTaskSnapshot& placeholderSnapshot() {
    static const WidgetTaskSnapshot placeholder;
    return placeholder;
}

}  // namespace

// Members are initialised in the order the class declares them. layout_ needs the size and both
// line heights, and content_ needs all the others, so content_ has to stay declared last.
TaskWidgetContentModel::TaskWidgetContentModel(QObject* parent)
    : QObject(parent),
      titleLineHeight_(design_tokens::Typography::widgetTitle.lineHeight),
      dueLineHeight_(design_tokens::Typography::widgetDue.lineHeight),
      timeZone_(text(domain::systemTimeZoneIdentifier())),
      layout_(taskWidgetLayout(size_, titleLineHeight_, dueLineHeight_)),
      content_(makeContent()) {}

// The property is CONSTANT and has no change signal, so this map must not depend on a model's
// state; being static keeps it that way.
QVariantMap TaskWidgetContentModel::identifiers() {
    return {
        {QStringLiteral("header"), QLatin1String(kHeaderIdentifier)},
        {QStringLiteral("headerTitle"), QLatin1String(kHeaderTitleIdentifier)},
        {QStringLiteral("headerCount"), QLatin1String(kHeaderCountIdentifier)},
        {QStringLiteral("state"), QLatin1String(kStateIdentifier)},
        {QStringLiteral("stateMessage"), QLatin1String(kStateMessageIdentifier)},
        {QStringLiteral("stateCheckIn"), QLatin1String(kStateCheckInIdentifier)},
        {QStringLiteral("count"), QLatin1String(kCountIdentifier)},
        {QStringLiteral("empty"), QLatin1String(kEmptyIdentifier)},
        {QStringLiteral("emptyIcon"), QLatin1String(kEmptyIconIdentifier)},
        {QStringLiteral("emptyText"), QLatin1String(kEmptyTextIdentifier)},
        {QStringLiteral("grid"), QLatin1String(kGridIdentifier)},
    };
}

void TaskWidgetContentModel::setSnapshot(const QVariant& snapshot) {
    // Two real snapshots are compared by pointer, then by value. If just one is real they differ.
    // If neither is, the variants themselves are compared: null after null is no change, while a
    // string after null is stored and signalled, though the content stays the placeholder's and
    // contentChanged is not sent.
    const auto* held = snapshotIn(snapshot_);
    const auto* given = snapshotIn(snapshot);
    // Equal snapshots change nothing; the same shared one is not even compared.
    const bool same = held != nullptr && given != nullptr ? held == given || *held == *given
                                                          : held == given && snapshot_ == snapshot;
    if (same) {
        return;
    }
    // QML's undefined arrives as an invalid variant and its null as a nullptr_t. Both are ordinary
    // ways to give no snapshot and are not logged.
    const bool none =
        !snapshot.isValid() || snapshot.metaType() == QMetaType::fromType<std::nullptr_t>();
    if (given == nullptr && !none) {
        qCWarning(taskWidgetLog) << "not a widget snapshot:" << snapshot.metaType().name();
    }
    // A value of the wrong type is stored as well, so the property reads back what was set while
    // the content falls back to the placeholder.
    snapshot_ = snapshot;
    Q_EMIT snapshotChanged();
    refresh();
}

// Wraps the value as a shared one and goes through the same comparison, so a fresh but equal
// snapshot still changes nothing.
void TaskWidgetContentModel::setSnapshot(WidgetTaskSnapshot snapshot) {
    setSnapshot(taskWidgetSnapshotValue(std::move(snapshot)));
}

QString TaskWidgetContentModel::size() const {
    return text(std::string(domain::toRawValue(size_)));
}

void TaskWidgetContentModel::setSize(const QString& size) {
    // The string_view below only points at these bytes, so they need a named local that outlives
    // the lookup.
    const QByteArray raw = size.toUtf8();
    const auto known = domain::fromRawValue<TaskWidgetSize>(
        std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    if (!known) {
        qCWarning(taskWidgetLog) << "unknown widget size" << size;
        return;
    }
    setSize(*known);
}

void TaskWidgetContentModel::setSize(TaskWidgetSize size) {
    if (size_ == size) {
        return;
    }
    size_ = size;
    Q_EMIT sizeChanged();
    refresh();
}

// Due texts are relative to this instant, so the rows are rebuilt even though the tasks are the
// same.
void TaskWidgetContentModel::setDate(double date) {
    if (date_ == date) {
        return;
    }
    date_ = date;
    Q_EMIT dateChanged();
    refresh();
}

// The height affects only how many rows fit. If three fitted before and three fit now,
// availableHeightChanged is sent but contentChanged is not.
void TaskWidgetContentModel::setAvailableHeight(double height) {
    if (availableHeight_ == height) {
        return;
    }
    availableHeight_ = height;
    Q_EMIT availableHeightChanged();
    refresh();
}

// The line heights feed both the layout and the rows' capacity, so one change here can lead to
// layoutChanged and contentChanged.
void TaskWidgetContentModel::setTitleLineHeight(double height) {
    if (titleLineHeight_ == height) {
        return;
    }
    titleLineHeight_ = height;
    Q_EMIT titleLineHeightChanged();
    refresh();
}

void TaskWidgetContentModel::setDueLineHeight(double height) {
    if (dueLineHeight_ == height) {
        return;
    }
    dueLineHeight_ = height;
    Q_EMIT dueLineHeightChanged();
    refresh();
}

void TaskWidgetContentModel::setAppLocale(l10n::AppLocale locale) {
    if (appLocale_ == locale) {
        return;
    }
    appLocale_ = locale;
    Q_EMIT appLocaleChanged();
    refresh();
}

// Sets how counts are written and, together with the app locale, which locale the due texts use.
// The words themselves come from the app locale.
void TaskWidgetContentModel::setPlatformLocaleName(const QString& name) {
    if (platformLocaleName_ == name) {
        return;
    }
    platformLocaleName_ = name;
    Q_EMIT platformLocaleNameChanged();
    refresh();
}

void TaskWidgetContentModel::setTimeZone(const QString& zone) {
    if (timeZone_ == zone) {
        return;
    }
    timeZone_ = zone;
    Q_EMIT timeZoneChanged();
    refresh();
}

// The reference points into the variant held or to the static placeholder; it must not be kept
// across a setSnapshot().
const WidgetTaskSnapshot& TaskWidgetContentModel::shownSnapshot() const {
    const auto* held = snapshotIn(snapshot_);
    return held != nullptr ? *held : placeholderSnapshot();
}

// The state is checked before the size, so a circular widget whose snapshot is not ready shows the
// state and not a count. It starts from an empty Content each time: fields that do not belong to
// the chosen kind stay at their defaults, and nothing lingers from the kind shown before.
TaskWidgetContentModel::Content TaskWidgetContentModel::makeContent() const {
    namespace Widget = l10n::AppShell::Widget;
    const WidgetTaskSnapshot& snapshot = shownSnapshot();
    // Taken from the snapshot and not from the rows, so cutting the rows to the available height
    // does not lower the count.
    const auto totalCount = static_cast<qlonglong>(snapshot.totalCount());
    Content content;
    // Set before the early returns, so both labels are there for every kind.
    content.completeLabel = text(Widget::complete(appLocale_));
    content.pinnedLabel = text(l10n::AppShell::TaskList::pinnedLabel(appLocale_));
    if (snapshot.state != WidgetTaskState::ready) {
        content.kind = QStringLiteral("state");
        content.stateMessage = stateMessageOf(snapshot.state, appLocale_);
        if (snapshot.state != WidgetTaskState::appRequired) {
            content.stateCheckInText = text(Widget::checkInApp(appLocale_));
        }
        content.stateLink = stateLinkOf(snapshot);
        return content;
    }
    // Counts follow the desktop's locale, not the display language.
    const QString countText = QLocale(platformLocaleName_).toString(totalCount);
    if (size_ == TaskWidgetSize::circular) {
        content.kind = QStringLiteral("count");
        content.countText = countText;
        // The accessible name is a phrase in the display language, unlike the bare number, which
        // follows the desktop.
        content.countAccessibleName =
            text(Widget::remainingCount(appLocale_, static_cast<std::int64_t>(totalCount)));
        return content;
    }
    content.kind = QStringLiteral("list");
    // The title depends on listName while headerLinkOf() depends on listID. A snapshot has to
    // carry both, or neither, for the header to name the list it opens.
    content.headerTitle = snapshot.listName ? text(*snapshot.listName)
                                            : text(l10n::AppShell::TaskList::todayTab(appLocale_));
    content.countText = countText;
    content.headerLink = headerLinkOf(snapshot);
    content.showsEmpty = snapshot.tasks.empty();
    content.emptyText = text(Widget::empty(appLocale_));
    content.rows = makeRows(snapshot);
    return content;
}

// Takes tasks from the front of the snapshot in their given order, without sorting, and builds
// maps only for those that fit. It reads layout_, which must already match the current size and
// line heights.
QVariantList TaskWidgetContentModel::makeRows(const WidgetTaskSnapshot& snapshot) const {
    namespace Presentation = app_logic::WidgetTaskPresentationLogic;
    const std::int64_t capacity =
        Presentation::capacity(size_, availableHeight_, titleLineHeight_, layout_.rowHeight,
                               design_tokens::Widget::rowSpacing);
    // Clamped while still signed, as a negative capacity cast to size_t would become huge. With 5
    // tasks, a capacity of -1 gives 0 rows, 3 gives 3 and 8 gives 5.
    const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(capacity, 0), static_cast<std::int64_t>(snapshot.tasks.size())));
    const std::string locale = taskWidgetDueLocale(appLocale_, utf8(platformLocaleName_));
    const std::string zone = utf8(timeZone_);
    // A local copy, so the lambda below captures a plain value and not the model.
    const l10n::AppLocale appLocale = appLocale_;
    // The task list's own words for a due, as the application's rows show it.
    const app_logic::TranslateFunction translate = catalogTranslateFunction(appLocale_);
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(shown));
    for (std::size_t index = 0; index < shown; ++index) {
        const domain::Task& task = snapshot.tasks[index];
        // A due that shares the title's line gets the short form; one with a line of its own gets
        // the full wording. Without a label the row has an empty "dueText" and "overdue" is false.
        const auto label =
            layout_.dueOnTitleLine
                ? Presentation::shortDueLabel(
                      task.due, date_, locale, zone,
                      [appLocale] {
                          return l10n::AppShell::TaskList::Composer::tomorrow(appLocale);
                      })
                : Presentation::dueLabel(task.due, date_, locale, zone, translate);
        const std::string& id = task.id.value;
        // "id" stays as the task has it, for use as data and in the link. Only "identifier"
        // carries the encoded form behind the row prefix.
        rows.append(QVariantMap{
            {QStringLiteral("id"), text(id)},
            {QStringLiteral("listId"), text(task.listId.value)},
            {QStringLiteral("title"), text(task.title.value)},
            {QStringLiteral("pinned"), task.pinnedAt.has_value()},
            {QStringLiteral("dueText"), label ? text(label->text) : QString()},
            {QStringLiteral("overdue"), label && label->isOverdue},
            {QStringLiteral("link"), url(app_logic::TaskRoute{.taskId = id,
                                                              .listId = task.listId.value,
                                                              .workspaceId = snapshot.workspaceID,
                                                              .commentId = std::nullopt})},
            {QStringLiteral("identifier"),
             QLatin1String(kRowIdentifierPrefix) + text(encodeIdentifierComponent(id))},
        });
    }
    return rows;
}

// Run after every input change, whichever input it was, so no setter has to know which outputs
// depend on it.
void TaskWidgetContentModel::refresh() {
    TaskWidgetLayout layout = taskWidgetLayout(size_, titleLineHeight_, dueLineHeight_);
    const bool layoutChanges = layout != layout_;
    // Stored before makeContent() runs, since makeRows() reads the row height and the due's place
    // from it. Otherwise a new size would be filled with the old size's rows.
    layout_ = layout;
    Content content = makeContent();
    // Compares every field, the rows' maps included, so views are not told to rebuild for an equal
    // result.
    const bool contentChanges = !(content == content_);
    content_ = std::move(content);
    // Both signals wait until layout_ and content_ are stored, so a handler of layoutChanged that
    // reads the rows already gets the ones made for the new layout.
    if (layoutChanges) {
        Q_EMIT layoutChanged();
    }
    if (contentChanges) {
        Q_EMIT contentChanged();
    }
}

}  // namespace quorla::ui
