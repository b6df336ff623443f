/*
 * Turns the state of the task list store, the navigator and several smaller stores into the inputs
 * of one screen model. Changes arrive through the connections made in followStores and go to one
 * of three depths: render rebuilds the list pages, renderScreen rebuilds what is marked stale, and
 * publish just hands over new inputs. These steps share the cached pages, sections and rows, the
 * stale flags and the revision counters. The route travels both ways: setRoute and appear have the
 * store apply it, while reconcileRoute sends the navigator elsewhere when the store names a
 * replacement. Construction already renders once, but the minute clock, the lifecycle phases, the
 * route and the background load wait for appear.
 */
#include "Quorla/Root/TaskList/RootTaskListHost.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include <QScopedValueRollback>
#include <QThreadPool>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "AppLogic/TaskList/TaskListRowLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Quorla/Root/RootLifecyclePhases.h"
#include "Quorla/Root/TaskList/MinuteTimeline.h"
#include "Runtime/CancellationError.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/Environment/SystemPreferredLanguages.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskList/TaskListCopy.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::app {
namespace {

using app_composition::TaskListStore;
using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;

constexpr double kNoticeMilliseconds = 4000;
constexpr std::int64_t kAvatarPaletteSize = 4;

bool isToday(const TaskListRoute::Selection& selection) {
    return std::holds_alternative<TaskListRoute::Today>(selection);
}

// Gives no tab for FirstList, which names no particular list until the store resolves it. Callers
// have to skip such a selection.
std::optional<ui::TaskListTab> tabOf(const TaskListRoute::Selection& selection) {
    if (isToday(selection)) {
        return ui::TaskListTab::today();
    }
    if (const auto* list = std::get_if<TaskListRoute::List>(&selection)) {
        return ui::TaskListTab::list(list->listId);
    }
    return std::nullopt;
}

// Empty after trimming white space and line breaks.
bool blank(std::string_view text) {
    // The parameter is unsigned because std::isspace is undefined for negative values, which the
    // bytes of non-ASCII UTF-8 text can be as plain char. An empty text counts as blank.
    return std::ranges::all_of(text,
                               [](unsigned char character) { return std::isspace(character); });
}

// The composer reads a due phrase from the title at every key, and a locale's first reading builds
// its rules (up to about 50 ms): they are built off the main thread before the first key.
void prepareDuePhrases(l10n::AppLocale locale) {
    if (const auto phrases =
            domain::fromRawValue<domain::DuePhraseLocale>(domain::toRawValue(locale))) {
        // The job holds a copy of the locale and nothing of the host, so it may run on after the
        // host is gone. A locale without a due phrase counterpart starts no job.
        QThreadPool::globalInstance()->start(
            [phrases = *phrases] { domain::DuePhraseLogic::prepare(phrases); });
    }
}

}  // namespace

