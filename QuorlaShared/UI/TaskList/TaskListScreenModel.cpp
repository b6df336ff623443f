/*
 * Turns the host's inputs, the width and what the views report into the state the screen's QML
 * follows. A change to followed state runs inside `changing`, which compares a `Derived` snapshot
 * from before with one from after, emits a signal for each group that differs and then refreshes
 * the page models. The tab on screen may run ahead of the host's: `selectTab` moves it at once and
 * then tells the host, which answers through `setInputs`. Page models are made on request, one per
 * tab key, and dropped once their tab is no longer offered. Column scrolls and navigation wait for
 * a later turn of the event loop.
 */
#include "UI/TaskList/TaskListScreenModel.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "DesignTokens/DesignTokens.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListScreenTabLogic.h"

namespace quorla::ui {

// What the signals and effects follow.
struct TaskListScreenModel::Derived {
    app_logic::TaskListColumnLayout columns;
    // `columns` comes from the width alone; this one also depends on how many tabs there are, so a
    // list added or removed can change it at the same width.
    app_logic::TaskListColumnLayout filledColumns;
    double columnSpacer = 0;
    // The tab the host has selected; `shown` is the one on screen, which can differ until the host
    // answers.
    TaskListTab current;
    TaskListTab shown;
    std::vector<TaskListTab> tabs;
    // Only ever compared: a fresh id means a new request, even for the same tab.
    QUuid columnScrollRequest;
    // The image's cache key, so that comparing snapshots never compares pixels. An equal image
    // loaded a second time has another key and counts as a change.
    qint64 backgroundImage = 0;
    QQmlComponent* advertisement = nullptr;
    bool showsAdvertisement = false;
    // Whether the advertisement has a height; `showsAdvertisement` also needs the single-page
    // layout and a hidden keyboard.
    bool advertisementVisible = false;
    double listTopFade = 0;
    bool keyboardVisible = false;
    bool selecting = false;
    double bottomBarHeight = 0;
    QRectF listBalloonFrame;
    QRectF settingsBalloonFrame;
    // Invalid while nothing awaits confirmation, which keeps "none" apart from a count of 0.
    QVariant reopenAllConfirmationCount;
    std::optional<std::string> balloonID;
    // One flag for two causes, an open menu or a pending deletion. When a deletion starts while
    // the menu is up and the menu then closes, it stays true throughout and the balloon gets no
    // signal.
    bool balloonWithheld = false;
    bool menuPresented = false;
    std::optional<std::string> menuTaskID;
    std::optional<TaskListTab> menuTab;
    std::vector<TaskListMenuAction> accessibleMenu;
    std::string accessibleMenuTitle;
    std::optional<std::string> deletingTaskID;
    int selectedCount = 0;
    bool selectionSaving = false;
};

TaskListScreenModel::TaskListScreenModel(TaskListScreenInputs inputs,
                                         std::shared_ptr<runtime::Clock> clock, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), clock_(std::move(clock)) {
    viewState_.settingsBalloonAnchor = new UIPresentationAnchor(this);
    viewState_.listBalloonAnchor = new UIPresentationAnchor(this);
    // Made from `inputs_`, since the `inputs` parameter has already been moved from.
    composer_ = std::make_unique<TaskListComposerModel>(composerInputs());
}

TaskListScreenModel::~TaskListScreenModel() {
    if (submenuTask_) {
        submenuTask_->cancel();
    }
}

// Copies every followed value, so the earlier snapshot stays as it was while the change runs. The
// initialisers must keep the order of the fields in `Derived`, and a new field also needs a
// comparison in `changing`, or its changes go unnoticed.
TaskListScreenModel::Derived TaskListScreenModel::derived() const {
    return {.columns = columnLayout(),
            .filledColumns = filledColumnLayout(),
            .columnSpacer = columnSpacerWidth(),
            .current = currentTab(),
            .shown = shownTab(),
            .tabs = tabs(),
            .columnScrollRequest = viewState_.columnScrollRequest,
            .backgroundImage = backgroundImage().cacheKey(),
            .advertisement = inputs_.advertisement,
            .showsAdvertisement = showsAdvertisement(),
            .advertisementVisible = viewState_.advertisementVisible,
            .listTopFade = viewState_.listTopFade,
            .keyboardVisible = viewState_.keyboardVisible,
            .selecting = selecting(),
            .bottomBarHeight = viewState_.bottomBarHeight,
            .listBalloonFrame = viewState_.listBalloonFrame,
            .settingsBalloonFrame = viewState_.settingsBalloonFrame,
            .reopenAllConfirmationCount = reopenAllConfirmationCount(),
            .balloonID = inputs_.announcementBalloon
                             ? std::optional<std::string>(inputs_.announcementBalloon->id)
                             : std::nullopt,
            .balloonWithheld = viewState_.deletingTaskID.has_value() || viewState_.menuPresented,
            .menuPresented = viewState_.menuPresented,
            .menuTaskID = viewState_.menuTaskID,
            .menuTab = viewState_.menuTab,
            .accessibleMenu = viewState_.accessibleMenu,
            .accessibleMenuTitle = viewState_.accessibleMenuTitle,
            .deletingTaskID = viewState_.deletingTaskID,
            .selectedCount = selectedCount(),
            .selectionSaving = selectionSaving()};
}

// The one way to change state that `Derived` follows: changed outside it, a value would reach the
// screen without its signal. Signals go out only after `change` has finished, so a listener never
// reads a half-made change. `content` tells the pages that the inputs themselves may have changed.
void TaskListScreenModel::changing(const std::function<void()>& change, bool content) {
    const Derived before = derived();
    change();
    // These follow-ups come before the second snapshot, so what they alter is reported in the same
    // pass. Before the screen has appeared they are left to `appeared`.
    if (appeared_) {
        // The pager follows the host only when the host's own tab moved. If the user has gone from
        // Today to a list and inputs arrive that still say Today, the pager stays on the list.
        if (currentTab() != before.current) {
            viewState_.pagerTab = currentTab();
        }
        if (showsAdvertisement() != before.showsAdvertisement) {
            viewState_.listTopFade = TaskListScreenTabLogic::topFade(showsAdvertisement());
        }
    }
    const Derived after = derived();
    const bool columns = after.columns != before.columns ||
                         after.filledColumns != before.filledColumns ||
                         after.columnSpacer != before.columnSpacer;
    if (columns) {
        Q_EMIT columnsChanged();
    }
    if (after.current != before.current || after.shown != before.shown ||
        after.tabs != before.tabs) {
        Q_EMIT tabsChanged();
    }
    // Apart from `tabsChanged`, which also fires when only the selected or shown tab moved.
    if (after.tabs != before.tabs) {
        Q_EMIT tabOrderChanged();
    }
    if (after.columnScrollRequest != before.columnScrollRequest) {
        Q_EMIT columnScrollRequestChanged();
    }
    // A new width moves the columns' positions even when the shown tab is the same, so a layout
    // change asks for a scroll too.
    if (after.shown != before.shown || after.columnScrollRequest != before.columnScrollRequest ||
        columns) {
        scheduleColumnScroll();
    }
    if (after.backgroundImage != before.backgroundImage) {
        Q_EMIT backgroundImageChanged();
    }
    if (after.advertisement != before.advertisement) {
        Q_EMIT advertisementComponentChanged();
    }
    if (after.showsAdvertisement != before.showsAdvertisement ||
        after.advertisementVisible != before.advertisementVisible ||
        after.listTopFade != before.listTopFade) {
        Q_EMIT advertisementChanged();
    }
    if (after.keyboardVisible != before.keyboardVisible) {
        Q_EMIT keyboardVisibleChanged();
    }
    if (after.selecting != before.selecting || after.bottomBarHeight != before.bottomBarHeight) {
        Q_EMIT bottomBarChanged();
    }
    if (after.listBalloonFrame != before.listBalloonFrame ||
        after.settingsBalloonFrame != before.settingsBalloonFrame) {
        Q_EMIT framesChanged();
    }
    if (after.reopenAllConfirmationCount != before.reopenAllConfirmationCount) {
        Q_EMIT reopenAllChanged();
    }
    // The confirmation count is compared here as well as above because `balloonOffered` reads it.
    if (after.balloonID != before.balloonID || after.balloonWithheld != before.balloonWithheld ||
        after.reopenAllConfirmationCount != before.reopenAllConfirmationCount) {
        Q_EMIT balloonChanged();
    }
    if (after.menuPresented != before.menuPresented || after.menuTaskID != before.menuTaskID ||
        after.menuTab != before.menuTab || after.accessibleMenu != before.accessibleMenu ||
        after.accessibleMenuTitle != before.accessibleMenuTitle) {
        Q_EMIT menuChanged();
    }
    if (after.deletingTaskID != before.deletingTaskID) {
        Q_EMIT deletionChanged();
    }
    if (after.selectedCount != before.selectedCount ||
        after.selectionSaving != before.selectionSaving) {
        Q_EMIT selectionChanged();
    }
    // After `menuChanged`, so listeners already know the menu's new state.
    if (after.menuPresented != before.menuPresented) {
        followMenuPresented();
    }
    // Runs on every call, even when no signal was due. Switching between a single page and columns
    // counts as a content change for each page.
    refreshPages(content || after.columns.usesColumns() != before.columns.usesColumns());
    // Reported last, once the model reads the new layout.
    if (appeared_ && after.columns.usesColumns() != before.columns.usesColumns() &&
        inputs_.onColumnLayoutChange) {
        inputs_.onColumnLayoutChange(after.columns.usesColumns());
    }
}

// Built anew at construction and on each `setInputs`, so a composer input added to the host's
// inputs has to be copied here to arrive.
TaskListComposerInputs TaskListScreenModel::composerInputs() const {
    TaskListComposerInputs composer;
    composer.text = inputs_.composerText.value;
    composer.writeText = inputs_.composerText.write;
    composer.creating = inputs_.creating;
    composer.preservesFocusWhileUnavailable = inputs_.composerPreservesFocusWhileUnavailable;
    composer.error = inputs_.composerError;
    composer.suggestions = inputs_.suggestions;
    composer.metadata = inputs_.composerMetadata;
    composer.isFocused = inputs_.composerFocused;
    composer.inputIdentifier = std::string(AppShellIdentifiers::taskListCreateTitle);
    composer.actionIdentifier = std::string(AppShellIdentifiers::taskListCreate);
    composer.onSubmit = inputs_.onSubmit;
    composer.aiExtractionAvailable = inputs_.aiExtractionAvailable;
    composer.onAIExtraction = inputs_.onAIExtraction;
    return composer;
}

void TaskListScreenModel::setInputs(TaskListScreenInputs inputs) {
    // Compared before the move below empties `inputs`. These values are not in `Derived`, so they
    // have a signal of their own.
    const bool chrome = inputs.workspaces != inputs_.workspaces || inputs.lists != inputs_.lists ||
                        inputs.todayCount != inputs_.todayCount ||
                        inputs.hasUnreadAnnouncements != inputs_.hasUnreadAnnouncements;
    changing([&] { inputs_ = std::move(inputs); }, true);
    // After `changing`, since `composerInputs` reads the new `inputs_`.
    composer_->setInputs(composerInputs());
    if (chrome) {
        Q_EMIT chromeChanged();
    }
}

void TaskListScreenModel::setWidth(double width) {
    if (width == width_) {
        return;
    }
    changing([&] { width_ = width; });
}

app_logic::TaskListColumnLayout TaskListScreenModel::columnLayout() const {
    return app_logic::TaskListLayoutLogic::columns(
        width_, design_tokens::Layout::taskListColumnMinimumWidth,
        design_tokens::Layout::taskListColumnSpacing);
}

app_logic::TaskListColumnLayout TaskListScreenModel::filledColumnLayout() const {
    return TaskListScreenTabLogic::filledColumns(columnLayout(), width_, tabs().size());
}

int TaskListScreenModel::visibleColumnCount() const {
    return static_cast<int>(filledColumnLayout().visibleColumnCount);
}

double TaskListScreenModel::columnSpacerWidth() const {
    const app_logic::TaskListColumnLayout layout = filledColumnLayout();
    return TaskListScreenTabLogic::columnSpacerWidth(layout.visibleColumnCount, layout.columnWidth,
                                                     tabs().size());
}

// The direction is not in `Derived`, so it is compared and signalled here instead of through
// `changing`.
void TaskListScreenModel::setRightToLeft(bool rightToLeft) {
    if (rightToLeft == rightToLeft_) {
        return;
    }
    rightToLeft_ = rightToLeft;
    Q_EMIT rightToLeftChanged();
    // Mirrored, the columns start again from their leading edge.
    scheduleColumnScroll();
}

TaskListTab TaskListScreenModel::currentTab() const {
    return TaskListScreenTabLogic::currentTab(inputs_.todaySelected, inputs_.lists);
}

// The host's tab stands in for as long as the pager has none of its own.
TaskListTab TaskListScreenModel::shownTab() const {
    return viewState_.pagerTab.value_or(currentTab());
}

std::vector<TaskListTab> TaskListScreenModel::tabs() const {
    return TaskListScreenTabLogic::tabs(inputs_.lists);
}

QString TaskListScreenModel::currentTabKey() const {
    return QString::fromStdString(currentTab().key());
}

QString TaskListScreenModel::shownTabKey() const {
    return QString::fromStdString(shownTab().key());
}

QStringList TaskListScreenModel::tabKeys() const {
    QStringList keys;
    for (const TaskListTab& tab : tabs()) {
        keys.append(QString::fromStdString(tab.key()));
    }
    return keys;
}

QVariantMap TaskListScreenModel::listLabels() const {
    QVariantMap labels;
    // The first entry of a list given twice names it.
    for (const TaskListChoice& list : inputs_.lists) {
        const QString key = QString::fromStdString(TaskListTab::list(list.id).key());
        if (!labels.contains(key)) {
            labels.insert(key, QString::fromStdString(list.label));
        }
    }
    return labels;
}

QString TaskListScreenModel::columnScrollRequest() const {
    return viewState_.columnScrollRequest.toString(QUuid::WithoutBraces);
}

// The last term follows the height passed to `setAdvertisementHeight`, so a component that reports
// a height of 0 does not count as shown.
bool TaskListScreenModel::showsAdvertisement() const {
    return !usesColumns() && !viewState_.keyboardVisible && inputs_.advertisement != nullptr &&
           viewState_.advertisementVisible;
}

// Needs no early return: an equal value gives equal snapshots and so no signal, though the pages
// are still refreshed. The other plain setters below work the same way.
void TaskListScreenModel::setKeyboardVisible(bool visible) {
    changing([&] { viewState_.keyboardVisible = visible; });
}

bool TaskListScreenModel::selecting() const {
    return inputs_.batchSelection && inputs_.batchSelection->state.isSelecting;
}

void TaskListScreenModel::setBottomBarHeight(double height) {
    changing([&] { viewState_.bottomBarHeight = height; });
}

void TaskListScreenModel::setListBalloonFrame(const QRectF& frame) {
    changing([&] { viewState_.listBalloonFrame = frame; });
}

void TaskListScreenModel::setSettingsBalloonFrame(const QRectF& frame) {
    changing([&] { viewState_.settingsBalloonFrame = frame; });
}

// Both frames need an area, so nothing is offered until the two places have been measured. A
// confirmation count of 0 still withholds the balloon, as only its presence is tested. Each
// condition on the model's own state has a signal in `changing`; a new one needs the same.
bool TaskListScreenModel::balloonOffered(bool hasPlacement) const {
    return inputs_.announcementBalloon && !viewState_.settingsBalloonFrame.isEmpty() &&
           !viewState_.listBalloonFrame.isEmpty() && !viewState_.deletingTaskID &&
           !(inputs_.reopenAll && inputs_.reopenAll->confirmationCount) &&
           !viewState_.menuPresented && hasPlacement;
}

void TaskListScreenModel::setDeletingTaskID(std::optional<std::string> taskID) {
    changing([&] { viewState_.deletingTaskID = std::move(taskID); });
}

void TaskListScreenModel::setMenuPresented(bool presented) {
    changing([&] { viewState_.menuPresented = presented; });
}

void TaskListScreenModel::appeared() {
    if (appeared_) {
        return;
    }
    // The flag is set inside the change, so `changing` already treats the screen as having
    // appeared. The pager starts on the host's tab, and from here on follows it only when it
    // moves.
    changing([&] {
        appeared_ = true;
        viewState_.pagerTab = currentTab();
        viewState_.listTopFade = TaskListScreenTabLogic::topFade(showsAdvertisement());
    });
    // The first layout is reported here whichever it is: the width did not change above, so
    // `changing` saw no difference to report.
    if (inputs_.onColumnLayoutChange) {
        inputs_.onColumnLayoutChange(usesColumns());
    }
}

void TaskListScreenModel::selectTab(const QString& key) {
    const std::optional<TaskListTab> tab = TaskListTab::fromKey(key.toStdString());
    // A key that names no tab selects nothing but still asks for a scroll, which brings the
    // columns back to the shown tab.
    if (!tab) {
        changing([&] { viewState_.columnScrollRequest = freshViewStateUUID(); });
        return;
    }
    selectTab(*tab);
}

// Shows the tab first and tells the host afterwards, once `changing` has finished, so a host that
// answers at once with new inputs finds the model settled. Nothing is reported for the tab already
// shown or for one no longer offered.
void TaskListScreenModel::selectTab(const TaskListTab& tab) {
    bool report = false;
    changing([&] {
        // Renewed before the checks, so choosing the shown tab again still scrolls its column back
        // into place.
        viewState_.columnScrollRequest = freshViewStateUUID();
        if (tab == shownTab()) {
            return;
        }
        const std::vector<TaskListTab> offered = tabs();
        if (std::ranges::find(offered, tab) == offered.end()) {
            return;
        }
        viewState_.pagerTab = tab;
        report = true;
    });
    if (!report) {
        return;
    }
    if (tab.listID) {
        if (inputs_.onSelectList) {
            inputs_.onSelectList(tab.listID->value);
        }
    } else if (inputs_.onSelectToday) {
        inputs_.onSelectToday();
    }
}

// Counts from the shown tab, not the host's, so a second quick move starts where the first ended
// even if the host has not answered yet. False when there is no neighbour that way, and then
// nothing changes.
bool TaskListScreenModel::moveTab(int offset) {
    const std::optional<TaskListTab> neighbour =
        TaskListScreenTabLogic::adjacentTab(tabs(), shownTab(), offset, rightToLeft_);
    if (!neighbour) {
        return false;
    }
    selectTab(*neighbour);
    return true;
}

void TaskListScreenModel::columnAppeared(const QString& key) {
    if (const std::optional<TaskListTab> tab = TaskListTab::fromKey(key.toStdString())) {
        columnAppeared(*tab);
    }
}

void TaskListScreenModel::columnDisappeared(const QString& key) {
    if (const std::optional<TaskListTab> tab = TaskListTab::fromKey(key.toStdString())) {
        columnDisappeared(*tab);
    }
}

// Counts the views of each column and reports only the first. Two appearing and then two
// disappearing take the count through 1, 2, 1 and 0: visible is reported once at the start and
// hidden once at the end.
void TaskListScreenModel::columnAppeared(const TaskListTab& tab) {
    // Two views of one column are on screen at once while the columns scroll.
    const std::int64_t before = viewState_.columnAppearanceCounts[tab]++;
    if (before == 0 && inputs_.onColumnVisibilityChange) {
        // Copied before the call: the host may hand over new inputs from inside it, which would
        // replace the function while it runs.
        const auto report = inputs_.onColumnVisibilityChange;
        report(tab, true);
    }
}

void TaskListScreenModel::columnDisappeared(const TaskListTab& tab) {
    auto& counts = viewState_.columnAppearanceCounts;
    const auto found = counts.find(tab);
    // A column without a count gives -1, which goes on to be reported as hidden like a count that
    // reaches 0.
    const std::int64_t remaining = (found != counts.end() ? found->second : 0) - 1;
    // Above 0 only when an entry was found, so `found` can be written through here.
    if (remaining > 0) {
        found->second = remaining;
        return;
    }
    if (found != counts.end()) {
        // Taken out at 0, so the next appearance starts from 0 again and is reported.
        counts.erase(found);
    }
    if (inputs_.onColumnVisibilityChange) {
        const auto report = inputs_.onColumnVisibilityChange;
        report(tab, false);
    }
}

// After the user's scroll the leading column becomes the shown tab, and the host hears of it
// through `selectTab`. A key that names no tab clears the leading column and leaves the selection
// alone.
void TaskListScreenModel::columnScrollSettled(const QString& leadingKey) {
    viewState_.leadingColumnTab = TaskListTab::fromKey(leadingKey.toStdString());
    if (const std::optional<TaskListTab> leading = viewState_.leadingColumnTab) {
        selectTab(*leading);
    }
}

// Many changes in one turn end in a single signal: the flag drops further requests until the
// posted body has run.
void TaskListScreenModel::scheduleColumnScroll() {
    if (columnScrollPosted_ || !usesColumns()) {
        return;
    }
    columnScrollPosted_ = true;
    // A spawned body starts on a later turn: after the layout of this one, which places the
    // columns of a new width.
    runtime::spawn([model = QPointer(this)]() -> QCoro::Task<void> {
        // The model may have been destroyed between the posting and this turn.
        if (model == nullptr) {
            co_return;
        }
        // Lowered before the signal, so a listener that causes another change can post a new
        // scroll.
        model->columnScrollPosted_ = false;
        // Layout and tab are read now, not when posted: the last tab chosen wins, and a screen
        // that has gone back to a single page gets no scroll.
        if (model->usesColumns()) {
            Q_EMIT model->columnScrollDue(model->shownTabKey());
        }
    });
}

// Lets the event handler that asked for it finish before the host navigates, as the host may take
// this screen down in response. The route is held by value because the caller's may be gone by
// then.
void TaskListScreenModel::navigateAfterEvent(app_logic::Route route) {
    runtime::spawn([model = QPointer(this), route = std::move(route)]() -> QCoro::Task<void> {
        co_await runtime::yieldToLoop();
        // Checked after the wait, during which the model may have been destroyed. The callback is
        // then copied so that it outlives whatever the host does to the model during the call.
        if (model != nullptr && model->inputs_.onNavigate) {
            const auto onNavigate = model->inputs_.onNavigate;
            onNavigate(route);
        }
    });
}

// Only crossing 0 matters: going from 0 to 50 is a change, from 50 to 60 is not.
void TaskListScreenModel::setAdvertisementHeight(double height) {
    const bool visible = height > 0;
    if (visible == viewState_.advertisementVisible) {
        return;
    }
    changing([&] { viewState_.advertisementVisible = visible; });
}

QVariant TaskListScreenModel::reopenAllConfirmationCount() const {
    if (!inputs_.reopenAll || !inputs_.reopenAll->confirmationCount) {
        return {};
    }
    return QVariant::fromValue(static_cast<qint64>(*inputs_.reopenAll->confirmationCount));
}

void TaskListScreenModel::cancelReopenAll() {
    if (inputs_.reopenAll && inputs_.reopenAll->onCancel) {
        inputs_.reopenAll->onCancel();
    }
}

void TaskListScreenModel::confirmReopenAll() {
    if (inputs_.reopenAll && inputs_.reopenAll->onConfirm) {
        inputs_.reopenAll->onConfirm();
    }
}

TaskListPageModel* TaskListScreenModel::pageModel(const QString& key) {
    const std::optional<TaskListTab> tab = TaskListTab::fromKey(key.toStdString());
    return tab ? pageModel(*tab) : nullptr;
}

// Gives the same page for a key until `refreshPages` drops it, and null for a tab that is not
// offered. The model is the page's parent and owns it; a list that goes and comes back gets a new
// page, so a pointer must not be kept past the tab's removal.
TaskListPageModel* TaskListScreenModel::pageModel(const TaskListTab& tab) {
    if (const auto found = pages_.find(tab.key()); found != pages_.end()) {
        return found->second;
    }
    const std::vector<TaskListTab> offered = tabs();
    if (std::ranges::find(offered, tab) == offered.end()) {
        return nullptr;
    }
    auto* page = new TaskListPageModel(tab, this);
    pages_.emplace(tab.key(), page);
    return page;
}

// The scrolled task is not in `Derived`, so this emits no signal of its own; it goes through
// `changing` to have the pages refreshed.
void TaskListScreenModel::setScrolledTaskID(domain::TaskId taskID) {
    if (viewState_.scrolledTaskID == taskID) {
        return;
    }
    changing([&] { viewState_.scrolledTaskID = std::move(taskID); });
}

// Drops the pages of tabs that have gone and refreshes the rest. It runs after the signals in
// `changing`, so views have heard of the new tabs before an old page goes.
void TaskListScreenModel::refreshPages(bool content) {
    const std::vector<TaskListTab> offered = tabs();
    // No step in the loop header: `erase` already gives the next entry, and stepping again would
    // skip a page.
    for (auto page = pages_.begin(); page != pages_.end();) {
        if (std::ranges::find(offered, page->second->tab()) == offered.end()) {
            // A view may still hold it for the rest of this turn.
            page->second->deleteLater();
            page = pages_.erase(page);
            continue;
        }
        page->second->refresh(content);
        ++page;
    }
}

}  // namespace quorla::ui
