/*
 * Answers the dialog's questions about workspaces and sources by awaiting a database snapshot and
 * passing it to the entity functions, adding texts in the widget's locale. Every lookup that needs
 * the database awaits readWidgetDatabaseSnapshot itself, so two answers may come from different
 * states of the data. The coroutines work on copies of the services, not on the query object, once
 * they have suspended.
 */
#include "QuorlaWidget/Configuration/WidgetEntityQueries.h"

#include <utility>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaWidget/Configuration/WidgetEntities.h"
#include "QuorlaWidget/Data/WidgetDisplaySettings.h"
#include "QuorlaWidget/Data/WidgetSharedDatabase.h"

namespace quorla::widget {
namespace {

std::string todayName(const WidgetServices& services) {
    return l10n::AppShell::TaskList::todayTab(widgetLocale(services));
}

// Parameters are taken by value so that they live in the coroutine's frame across the await.
QCoro::Task<std::vector<WidgetSourceEntity>> readSourceEntities(
    WidgetServices services, std::optional<std::string> workspaceID) {
    const std::optional<local_db::WidgetDatabaseSnapshot> database =
        co_await readWidgetDatabaseSnapshot(services);
    co_return widgetSourceEntities(database, workspaceID, todayName(services));
}

}  // namespace

WidgetWorkspaceQuery::WidgetWorkspaceQuery(WidgetServices services)
    : services_(std::move(services)) {}

QCoro::Task<std::vector<WidgetWorkspaceEntity>> WidgetWorkspaceQuery::suggestedEntities() const {
    // Held by value: the query may be gone when the read comes back.
    const WidgetServices services = services_;
    co_return widgetWorkspaceEntities(co_await readWidgetDatabaseSnapshot(services));
}

// Without a database there are no suggestions, yet each identifier still gets an entity, named
// with the text for a workspace the user left.
QCoro::Task<std::vector<WidgetWorkspaceEntity>> WidgetWorkspaceQuery::entities(
    std::vector<std::string> identifiers) const {
    const WidgetServices services = services_;
    const std::vector<WidgetWorkspaceEntity> suggested =
        widgetWorkspaceEntities(co_await readWidgetDatabaseSnapshot(services));
    co_return entitiesForIdentifiers(suggested, identifiers,
                                     l10n::AppShell::Widget::workspaceLeft(widgetLocale(services)));
}

QCoro::Task<std::optional<WidgetWorkspaceEntity>> WidgetWorkspaceQuery::defaultResult() const {
    const WidgetServices services = services_;
    co_return personalWorkspaceEntity(co_await readWidgetDatabaseSnapshot(services));
}

WidgetSourceQuery::WidgetSourceQuery(WidgetServices services,
                                     std::optional<std::string> workspaceID)
    : services_(std::move(services)), workspaceID_(std::move(workspaceID)) {}

// Not a coroutine itself: it hands on the task, whose arguments are already copies of the members.
QCoro::Task<std::vector<WidgetSourceEntity>> WidgetSourceQuery::suggestedEntities() const {
    return readSourceEntities(services_, workspaceID_);
}

QCoro::Task<std::vector<WidgetSourceEntity>> WidgetSourceQuery::entities(
    std::vector<std::string> identifiers) const {
    const WidgetServices services = services_;
    // workspaceID_ is copied into the call before the suspension and not touched afterwards.
    const std::vector<WidgetSourceEntity> suggested =
        co_await readSourceEntities(services, workspaceID_);
    co_return entitiesForIdentifiers(suggested, identifiers,
                                     l10n::AppShell::Widget::listDeleted(widgetLocale(services)));
}

// Needs no database, so it returns directly, unlike the workspace default, which has to find the
// personal workspace in a read.
WidgetSourceEntity WidgetSourceQuery::defaultResult() const {
    return todaySourceEntity(todayName(services_));
}

}  // namespace quorla::widget