// The stores, route and clocks are read from inputs_, not from the parameter, which has been moved
// from by then. The screen model starts with empty inputs and gets its real ones from the
// rendering at the end. The time is taken from the timeline here, so that first rendering has a
// date although the timeline starts later.
RootTaskListHost::RootTaskListHost(Inputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      stores_(inputs_.stores),
      route_(inputs_.route),
      screen_(std::make_unique<ui::TaskListScreenModel>(ui::TaskListScreenInputs{},
                                                        inputs_.monotonicClock)),
      timeline_(std::make_unique<MinuteTimeline>(inputs_.wallClock)),
      nowMilliseconds_(timeline_->date()) {
    connect(timeline_.get(), &MinuteTimeline::dateChanged, this, &RootTaskListHost::advanceClock);
    // The due sheet's default times read the store's zone and the wall clock, as its quick dues.
    screen_->composer()->setScheduleEnvironment(
        {.clock = inputs_.wallClock, .deviceTimeZone = [store = QPointer(stores_.taskList)] {
             return store ? store->deviceTimeZone() : std::string();
         }});
    followStores();
    render();
}

// The phase callback writes to this host through a plain this, so its task is cancelled before the
// members go away. The task exists only if the host has appeared with a lifecycle source.
RootTaskListHost::~RootTaskListHost() {
    if (scenePhaseTask_) {
        scenePhaseTask_->cancel();
    }
}

// Names the picture by user and workspace together, and gives nothing until the store is ready.
// Its value is compared in several places to tell whether a picture or a load still belongs to
// what is shown.
std::optional<app_logic::WorkspaceBackgroundImageScope> RootTaskListHost::backgroundImageScope()
    const {
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    return app_logic::WorkspaceBackgroundImageScope{.userID = ready->user.id.value,
                                                    .workspaceID = ready->workspace.id.value};
}

// Runs in every rendering that is not held. When the scope changes, the picture is replaced at
// once by what the store already has, so the former workspace's picture does not stay during the
// load.
void RootTaskListHost::syncBackgroundImage() {
    const auto scope = backgroundImageScope();
    if (scope != decodedScope_) {
        decodeBackgroundImage();
    }
    // Before the first appearance, data already in the store is decoded but no load is started.
    if (!appeared_ || stores_.workspaceBackgrounds == nullptr) {
        return;
    }
    if (!scope) {
        backgroundTask_.cancel();
        return;
    }
    // The task keeps weak pointers and its own copy of the scope, because the host, the store or
    // the shown workspace may change while the load is waiting.
    backgroundTask_.run(
        *scope,
        [self = QPointer(this), store = QPointer(stores_.workspaceBackgrounds),
         scope = *scope](runtime::CancellationToken token) -> QCoro::Task<void> {
            if (!store) {
                co_return;
            }
            bool failed = false;
            // The failure is only noted here and shown after the check below. If a cancelled load
            // ends with an exception, that check keeps it from reaching the user as an error.
            try {
                co_await store->load(scope);
            } catch (const std::exception&) {
                failed = true;
            }
            // The result belongs to the scope still shown only.
            if (!self || token.isCancelled() || self->backgroundImageScope() != scope) {
                co_return;
            }
            // Success needs no step here: the store's imageChanged signal, connected in
            // followStores, has the picture decoded and rendered.
            if (failed) {
                self->showBackgroundFailure();
            }
        });
}

void RootTaskListHost::decodeBackgroundImage() {
    const auto scope = backgroundImageScope();
    // The scope is recorded even if no picture follows. Otherwise syncBackgroundImage would see a
    // difference at each rendering and try to decode again. The old picture is dropped first, so
    // missing or undecodable data leaves none.
    decodedScope_ = scope;
    backgroundImage_.reset();
    if (!scope || stores_.workspaceBackgrounds == nullptr) {
        return;
    }
    const std::optional<std::string> data = stores_.workspaceBackgrounds->imageData(*scope);
    QImage image;
    if (data && image.loadFromData(reinterpret_cast<const uchar*>(data->data()),
                                   static_cast<int>(data->size()))) {
        backgroundImage_ = std::move(image);
    }
}

// Worded for the system's preferred languages as the display settings resolve them.
void RootTaskListHost::showBackgroundFailure() {
    l10n::AppLocale locale = l10n::fallback;
    if (stores_.displaySettings != nullptr) {
        const std::vector<std::string> languages = ui::systemPreferredLanguages();
        // The views point into the strings of the vector above, which therefore has to live until
        // the locale is resolved.
        const std::vector<std::string_view> views(languages.begin(), languages.end());
        locale = stores_.displaySettings->resolvedLocale(views);
    }
    const app_logic::TranslateFunction text = ui::catalogTranslateFunction(locale);
    stores_.notices->show(text("workspaceSharing.backgroundImageFailed", {}),
                          text("support.dismissLabel", {}), ui::NoticeTone::error,
                          kNoticeMilliseconds,
                          std::string(ui::AppShellIdentifiers::taskListNotice));
}

// Repeated calls do nothing once a task is held. The current phase is read before following
// starts, because announcementBalloon needs it even if no change is ever reported.
void RootTaskListHost::followScenePhase() {
    if (!inputs_.lifecycle || scenePhaseTask_) {
        return;
    }
    scenePhase_ = inputs_.lifecycle->currentPhase();
    scenePhaseTask_ =
        followLifecyclePhases(inputs_.lifecycle, this, [this](app_logic::AppLifecyclePhase phase) {
            scenePhase_ = phase;
            // The minute may have changed while the app was inactive, so the store's clock is
            // renewed before the rendering. Other phases render too, since the announcement
            // balloon is allowed only in the active one.
            if (phase == app_logic::AppLifecyclePhase::active) {
                stores_.taskList->refreshClock();
            }
            render();
        });
}

void RootTaskListHost::followStores() {
    TaskListStore* store = stores_.taskList;
    // A change that renderShownRowChange can handle ends there. When it returns false, the pages
    // are rendered as a whole.
    connect(store, &TaskListStore::tasksChanged, this, [this] {
        if (!renderShownRowChange()) {
            render();
        }
    });
    // What these signals announce can appear in the list pages or their rows, so they go to
    // render, which marks the pages stale. A signal added here must have the same type as the
    // others, or the braced list no longer compiles.
    for (const auto signal :
         {&TaskListStore::workspacesChanged, &TaskListStore::previousCompletedChanged,
          &TaskListStore::commentCountsChanged, &TaskListStore::batchSelectionChanged,
          &TaskListStore::savingBatchAssigneesChanged, &TaskListStore::reopenAllConfirmationChanged,
          &TaskListStore::reopeningAllChanged, &TaskListStore::reorderingChanged,
          &TaskListStore::rowMotionActiveChanged, &TaskListStore::updatingTaskIDChanged,
          &TaskListStore::completingListTasksChanged, &TaskListStore::completingTodayTasksChanged,
          &TaskListStore::localeChanged}) {
        connect(store, signal, this, &RootTaskListHost::render);
    }
    // A column's read tells the shown rows first: the pages rendered then hold its change.
    connect(store, &TaskListStore::listPageStatesChanged, this, [this] {
        // If the pages were already built from this revision, as after the row change told first,
        // a second rendering would bring nothing new.
        if (stores_.taskList->listPagesRevision() != pagesRevision_) {
            render();
        }
    });
    // The pages read the selection only as the list it shows.
    for (const auto signal :
         {&TaskListStore::requestedWorkspaceIDChanged, &TaskListStore::selectionChanged,
          &TaskListStore::resolvedFirstListChanged}) {
        connect(store, signal, this, [this] {
            // A move from list A to list B makes the pages stale, while a signal that leaves the
            // selected list at A renews just the rest of the screen.
            if (stores_.taskList->selectedListID() != pagesListID_) {
                pagesStale_ = true;
            }
            renderScreen();
        });
    }
    connect(store, &TaskListStore::todayQueryStateChanged, this, [this] {
        // A change of the Today query leaves the list pages standing; only the sections are marked
        // for rebuilding.
        sectionsStale_ = true;
        renderScreen();
    });
    // The composer's edits, the scroll positions the pages report and the added task the screen
    // scrolls to leave the pages as they are.
    for (const auto signal :
         {&TaskListStore::composerDraftChanged, &TaskListStore::composerDestinationChanged,
          &TaskListStore::firstVisibleTaskIDsChanged, &TaskListStore::addedTaskIDChanged,
          &TaskListStore::addedTaskColumnChanged}) {
        connect(store, signal, this, &RootTaskListHost::publish);
    }
    // Handed over once the store's change is done, as a change handler runs.
    connect(store, &TaskListStore::noticeChanged, this, &RootTaskListHost::relayNotice,
            Qt::QueuedConnection);
    connect(stores_.accountData, &app_composition::AccountDataStore::stateChanged, this, [this] {
        render();
        // The synced usage may have come in while the AI sheet is open.
        if (aiExtraction_) {
            aiExtraction_->renewRemaining();
        }
        const auto workspaces = readyWorkspaceIDs();
        const auto lists = readyListIDs();
        // The optionals are compared with their contents and order. Going from lists {a, b} to {a}
        // counts as a change, and so does going from not ready to ready, so a route to a list that
        // has gone gets reconciled. Account changes that leave the IDs alone do not touch the
        // route.
        const bool changed = workspaces != workspaceIDs_ || lists != listIDs_;
        workspaceIDs_ = workspaces;
        listIDs_ = lists;
        if (changed) {
            reconcileRoute();
        }
    });
    // The screen is rendered even if the route stays the same, because an open detail, path or
    // sheet decides whether the announcement balloon may show.
    connect(stores_.navigator, &ui::AppNavigator::stateChanged, this, [this] {
        reconcileRoute();
        resumeAIExtraction();
        renderScreen();
    });
    shownPath_ = stores_.navigator->state().path;
    followScenePresentation();
    if (store->dueTimeHistory() != nullptr) {
        connect(store->dueTimeHistory(), &app_composition::TaskDueTimeHistoryStore::entriesChanged,
                this, &RootTaskListHost::render);
    }
    if (stores_.displaySettings != nullptr) {
        connect(stores_.displaySettings, &ui::DisplaySettingsStore::taskRowDisplaySettingsChanged,
                this, &RootTaskListHost::render);
    }
    if (stores_.workspaceBackgrounds != nullptr) {
        connect(stores_.workspaceBackgrounds,
                &app_composition::WorkspaceBackgroundImageStore::imageChanged, this,
                [this](const app_logic::WorkspaceBackgroundImageScope& scope) {
                    // Pictures of other users or workspaces may arrive as well and are ignored
                    // here.
                    if (scope == backgroundImageScope()) {
                        decodeBackgroundImage();
                        renderScreen();
                    }
                });
    }
    if (stores_.announcements != nullptr) {
        connect(stores_.announcements, &app_composition::AnnouncementsStore::latestChanged, this,
                &RootTaskListHost::render);
    }
    if (stores_.userConfig != nullptr) {
        connect(stores_.userConfig, &app_composition::UserConfigStore::stateChanged, this,
                &RootTaskListHost::render);
    }
    // Taken as the starting point for the comparison above, so the first account change reconciles
    // the route only if the IDs differ from those present now.
    workspaceIDs_ = readyWorkspaceIDs();
    listIDs_ = readyListIDs();
}

// The store gets the locale before the rendering, as some composer labels come from it. Due
// phrases are prepared here only after the first appearance; before that, appear does it with the
// locale set last.
void RootTaskListHost::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    stores_.taskList->setLocale(std::string(domain::toRawValue(locale_)));
    if (appeared_) {
        prepareDuePhrases(locale_);
    }
    Q_EMIT localeChanged();
    render();
}

