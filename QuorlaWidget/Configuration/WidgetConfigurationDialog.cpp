/*
 * Fills the widget's configuration form by coroutine reads and writes each change back to the
 * store. open() and chooseWorkspace() each raise generation_ and spawn a read that carries the new
 * number; after every await the read compares it and stops when it is outdated. Members change
 * only after the last such check, so a dropped read leaves nothing half updated. The pickers hand
 * back ids, which are looked up in workspaces_ and sources_, the lists last published to them.
 */
#include "QuorlaWidget/Configuration/WidgetConfigurationDialog.h"

#include <algorithm>
#include <utility>

#include <QVariantMap>

#include "L10n/Catalogs/AppShell/AppShellTranslate.h"
#include "QuorlaWidget/Configuration/WidgetEntityQueries.h"
#include "Runtime/TaskHandle.h"
#include "UI/Identifiers/IdentifierEncoding.h"

namespace quorla::widget {
namespace {

// `choice` first when the options lack it: a stored choice that no longer exists still shows.
template <class Entity>
std::vector<Entity> withChoice(std::vector<Entity> options, const std::optional<Entity>& choice) {
    // With options a and b, choice c gives c, a, b, while choice b leaves a, b as they are. Only
    // ids are compared, so an option already present keeps its own name and position.
    if (choice && std::ranges::none_of(
                      options, [&](const Entity& option) { return option.id == choice->id; })) {
        options.insert(options.begin(), *choice);
    }
    return options;
}

// "value" keeps the raw id because optionOf() compares it unencoded when the picker returns it;
// only "identifier" is encoded.
template <class Entity>
QVariantList options(const std::vector<Entity>& entities, const char* prefix) {
    QVariantList maps;
    for (const Entity& entity : entities) {
        maps.append(
            QVariantMap{{QStringLiteral("value"), QString::fromStdString(entity.id)},
                        {QStringLiteral("text"), QString::fromStdString(entity.name)},
                        {QStringLiteral("identifier"),
                         QString::fromLatin1(prefix) +
                             QString::fromStdString(ui::encodeIdentifierComponent(entity.id))}});
    }
    return maps;
}

// Returns a copy, so the result stays valid when workspaces_ or sources_ is replaced later. An
// unknown id gives nullopt, which the choose methods treat as nothing to do.
template <class Entity>
std::optional<Entity> optionOf(const std::vector<Entity>& entities, const QString& id) {
    const std::string wanted = id.toStdString();
    const auto found =
        std::ranges::find_if(entities, [&](const Entity& entity) { return entity.id == wanted; });
    return found == entities.end() ? std::nullopt : std::optional(*found);
}

template <class Entity>
QString idText(const std::optional<Entity>& entity) {
    return entity ? QString::fromStdString(entity->id) : QString();
}

// Without a workspace the source query gets nullopt and falls back to the personal workspace of
// its own read.
std::optional<std::string> idOf(const std::optional<WidgetWorkspaceEntity>& workspace) {
    return workspace ? std::optional(workspace->id) : std::nullopt;
}

}  // namespace

WidgetConfigurationDialog::WidgetConfigurationDialog(WidgetServices services,
                                                     WidgetConfigurationStore store,
                                                     std::string widgetID,
                                                     std::function<void()> saved, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      store_(std::move(store)),
      widgetID_(std::move(widgetID)),
      saved_(std::move(saved)) {}

void WidgetConfigurationDialog::open() {
    // The task gets a QPointer and not `this`, since the dialog may be destroyed while the read is
    // suspended. Raising generation_ here also retires a read still under way.
    runtime::spawn([self = QPointer<WidgetConfigurationDialog>(this), generation = ++generation_] {
        return read(self, generation);
    });
}

void WidgetConfigurationDialog::close() {
    ++generation_;
    // The read that would have cleared this is now outdated and returns before doing so; left
    // true, it would keep blocking the choose methods.
    loading_ = false;
    if (shown_) {
        shown_ = false;
        Q_EMIT shownChanged();
    }
}

void WidgetConfigurationDialog::chooseWorkspace(const QString& id) {
    std::optional<WidgetWorkspaceEntity> workspace = optionOf(workspaces_, id);
    if (loading_ || !workspace || workspace == choice_.workspace) {
        return;
    }
    choice_.workspace = std::move(workspace);
    // Nothing is saved yet: the chosen source may belong to the previous workspace, so
    // readSources() settles the pair first and then stores both together. Until then `loading`
    // refuses further choices.
    loading_ = true;
    Q_EMIT choicesChanged();
    runtime::spawn([self = QPointer<WidgetConfigurationDialog>(this), generation = ++generation_] {
        return readSources(self, generation);
    });
}

void WidgetConfigurationDialog::chooseSource(const QString& id) {
    std::optional<WidgetSourceEntity> source = optionOf(sources_, id);
    if (loading_ || !source || source == choice_.source) {
        return;
    }
    choice_.source = std::move(source);
    save();
    Q_EMIT choicesChanged();
}

void WidgetConfigurationDialog::chooseAssignedToMeOnly(bool only) {
    if (loading_ || only == choice_.assignedToMeOnly) {
        return;
    }
    choice_.assignedToMeOnly = only;
    save();
    Q_EMIT choicesChanged();
}

QString WidgetConfigurationDialog::text(const QString& key, l10n::AppLocale locale) const {
    const auto translated = l10n::AppShell::translate(locale, key.toStdString(), {});
    return translated ? QString::fromStdString(*translated) : QString();
}

QVariantList WidgetConfigurationDialog::workspaces() const {
    return options(workspaces_, kWorkspaceOptionPrefix);
}

QString WidgetConfigurationDialog::workspaceID() const {
    return idText(choice_.workspace);
}

QVariantList WidgetConfigurationDialog::sources() const {
    return options(sources_, kSourceOptionPrefix);
}

QString WidgetConfigurationDialog::sourceID() const {
    return idText(choice_.source);
}

// The pointer is tested before it is followed, so a destroyed dialog counts as outdated. For
// example, open() starts a read with 1 and close() raises the number to 2; the read then stops at
// its next check.
bool WidgetConfigurationDialog::current(const QPointer<WidgetConfigurationDialog>& self,
                                        std::uint64_t generation) {
    return self && self->generation_ == generation;
}

// Static and given `self` by value, so the coroutine holds its own guarded pointer and needs no
// living dialog to resume. All results are gathered in locals and published together at the end.
QCoro::Task<void> WidgetConfigurationDialog::read(QPointer<WidgetConfigurationDialog> self,
                                                  std::uint64_t generation) {
    if (!current(self, generation)) {
        co_return;
    }
    // Copied out, because `self` may be null after any await and the queries below still need the
    // services.
    const WidgetServices services = self->services_;
    const WidgetConfiguration stored = self->store_.read(self->widgetID_);
    const WidgetWorkspaceQuery workspaceQuery(services);
    std::vector<WidgetWorkspaceEntity> workspaces = co_await workspaceQuery.suggestedEntities();
    if (!current(self, generation)) {
        co_return;
    }
    std::optional<WidgetWorkspaceEntity> workspace;
    if (stored.workspace) {
        // Built before the await: g++ 12 cannot hold an initializer list across one.
        std::vector<std::string> identifiers(1, stored.workspace->id);
        // The query answers with one entity per identifier, so one id gives one element and
        // front() has something to take, even when the workspace is gone.
        workspace = (co_await workspaceQuery.entities(std::move(identifiers))).front();
    } else {
        workspace = co_await workspaceQuery.defaultResult();
    }
    if (!current(self, generation)) {
        co_return;
    }
    const WidgetSourceQuery sourceQuery(services, idOf(workspace));
    std::vector<WidgetSourceEntity> sources = co_await sourceQuery.suggestedEntities();
    if (!current(self, generation)) {
        co_return;
    }
    // Today needs no read, so it stands ready as the value when no source is stored.
    WidgetSourceEntity source = sourceQuery.defaultResult();
    if (stored.source) {
        std::vector<std::string> identifiers(1, stored.source->id);
        source = (co_await sourceQuery.entities(std::move(identifiers))).front();
    }
    if (!current(self, generation)) {
        co_return;
    }
    self->workspaces_ = withChoice(std::move(workspaces), workspace);
    // `source` is copied here because it is moved into choice_ just below; `workspace` is likewise
    // moved only after withChoice() has looked at it.
    self->sources_ = withChoice(std::move(sources), std::optional(source));
    self->choice_ = {.workspace = std::move(workspace),
                     .source = std::move(source),
                     .assignedToMeOnly = stored.assignedToMeOnly};
    // May still be true from a workspace choice that this opening superseded.
    self->loading_ = false;
    // Sent before shownChanged, so the form has the new choices by the time it appears. Opening a
    // dialog already shown only refreshes them.
    Q_EMIT self->choicesChanged();
    if (!self->shown_) {
        self->shown_ = true;
        Q_EMIT self->shownChanged();
    }
}

QCoro::Task<void> WidgetConfigurationDialog::readSources(QPointer<WidgetConfigurationDialog> self,
                                                         std::uint64_t generation) {
    if (!current(self, generation)) {
        co_return;
    }
    const WidgetSourceQuery sourceQuery(self->services_, idOf(self->choice_.workspace));
    std::vector<WidgetSourceEntity> sources = co_await sourceQuery.suggestedEntities();
    if (!current(self, generation)) {
        co_return;
    }
    // A reference into choice_, read by the search and overwritten only after it.
    const std::optional<WidgetSourceEntity>& chosen = self->choice_.source;
    const auto kept = std::ranges::find_if(sources, [&](const WidgetSourceEntity& source) {
        return chosen && source.id == chosen->id;
    });
    // Copies the match out of `sources` before the next line moves that vector away. If list b was
    // chosen and the new workspace has Today and c, the choice becomes Today.
    self->choice_.source = kept != sources.end() ? *kept : sourceQuery.defaultResult();
    self->sources_ = withChoice(std::move(sources), self->choice_.source);
    self->loading_ = false;
    self->save();
    Q_EMIT self->choicesChanged();
}

// Writes the whole choice_, not just the changed part. If the write fails, choice_ keeps the new
// value but `saved_` is not run; an empty `saved_` is skipped because calling one throws.
void WidgetConfigurationDialog::save() {
    if (store_.write(widgetID_, choice_) && saved_) {
        saved_();
    }
}

}  // namespace quorla::widget