// Before the first appearance the route is just kept, and appear applies whichever was set last.
// An equal route returns early, so repeated settings do not restart the store's work.
void RootTaskListHost::setRoute(TaskListRoute route) {
    if (route == route_) {
        return;
    }
    route_ = std::move(route);
    if (appeared_) {
        // The task has its own copy of the route, since route_ may change while it waits. The
        // token lets the store notice that this application has been cancelled.
        routeTask_.run(route_,
                       [store = QPointer(stores_.taskList),
                        route = route_](runtime::CancellationToken token) -> QCoro::Task<void> {
                           if (store) {
                               co_await store->applyRoute(route, token);
                           }
                       });
    }
    reconcileRoute();
    // The pages read the store, which tells its own changes once it follows the route.
    renderScreen();
}

// May be called repeatedly. Collapsing the completed tasks, renewing the clock and applying the
// route happen at each call, while the timeline, the lifecycle phases and the due phrases are
// started by the first one.
void RootTaskListHost::appear() {
    TaskListStore& store = *stores_.taskList;
    store.collapsePreviousCompleted();
    store.refreshClock();
    store.setLocale(std::string(domain::toRawValue(locale_)));
    if (!appeared_) {
        appeared_ = true;
        // The minute clock's first date.
        store.refreshClock();
        timeline_->start();
        followScenePhase();
        prepareDuePhrases(locale_);
    }
    // Each appearance loads the background again, after a failure too.
    backgroundTask_.cancel();
    // The route goes to the store at every appearance, even unchanged, so an application still
    // under way is cancelled first.
    routeTask_.cancel();
    routeTask_.run(route_,
                   [store = QPointer(&store),
                    route = route_](runtime::CancellationToken token) -> QCoro::Task<void> {
                       if (store) {
                           co_await store->applyRoute(route, token);
                       }
                   });
    reconcileRoute();
    // As appeared_ is set by now, this rendering also starts the background load through
    // syncBackgroundImage.
    render();
}

// Moves the host and the store to the new minute with a single rendering. While the hold is on,
// renderScreen just notes that it was asked. If the store's clock causes three such requests, they
// end in one full rendering; if it causes none, the cheaper renderClock is enough.
void RootTaskListHost::advanceClock() {
    nowMilliseconds_ = timeline_->date();
    ++renderRevision_;
    // Every kept row reads its view data again at the new minute, so the rows outlive it.
    ++*rowRevision_;
    {
        // Each change of the cut-off would render every row again.
        const QScopedValueRollback holding(holdingRender_, true);
        // Cleared inside the hold, so that the flag afterwards speaks of requests made by this
        // clock change alone.
        renderHeld_ = false;
        stores_.taskList->refreshClock();
    }
    // Must come after the block above, whose end lifts the hold; inside it, render would merely
    // set the flag again.
    if (renderHeld_) {
        render();
    } else {
        renderClock();
    }
}

// Leaves the list pages as they are. Their rows pick up the new minute through the row revision
// raised in advanceClock, which publish hands to the screen.
void RootTaskListHost::renderClock() {
    renderSections(true);
    publish();
}

// For changes that may touch the pages. The stale flag is set before the hold is checked, so it
// survives a held rendering.
void RootTaskListHost::render() {
    pagesStale_ = true;
    renderScreen();
}

// The common way to the screen for everything but the direct calls of publish. It does the least
// work that the stale flags and the row cache permit: pages, sections alone, or just new inputs.
void RootTaskListHost::renderScreen() {
    if (holdingRender_) {
        renderHeld_ = true;
        return;
    }
    // Comes before publish, because screenInputs copies the picture that this call may replace or
    // drop.
    syncBackgroundImage();
    RootTaskListRowCache::Surroundings surroundings = rowSurroundings();
    // The surroundings are what the cached rows were made under. If they no longer match, the
    // pages are rebuilt even without the stale flag. They are moved into one of the branches and
    // must not be read after it.
    if (pagesStale_ || !rowCache_.keeps(surroundings)) {
        renderPages(std::move(surroundings));
    } else if (sectionsStale_) {
        // The list pages' rows are kept for the next rendering that reads them.
        rowCache_.begin(std::move(surroundings));
        renderSections(false);
    }
    // Both flags are cleared whichever branch ran. A rebuild of the pages therefore has to cover
    // the sections too, or a change of Today would be lost.
    pagesStale_ = false;
    sectionsStale_ = false;
    publish();
}

// The screen has its new inputs before rendered is emitted, so listeners read the new state. It
// rebuilds no rows and can be called directly when the pages and sections are known to be
// unchanged.
void RootTaskListHost::publish() {
    ++revision_;
    screen_->setInputs(screenInputs());
    updateBatchAssigneeModel();
    Q_EMIT rendered();
}

firestore::TaskRowDisplayConfig RootTaskListHost::rowDisplaySettings() const {
    return stores_.displaySettings != nullptr ? stores_.displaySettings->taskRowDisplaySettings()
                                              : firestore::TaskRowDisplayConfig::defaultValue();
}

// Gathers a full set of inputs from the stores and the cached pages and sections. It is not a pure
// read: it uses up the pending row change, so it is meant to run once per publishing.
ui::TaskListScreenInputs RootTaskListHost::screenInputs() {
    TaskListStore* store = stores_.taskList;
    const local_db::LocalReadyTaskListState* ready = store->ready();
    const app_logic::TranslateFunction text = translate();
    ui::TaskListScreenInputs made;

    for (const domain::Workspace& workspace : store->workspaces()) {
        made.workspaces.push_back(
            {.id = workspace.id.value,
             .label = workspace.name,
             .selected = ready != nullptr && ready->workspace.id == workspace.id});
    }
    // The selected tab follows the route rather than the store, so it moves at once when the user
    // picks a list, while the store may still be catching up.
    const std::optional<domain::ListId> routeList = routeListID();
    if (ready != nullptr) {
        for (const domain::List& list : app_logic::ListManagerLogic::orderedLists(ready->lists)) {
            made.lists.push_back(
                {.id = list.id.value, .label = list.name.value, .selected = list.id == routeList});
        }
    }
    made.todaySelected = isToday(route_.selection);
    // Until the query is ready the count keeps its default, so a number from an unfinished query
    // is not shown.
    if (std::holds_alternative<AccountTaskQueryState::Ready>(store->todayQueryState().value)) {
        made.todayCount = store->todayCount();
    }
    made.todayState = todayState();
    made.listPages = listPages_;
    // Takes the row change out, leaving none. A later publishing that has no new change does not
    // tell the screen the same one twice.
    made.rowChange = std::exchange(pagesChange_, std::nullopt);
    made.sections = sections_;
    made.rowRevision = *rowRevision_;
    made.reordering = store->reordering();
    made.state = screenState();
    made.taskRowDisplaySettings = rowDisplaySettings();

    made.composerText = {store->composer().text,
                         [store = QPointer(store)](const std::string& value) {
                             if (store) {
                                 store->changeComposerText(value);
                             }
                         }};
    made.composerFocused = ui::TaskListComposerFocusBinding{
        store->composer().isFocused, [store = QPointer(store)](bool focused) {
            if (store) {
                store->changeComposerFocus(focused);
            }
        }};
    // Covers more than a running creation. With the route on list B and the store still on A it is
    // true as well, which matches the check that onSubmit makes before it submits.
    made.creating = store->creating() || !store->composerAvailable() || !storeShowsRoute();
    // What startAIExtraction needs, so the button never takes a press it would drop.
    made.aiExtractionAvailable = store->composerAvailable() && storeShowsRoute();
    if (const auto& code = store->composerErrorCode()) {
        // Other codes set no text at the composer.
        if (*code == "TASK_TITLE_REQUIRED") {
            made.composerError = text("taskDetail.titleRequiredError", {});
        } else if (*code == "TASK_TITLE_TOO_LONG") {
            made.composerError = text("taskDetail.titleTooLongError", {});
        }
    }
    // The composer's texts are task list texts, a closed set.
    const app_logic::TranslateFunction copy = ui::taskListTranslate(locale_);
    if (const auto suggestion = store->dueSuggestion()) {
        // The suggestion counts as selected while a due is applied to the draft. Tapping it
        // toggles, so the same button applies and removes the due.
        const bool selected = store->composerDraft().state.applied.has_value();
        const auto labels = app_logic::TaskListComposerLogic::labels(
            suggestion->when, suggestion->accessibilityWhen, selected, copy);
        made.suggestions.push_back({.id = std::string(ui::AppShellIdentifiers::taskListQuickDue),
                                    .label = labels.label,
                                    .accessibilityLabel = labels.accessibilityLabel,
                                    .selected = selected,
                                    .onTap = [store = QPointer(store)] {
                                        if (store) {
                                            store->toggleComposerDue();
                                        }
                                    }});
    }

    ui::TaskListComposerMetadata& metadata = made.composerMetadata;
    metadata.isExpanded = store->composerDraft().state.isFocused;
    const std::optional<domain::List> composerList = store->composerList();
    for (const domain::List& list : store->availableLists()) {
        metadata.lists.push_back({.id = list.id.value,
                                  .label = list.name.value,
                                  .selected = composerList && composerList->id == list.id});
    }
    const QPointer<TaskListStore> held(store);
    metadata.onSelectList = [held](const std::string& listID) {
        if (held) {
            held->selectComposerList(listID);
        }
    };
    metadata.dueLabel = store->composerDueLabel(copy);
    metadata.dueAccessibilityLabel = store->composerDueAccessibilityLabel();
    metadata.dueOptions = store->composerDueOptions();
    metadata.scheduleFields = store->composerScheduleFields();
    if (store->dueTimeHistory() != nullptr) {
        for (const QString& time : store->dueTimeHistory()->times()) {
            metadata.timeHistory.push_back(time.toStdString());
        }
    }
    metadata.today = store->composerScheduleToday();
    if (ready != nullptr) {
        for (const auto& candidate : store->composerAssigneeCandidates()) {
            // The avatar comes from the membership, so a candidate without one in the ready
            // workspace is left out.
            const auto membership = std::ranges::find(ready->workspace.memberships, candidate.id,
                                                      &domain::Membership::userId);
            if (membership == ready->workspace.memberships.end()) {
                continue;
            }
            metadata.assignees.push_back({.userID = candidate.id,
                                          .name = app_logic::TaskRowMenuLogic::assigneeLabel(
                                              candidate.displayName, candidate.isCurrentUser, copy),
                                          .avatar = avatar(*membership),
                                          .selected = candidate.selected});
        }
        metadata.currentUserID = ready->user.id;
    }
    metadata.onSelectDue = [held](app_logic::ComposerQuickDueDay day) {
        if (held) {
            held->selectComposerDue(day);
        }
    };
    metadata.onSelectDay = [held](const app_logic::TaskScheduleDay& day) {
        if (held) {
            held->selectComposerDay(day);
        }
    };
    metadata.onSelectSchedule = [held](const app_logic::TaskScheduleFormFields& fields) {
        if (held) {
            held->selectComposerSchedule(fields);
        }
    };
    metadata.onClearDue = [held] {
        if (held) {
            held->clearComposerDue();
        }
    };
    metadata.onToggleAssignee = [held](const std::string& userID) {
        if (held) {
            held->toggleComposerAssignee(userID);
        }
    };
    metadata.onClearAssignees = [held] {
        if (held) {
            held->clearComposerAssignees();
        }
    };
    if (inputs_.onInviteMembers) {
        metadata.onInviteMembers = inputs_.onInviteMembers;
    }
    // Looser than the condition for creating: moving from list A to B in one workspace makes the
    // composer unavailable for a moment but keeps its focus, while a change of workspace gives the
    // focus up.
    made.composerPreservesFocusWhileUnavailable = storeShowsRouteWorkspace();
    made.scrollToTaskID = store->addedTaskID();
    if (const auto& column = store->addedTaskColumn()) {
        made.scrollToTaskColumn = tabOf(*column);
    }
    // Positions stored under FirstList have no tab and are passed over.
    for (const auto& [selection, taskID] : store->firstVisibleTaskIDs()) {
        if (const auto tab = tabOf(selection)) {
            made.firstVisibleTaskIDs.emplace(*tab, taskID);
        }
    }

    made.backgroundImage = backgroundImage_;
    made.hasUnreadAnnouncements = hasUnreadAnnouncements();
    made.announcementBalloon = announcementBalloon();

    // The tab choices follow the navigator.
    const QPointer<ui::AppNavigator> navigator(stores_.navigator);
    made.onSelectList = [navigator](const std::string& listID) {
        if (navigator) {
            navigator->showTaskList({.selection = TaskListRoute::List{listID}});
        }
    };
    made.onSelectToday = [navigator] {
        if (navigator) {
            navigator->showTaskList({.selection = TaskListRoute::Today{}});
        }
    };
    // A list ID of the old workspace would mean nothing in the new one. Today therefore stays
    // Today, and any list, say "a" in workspace 1, becomes the first list of workspace 2.
    made.onSelectWorkspace = [navigator,
                              today = made.todaySelected](const std::string& workspaceID) {
        if (navigator) {
            navigator->showTaskList(
                {.selection = today ? TaskListRoute::Selection{TaskListRoute::Today{}}
                                    : TaskListRoute::Selection{TaskListRoute::FirstList{}},
                 .workspaceId = workspaceID});
        }
    };
    installActions(made);
    return made;
}

// Builds one row from the task and the store as they are at the call, with the host's current
// minute for the due text. Without a ready state the row has no assignees but is otherwise
// complete.
ui::TaskListRowViewData RootTaskListHost::rowData(
    const domain::Task& task, const std::optional<std::string>& accessibilityContext) const {
    const TaskListStore& store = *stores_.taskList;
    const local_db::LocalReadyTaskListState* ready = store.ready();
    // Members only: an assignee who left the workspace is not shown.
    std::vector<app_logic::TaskListRowAssigneeSource> sources;
    // Filled in step with the sources. The pointers lead into the store's ready state and are used
    // only within this call.
    std::vector<const domain::Membership*> memberships;
    if (ready != nullptr) {
        for (const domain::UserId& userID : task.assigneeUserIds) {
            const auto membership = std::ranges::find(ready->workspace.memberships, userID,
                                                      &domain::Membership::userId);
            if (membership == ready->workspace.memberships.end()) {
                continue;
            }
            sources.push_back({.id = userID.value,
                               .displayName = membership->profile.displayName,
                               .isCurrentUser = userID == ready->user.id});
            memberships.push_back(&*membership);
        }
    }
    const app_logic::TaskListRowPresentation presentation =
        app_logic::TaskListRowLogic::presentation(
            task, sources,
            {.deviceTimeZone = store.deviceTimeZone(),
             .locale = std::string(domain::toRawValue(locale_)),
             .nowMilliseconds = nowMilliseconds_},
            translate());

    ui::TaskListRowViewData row;
    row.taskID = domain::TaskId{presentation.id};
    row.title = presentation.title;
    row.completed = presentation.completed;
    row.pinned = presentation.pinned;
    row.accessibilityContext = accessibilityContext;
    if (presentation.due) {
        row.due = ui::TaskListRowDue{presentation.due->text,
                                     presentation.due->tone == app_logic::TaskListDueTone::signal
                                         ? ui::TaskListRowDueTone::signal
                                         : ui::TaskListRowDueTone::muted};
    }
    row.recurrence = presentation.recurrence;
    if (presentation.subtask) {
        row.subtask =
            ui::TaskListRowSubtask{presentation.subtask->done, presentation.subtask->total,
                                   presentation.subtask->accessibilityLabel};
    }
    for (const app_logic::TaskListRowAssigneeLabel& label : presentation.assignees) {
        // Looked up by ID rather than by position, so the labels may come back in another order or
        // number than the sources.
        const auto membership = std::ranges::find_if(
            memberships,
            [&](const domain::Membership* held) { return held->userId.value == label.id; });
        if (membership == memberships.end()) {
            continue;
        }
        row.assignees.push_back({.userID = domain::UserId{label.id},
                                 .name = label.name,
                                 .avatar = avatar(**membership)});
    }
    // A note of spaces and line breaks alone does not count as a memo.
    row.hasMemo = task.note.has_value() && !blank(task.note->value);
    if (const auto count = store.commentCounts().find(task.id);
        count != store.commentCounts().end()) {
        row.commentCount = count->second;
    }
    row.attachmentCount = static_cast<std::int64_t>(task.attachments.size());
    // One task being updated makes the completion control busy in all rows, not just in its own.
    row.completionBusy = store.updatingTaskID().has_value();
    return row;
}

ui::TaskListAvatarData RootTaskListHost::avatar(const domain::Membership& membership) const {
    namespace display = app_logic::MembershipAvatarDisplayLogic;
    // Derived from the user ID alone, so a member has the same palette index in the rows and in
    // the composer, whatever the picture.
    const std::int64_t palette = display::paletteIndex(membership.userId.value, kAvatarPaletteSize);
    if (const auto* emoji =
            std::get_if<domain::MembershipAvatar::Emoji>(&membership.profile.avatar.value)) {
        return {ui::TaskListAvatarData::Emoji{emoji->emoji, palette}};
    }
    std::optional<std::string> url;
    // Any avatar that is not an emoji ends as an image. Without an object key its address stays
    // empty and only the palette index is left to draw with.
    if (const auto* image = std::get_if<domain::ImageAvatar>(&membership.profile.avatar.value)) {
        try {
            url = display::publicImageURL(image->objectKey, inputs_.publicAssetsBaseURL);
        } catch (const std::exception&) {
            // A base that is no valid address shows the picture without one.
            url.reset();
        }
    }
    return {ui::TaskListAvatarData::Image{std::move(url), palette}};
}

// True once the store has finished moving to the route's workspace. With workspace 2 requested and
// 1 still ready it is false. A route that names no workspace accepts the one that is ready.
bool RootTaskListHost::storeShowsRouteWorkspace() const {
    const TaskListStore& store = *stores_.taskList;
    const local_db::LocalReadyTaskListState* ready = store.ready();
    return ready != nullptr && store.requestedWorkspaceID() == ready->workspace.id &&
           (!route_.workspaceId || *route_.workspaceId == ready->workspace.id.value);
}

// Tells whether an action on the screen would reach what the route names. The submit, the
// composer's availability and the AI button depend on it.
bool RootTaskListHost::storeShowsRoute() const {
    if (!storeShowsRouteWorkspace()) {
        return false;
    }
    const TaskListStore& store = *stores_.taskList;
    if (isToday(route_.selection)) {
        return isToday(store.selection());
    }
    // Both sides may be empty, as in a workspace without lists, and then count as equal.
    return !isToday(store.selection()) && routeListID() == store.selectedListID();
}

// Resolves the route to a list ID: a named list gives its own ID, even before the store knows it,
// and Today gives none. FirstList needs the store and gives none until that is ready.
std::optional<domain::ListId> RootTaskListHost::routeListID() const {
    if (const auto* list = std::get_if<TaskListRoute::List>(&route_.selection)) {
        return domain::ListId{list->listId};
    }
    if (isToday(route_.selection)) {
        return std::nullopt;
    }
    const TaskListStore& store = *stores_.taskList;
    // If the store is itself on FirstList, its resolved list is taken, so the host and the store
    // agree on which one is meant.
    if (std::holds_alternative<TaskListRoute::FirstList>(store.selection())) {
        return store.selectedListID();
    }
    const local_db::LocalReadyTaskListState* ready = store.ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    // With the store still on Today or a named list, the first list in display order stands in: an
    // order of b, a gives b.
    const auto ordered = app_logic::ListManagerLogic::orderedLists(ready->lists);
    return ordered.empty() ? std::nullopt : std::optional(ordered.front().id);
}

// Replaces a destination the store can no longer show, such as a removed list. It acts only if the
// navigator still names this host's route and nothing is open above the task list, so it does not
// pull the user out of a task or a sheet.
void RootTaskListHost::reconcileRoute() {
    const app_logic::AppNavigationState& navigation = stores_.navigator->state();
    if (navigation.taskList != route_ || !navigation.path.empty() || navigation.taskDetail ||
        navigation.listsPresented) {
        return;
    }
    const std::optional<TaskListRoute> replacement =
        stores_.taskList->replacingUnavailableDestination(route_);
    if (!replacement) {
        return;
    }
    // A move to another workspace waits until the new-workspace sheet is gone.
    if (navigation.newWorkspacePresented && route_.workspaceId &&
        replacement->workspaceId != route_.workspaceId) {
        // With the route in workspace 1 and a replacement in workspace 2, nothing moves while the
        // sheet is open. The navigator's next change brings another attempt.
        return;
    }
    stores_.navigator->showTaskList(*replacement);
}

// Runs queued, so the notice may have been cleared or replaced since the signal. It reads what the
// store holds now, and an absent notice also forgets the last ID.
void RootTaskListHost::relayNotice() {
    const std::optional<app_composition::TaskListNotice>& notice = stores_.taskList->notice();
    if (!notice) {
        relayedNoticeID_.reset();
        return;
    }
    // Several queued signals may meet the same notice; its ID lets it through once.
    if (relayedNoticeID_ == notice->id) {
        return;
    }
    relayedNoticeID_ = notice->id;
    const app_logic::TranslateFunction text = translate();
    stores_.notices->show(
        text(notice->translationKey, notice->variables), text("support.dismissLabel", {}),
        notice->isError ? ui::NoticeTone::error : ui::NoticeTone::normal, kNoticeMilliseconds,
        std::string(ui::AppShellIdentifiers::taskListNotice));
    // Comes last because notice is a reference into the store. Its key, variables and tone have to
    // be read before it is cleared.
    stores_.taskList->clearNotice();
}

// No state means that the rows are shown. Loading and error take precedence over tasks that may be
// present; tasks are looked at only in the remaining case.
std::optional<ui::AppStateVariant> RootTaskListHost::todayState() const {
    const TaskListStore& store = *stores_.taskList;
    return std::visit(
        [&](const auto& state) -> std::optional<ui::AppStateVariant> {
            using State = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<State, AccountTaskQueryState::Loading>) {
                return ui::AppStateVariant::loading;
            } else if constexpr (std::is_same_v<State, AccountTaskQueryState::Error>) {
                return ui::AppStateVariant::error;
            } else if (!store.todayTasks().empty()) {
                return std::nullopt;
            }
            // While the first sync still brings the tasks, Today without rows is not empty yet.
            return std::holds_alternative<AccountTaskQueryState::Loading>(
                       store.shownPageState(store.todayQueryState()).value)
                       ? ui::AppStateVariant::loading
                       : ui::AppStateVariant::empty;
        },
        store.todayQueryState().value);
}

// An account failure goes before the state of the list: offline has its own variant, other
// failures give error. A ready account defers to todayState on Today and gives no state for a
// list, and the rest counts as loading.
std::optional<ui::AppStateVariant> RootTaskListHost::screenState() const {
    using Screen = app_logic::AccountDataScreenState;
    const Screen state = stores_.accountData->screenState(true);
    return std::visit(
        [&](const auto& value) -> std::optional<ui::AppStateVariant> {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, Screen::Error>) {
                return value.failure == app_logic::AccountDataSyncFailure::offline
                           ? ui::AppStateVariant::offline
                           : ui::AppStateVariant::error;
            } else if constexpr (std::is_same_v<Value, Screen::Ready>) {
                return isToday(route_.selection) ? todayState() : std::nullopt;
            } else {
                return ui::AppStateVariant::loading;
            }
        },
        state.value);
}

// An empty name stands for no state, that is, for a screen showing its rows.
QString RootTaskListHost::stateName() const {
    const auto state = screenState();
    return state ? QString::fromUtf8(domain::toRawValue(*state)) : QString();
}

std::optional<domain::Instant> RootTaskListHost::announcementsConfirmedAt() const {
    if (stores_.userConfig == nullptr) {
        return std::nullopt;
    }
    const std::optional<firestore::UserConfig> config = stores_.userConfig->effectiveConfig();
    return config ? config->announcementsConfirmedAt : std::nullopt;
}

bool RootTaskListHost::hasUnreadAnnouncements() const {
    if (stores_.announcements == nullptr || !stores_.announcements->latest()) {
        return false;
    }
    const domain::Instant& published = stores_.announcements->latest()->publishedAt;
    const std::optional<domain::Instant> confirmed = announcementsConfirmedAt();
    // Compares seconds first and nanoseconds on a tie: confirmed (100, 5) against published (100,
    // 9) is unread, and equal times are read. Without a known confirmation the announcement counts
    // as unread.
    return !confirmed || std::pair(confirmed->seconds, confirmed->nanoseconds) <
                             std::pair(published.seconds, published.nanoseconds);
}

// The balloon is offered only while the app is active and no page, task, sheet or dialog tracked
// here lies over the list. A new kind of sheet has to be added to the condition, and its setter
// has to render the screen.
std::optional<ui::TaskListAnnouncementBalloonData> RootTaskListHost::announcementBalloon() const {
    const app_logic::AppNavigationState& navigation = stores_.navigator->state();
    const bool allowed = scenePhase_ == app_logic::AppLifecyclePhase::active &&
                         navigation.path.empty() && !navigation.taskDetail &&
                         !navigation.listsPresented && !navigation.newWorkspacePresented &&
                         !workspaceInvitation_ && !aiExtractionPresented_ && !batchAssigneeTasks_ &&
                         !aiAccountLinkConfirmation_;
    if (!allowed || !hasUnreadAnnouncements()) {
        return std::nullopt;
    }
    // The dereference relies on hasUnreadAnnouncements, which has just made sure that there is a
    // latest announcement.
    const std::string id = stores_.announcements->latest()->id;
    return ui::TaskListAnnouncementBalloonData{
        .id = id,
        .claim = [store = QPointer(stores_.announcements), id,
                  confirmed = announcementsConfirmedAt()] {
            // The claim names the announcement and the confirmation time of this rendering, not
            // those at the press. With the store gone it returns false.
            return store && store->claimBalloon(id, confirmed);
        }};
}

QString RootTaskListHost::announcementBalloonID() const {
    const auto balloon = announcementBalloon();
    return balloon ? QString::fromStdString(balloon->id) : QString();
}

// Works out the balloon afresh, so a sheet opened since the last rendering makes the claim fail
// instead of using up the announcement.
bool RootTaskListHost::claimAnnouncementBalloon() {
    const auto balloon = announcementBalloon();
    return balloon && balloon->claim();
}

app_logic::TranslateFunction RootTaskListHost::translate() const {
    return ui::catalogTranslateFunction(locale_);
}

// No value means that the store is not ready, which differs from an empty vector for a user
// without workspaces. The account handler relies on that difference to notice when the store
// becomes ready.
std::optional<std::vector<std::string>> RootTaskListHost::readyWorkspaceIDs() const {
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const domain::WorkspaceId& id : ready->user.workspaceIds) {
        ids.push_back(id.value);
    }
    return ids;
}

std::optional<std::vector<std::string>> RootTaskListHost::readyListIDs() const {
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const domain::List& list : ready->lists) {
        ids.push_back(list.id.value);
    }
    return ids;
}

void RootTaskListHost::setWorkspaceInvitationPresented(bool presented) {
    // The new value is stored and compared with the old one in one step, so an equal value causes
    // neither a signal nor a rendering. Rendering is needed because this flag hides the
    // announcement balloon.
    if (std::exchange(workspaceInvitation_, presented) != presented) {
        Q_EMIT viewStateChanged();
        renderScreen();
    }
}

// To keep the extraction while the invitation is shown, the resume flag has to be set before this
// is called with false; otherwise the extraction is cancelled here.
void RootTaskListHost::setAIExtractionPresented(bool presented) {
    const bool changed = std::exchange(aiExtractionPresented_, presented) != presented;
    // Closed for good unless it is to come back after the invitation.
    if (!presented && !resumeAIExtraction_ && aiExtraction_) {
        // The member is emptied before the cancel, so code that runs because of it already finds
        // no extraction.
        std::exchange(aiExtraction_, nullptr)->cancel();
        Q_EMIT viewStateChanged();
    }
    if (changed) {
        Q_EMIT viewStateChanged();
        renderScreen();
    }
}

// Signals without rendering, because the screen's inputs do not read this flag. The two other
// setters below without a rendering follow the same rule.
void RootTaskListHost::setResumeAIExtractionAfterInvitation(bool resume) {
    if (std::exchange(resumeAIExtraction_, resume) != resume) {
        Q_EMIT viewStateChanged();
    }
}

void RootTaskListHost::setAIAccountLinkConfirmation(bool presented) {
    if (std::exchange(aiAccountLinkConfirmation_, presented) != presented) {
        Q_EMIT viewStateChanged();
        renderScreen();
    }
}

void RootTaskListHost::setAIAccountLinkRequiredAfterDismiss(bool required) {
    if (std::exchange(aiAccountLinkLater_, required) != required) {
        Q_EMIT viewStateChanged();
    }
}

void RootTaskListHost::setInvitationRequested(bool requested) {
    if (std::exchange(invitationRequested_, requested) != requested) {
        Q_EMIT viewStateChanged();
    }
}

// Sets or, with no value, clears the tasks whose assignees are being chosen. The values are not
// compared, so each call signals and renders; the balloon stays hidden as long as tasks are set.
void RootTaskListHost::setBatchAssigneeTasks(
    std::optional<std::vector<app_logic::BatchAssigneeSelectionTask>> tasks) {
    batchAssigneeTasks_ = std::move(tasks);
    Q_EMIT viewStateChanged();
    renderScreen();
}

}  // namespace quorla::app
