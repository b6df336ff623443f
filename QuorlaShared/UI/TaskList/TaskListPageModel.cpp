/*
 * Keeps a page's rows in step with the elements derived from the screen's inputs and tells the
 * view just the differences. A refresh snapshots the inputs the page depends on, tries to take a
 * single changed row in place, and otherwise makes the elements again if the snapshot differs.
 * These go through `apply`, which has `arrange` settle which rows exist and in what order, then
 * replaces the values and tells which rows changed. `keys_`, `elements_` and `rowStates_` are
 * parallel: one position means the same row in all three. Scroll values are worked out after the
 * rows on every refresh and may start a delayed request to the view. The invokables read the
 * screen's inputs at the moment of the call and hand over to the page logic or a host callback.
 */
#include "UI/TaskList/TaskListPageModel.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <QQmlEngine>

#include "Domain/Core/RawValue.h"
#include "Runtime/MainQueue.h"
#include "UI/Components/KeyedRowSteps.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/TaskList/MacTaskListRowReordering.h"
#include "UI/TaskList/RawText.h"
#include "UI/TaskList/TaskListRowValue.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/TaskList/TaskListScreenTabLogic.h"

namespace quorla::ui {

namespace {

using TaskListPageLogic::PageElement;
using Kind = PageElement::Kind;

// These names serve twice: as the value of the `kind` role and as the first part of a row's
// identity. Two kinds must not share a name, or unrelated rows would count as one.
std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::task:
            return "task";
        case Kind::completedHeading:
            return "completedHeading";
        case Kind::previousCompleted:
            return "previousCompleted";
        case Kind::previousCompletedTask:
            return "previousCompletedTask";
        case Kind::previousCompletedLoading:
            return "previousCompletedLoading";
        case Kind::previousCompletedRetry:
            return "previousCompletedRetry";
        case Kind::section:
            return "section";
    }
    return {};
}

}  // namespace

// A task "a1" gives "task", the separator 0x1f and "a1"; a completed heading gives just
// "completedHeading". As the kind is part of the key, a task that passes from `task` to
// `previousCompletedTask` is a new row to the view: one is removed and another inserted, not
// moved.
std::string TaskListPageModel::identity(const PageElement& element) {
    std::string key(kindName(element.kind));
    if (element.row) {
        key += '\x1f' + element.row->taskID.value;
    } else if (element.kind == Kind::section) {
        key += '\x1f' + element.sectionID;
    }
    return key;
}

namespace {

// The identity an element keeps across updates. A task that shows twice (two Today sections,
// say) keeps one identity per showing, in order.
std::vector<std::string> identities(const std::vector<PageElement>& elements) {
    std::vector<std::string> keys;
    keys.reserve(elements.size());
    std::unordered_map<std::string, int> seen;
    // Grown once: a long page's keys would rehash it again and again.
    seen.reserve(elements.size());
    for (const PageElement& element : elements) {
        std::string key = TaskListPageModel::identity(element);
        // The count is kept under the plain key and read before it is raised. Three showings of
        // one key give the key itself, then the key with "#1", then with "#2". The keys of a page
        // have to be distinct, since `arrange` finds rows by them.
        if (const int repeated = seen[key]++; repeated > 0) {
            key += "\x1f#" + std::to_string(repeated);
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

// Which of `before` stay when `after` is `before` with some keys taken out and the rest in order
// (keys are distinct); none otherwise.
std::optional<std::vector<bool>> keptInOrder(const std::deque<std::string>& before,
                                             const std::vector<std::string>& after) {
    // More keys than before means that something came in, so this cannot be a pure removal.
    if (after.size() > before.size()) {
        return std::nullopt;
    }
    std::vector<bool> kept(before.size(), false);
    std::size_t next = 0;
    // One pass over both sequences. With before a b c d and after a c, it marks a and c and ends
    // with `next` at 2, giving true, false, true, false. With after c a, it finds c but no a
    // behind it, so `next` stops at 1 and the answer is none. An empty `after` keeps nothing,
    // which is still a valid removal.
    for (std::size_t at = 0; at < before.size() && next < after.size(); ++at) {
        if (before[at] == after[next]) {
            kept[at] = true;
            ++next;
        }
    }
    if (next != after.size()) {
        return std::nullopt;
    }
    return kept;
}

// The two task kinds must carry a row, which is read here without a test. A task shown twice gets
// the same identifier both times, unlike its key.
std::string identifierOf(const PageElement& element) {
    switch (element.kind) {
        case Kind::task:
        case Kind::previousCompletedTask:
            return TaskListIdentifiers::taskRow(element.row->taskID.value);
        case Kind::completedHeading:
            return std::string(TaskListIdentifiers::completedHeading);
        case Kind::previousCompleted:
            return std::string(TaskListIdentifiers::previousCompleted);
        case Kind::previousCompletedLoading:
            return std::string(TaskListIdentifiers::previousCompletedLoading);
        case Kind::previousCompletedRetry:
            return std::string(TaskListIdentifiers::previousCompleted) + "-retry";
        case Kind::section:
            return TaskListIdentifiers::section(element.sectionID);
    }
    return {};
}

}  // namespace

// The screen is the Qt parent and so deletes the page. It must already be able to give its inputs,
// shown tab, view state and top fade, because the first refresh reads them from here. The display
// settings and the row revision are taken beforehand so that this refresh does not count as a new
// reading of the rows.
TaskListPageModel::TaskListPageModel(TaskListTab tab, TaskListScreenModel* screen)
    : QAbstractListModel(screen),
      tab_(std::move(tab)),
      screen_(screen),
      displaySettings_(screen->inputs().taskRowDisplaySettings),
      rowRevision_(screen->inputs().rowRevision),
      taskIDs_(new TaskListPageTaskIDs(this)) {
    // Handed to QML by an invokable: QML must not take it for its own.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // No source is held yet, so whatever is read differs from it and the elements are made.
    refresh(true);
}

// A scroll request may still be waiting for its loop turn. The coroutine also holds the page
// through a QPointer, so it finds null if it resumes later.
TaskListPageModel::~TaskListPageModel() {
    if (serving_) {
        serving_->cancel();
    }
}

QString TaskListPageModel::tabKey() const {
    return qmlRawText(tab_.key());
}

// A state takes precedence: Today's page showing its empty state answers "state", not "today".
QString TaskListPageModel::content() const {
    if (state_) {
        return QStringLiteral("state");
    }
    return today_ ? QStringLiteral("today") : QStringLiteral("list");
}

QString TaskListPageModel::stateVariant() const {
    return state_ ? qmlRawText(domain::toRawValue(state_->variant)) : QString();
}

QString TaskListPageModel::stateTitleKey() const {
    return state_ ? qmlRawText(state_->titleKey) : QString();
}

QString TaskListPageModel::stateMessageKey() const {
    return state_ ? qmlRawText(state_->messageKey) : QString();
}

QString TaskListPageModel::rememberedTaskID() const {
    return remembered_ ? qmlRawText(remembered_->value) : QString();
}

QString TaskListPageModel::scrollTargetText() const {
    return scrollTarget_ ? qmlRawText(scrollTarget_->value) : QString();
}

// The order matters: rows first, then the task IDs and page values, then the scroll values, so
// that whoever handles a later signal finds the rows already in place.
void TaskListPageModel::refresh(bool content) {
    const TaskListScreenInputs& inputs = screen_->inputs();
    const TaskListTab shown = screen_->shownTab();
    // Compared before the new revision is stored. It is stored even when no elements are made, so
    // one revision is not told again by the next refresh.
    const bool reread = inputs.rowRevision != rowRevision_;
    rowRevision_ = inputs.rowRevision;
    if (content) {
        ContentSource source = contentSource();
        // One row changed alone is taken in place; the rows read again below when they must.
        const bool inPlace = applyRowChange(source);
        // After a change in place the elements are already right, so the full path is skipped. The
        // new source is stored in either case, as the next refresh must compare with what the rows
        // now reflect.
        content = !inPlace && source != source_;
        source_ = std::move(source);
    }
    if (content) {
        const bool reopenShown = inputs.reopenAll.has_value();
        const bool reopenBusy = inputs.reopenAll && inputs.reopenAll->busy;
        TaskListPageLogic::PageContent made =
            TaskListPageLogic::pageContent(tab_, screen_->usesColumns(), inputs);
        ++elementsMade_;
        std::vector<domain::TaskId> taskIDs = TaskListPageLogic::pageTaskIDs(tab_, inputs);
        const TaskListPreviousCompletedData* older = olderCompleted();
        const int olderCount = older != nullptr ? static_cast<int>(older->count) : 0;
        const bool olderExpanded = older != nullptr && older->expanded;
        // Has to be worked out before the members below are overwritten, or the page would never
        // seem to differ.
        const bool pageDiffers = made.state != state_ || made.today != today_ ||
                                 reopenShown != reopenShown_ || reopenBusy != reopenBusy_ ||
                                 olderCount != olderCount_ || olderExpanded != olderExpanded_;
        olderCount_ = olderCount;
        olderExpanded_ = olderExpanded;
        state_ = made.state;
        today_ = made.today;
        reopenShown_ = reopenShown;
        reopenBusy_ = reopenBusy;
        apply(std::move(made.elements), inputs.taskRowDisplaySettings, reread);
        // After the rows: whoever hears of the new IDs finds the rows that show them.
        const bool taskIDsDiffer = taskIDs_->set(std::move(taskIDs));
        if (pageDiffers || taskIDsDiffer) {
            Q_EMIT pageChanged();
        }
    } else if (reread && count() > 0) {
        // The same rows read anew: only the rows a view holds make their data again.
        Q_EMIT dataChanged(index(0), index(count() - 1), {rowRole});
    }
    // Worked out even when the content stayed the same: the shown tab, the recorded scroll
    // position and the top fade can change without touching a row.
    std::optional<domain::TaskId> target = TaskListPageLogic::scrollTarget(tab_, shown, inputs);
    std::optional<domain::TaskId> remembered = TaskListPageLogic::savedFirstVisibleTask(
        tab_, shown, inputs, screen_->viewState().scrolledTaskID, screen_->listTopFade());
    if (target != scrollTarget_ || remembered != remembered_) {
        scrollTarget_ = std::move(target);
        remembered_ = std::move(remembered);
        Q_EMIT scrollChanged();
    }
    followScrollTarget();
}

// Whatever the elements or the row states are derived from must be in this snapshot. An input that
// `pageContent` or `rowState` starts to read but that is not added here would change without the
// page being updated.
TaskListPageModel::ContentSource TaskListPageModel::contentSource() const {
    const TaskListScreenInputs& inputs = screen_->inputs();
    ContentSource source{
        .current = TaskListScreenTabLogic::currentTab(inputs.todaySelected, inputs.lists) == tab_,
        .inColumn = screen_->usesColumns(),
        .state = inputs.state,
        // Only Today's page shows it.
        .todayState = tab_.isToday() ? inputs.todayState : std::nullopt,
        .sections = {},
        .page = std::nullopt,
        .reopenShown = inputs.reopenAll.has_value(),
        .reopenBusy = inputs.reopenAll && inputs.reopenAll->busy,
        .selection = std::nullopt,
        .reordering = inputs.reordering,
        .displaySettings = inputs.taskRowDisplaySettings,
    };
    // A tab that is not Today must name a list, since its identifier is read without a test.
    // Taking just this list's page means that changed rows in another list do not make this page's
    // elements again. A list without an entry leaves `page` empty.
    if (tab_.isToday()) {
        source.sections = inputs.sections;
    } else if (const auto found = inputs.listPages.find(*tab_.listID);
               found != inputs.listPages.end()) {
        source.page = found->second;
    }
    if (inputs.batchSelection) {
        source.selection = inputs.batchSelection->state;
    }
    return source;
}

// Leaves `keys_` equal to `keys`. Inserted rows come with their new element and state, while rows
// that stay or move keep their old values, which `apply` then compares to find what changed.
// Within each begin and end pair all three deques change together, because a view may call `data`
// as soon as the end call signals.
void TaskListPageModel::arrange(const std::vector<std::string>& keys,
                                const std::vector<PageElement>& elements,
                                const std::vector<RowState>& states) {
    // Removals, from the end, one run at a time. Rows that only went (a deleted task) are told
    // without a look-up of every key.
    const std::optional<std::vector<bool>> onlyKept = keptInOrder(keys_, keys);
    std::unordered_set<std::string> kept;
    if (!onlyKept) {
        kept.insert(keys.begin(), keys.end());
    }
    // Positions before the removal point, which removals from the end leave in place.
    const auto stays = [&](std::size_t at) {
        return onlyKept ? (*onlyKept)[at] : kept.contains(keys_[at]);
    };
    // With a b c d e and just a and d staying, e goes first as rows 4 to 4, then b and c together
    // as rows 1 to 2. Qt takes the last row inclusively, while `erase` takes an end one past it.
    for (std::size_t end = keys_.size(); end > 0;) {
        if (stays(end - 1)) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && !stays(first - 1)) {
            --first;
        }
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(end - 1));
        const auto from = static_cast<std::ptrdiff_t>(first);
        const auto to = static_cast<std::ptrdiff_t>(end);
        keys_.erase(keys_.begin() + from, keys_.begin() + to);
        elements_.erase(elements_.begin() + from, elements_.begin() + to);
        rowStates_.erase(rowStates_.begin() + from, rowStates_.begin() + to);
        endRemoveRows();
        end = first;
    }
    // The rows left stand in their order: nothing moves or comes.
    if (onlyKept) {
        return;
    }

    // The elements that keep their order stay; each other one moves (or comes) to just after the
    // element before it, so the fewest rows move.
    std::unordered_map<std::string, std::size_t> positions;
    // Positions as they stand after the removals. They serve to build the sequence and, further
    // down, to tell known keys from new ones; the numbers themselves go stale with the first move
    // or insertion.
    for (std::size_t at = 0; at < keys_.size(); ++at) {
        positions.emplace(keys_[at], at);
    }
    std::vector<std::size_t> sequence;
    std::vector<std::size_t> sequenceOwners;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (const auto found = positions.find(keys[at]); found != positions.end()) {
            sequence.push_back(found->second);
            sequenceOwners.push_back(at);
        }
    }
    // Say the rows are a b c d and d a b x c is wanted. The known keys stand at 3, 0, 1, 2, of
    // which 0, 1, 2 rise, so a, b and c are stable. Then d moves from 3 to 0, and x is inserted at
    // 3, just after b. New keys are not in the sequence and stay false here.
    std::vector<bool> stable(keys.size(), false);
    const std::vector<bool> inOrder = longestIncreasingRun(sequence);
    for (std::size_t chosen = 0; chosen < sequence.size(); ++chosen) {
        stable[sequenceOwners[chosen]] = inOrder[chosen];
    }
    // Searches anew each time, since every move or insertion shifts positions. The key must be
    // present; the one before `at` is, because the loop has already settled it.
    const auto position = [&](const std::string& key) {
        return static_cast<std::size_t>(std::ranges::find(keys_, key) - keys_.begin());
    };
    for (std::size_t at = 0; at < keys.size();) {
        if (stable[at]) {
            ++at;
            continue;
        }
        const std::size_t target = at == 0 ? 0 : position(keys[at - 1]) + 1;
        if (!positions.contains(keys[at])) {
            // Neighbouring new keys go in as one run, so a page that fills from empty gives a
            // single insertion.
            std::size_t end = at + 1;
            while (end < keys.size() && !positions.contains(keys[end])) {
                ++end;
            }
            beginInsertRows(QModelIndex(), static_cast<int>(target),
                            static_cast<int>(target + (end - at) - 1));
            const auto into = static_cast<std::ptrdiff_t>(target);
            const auto from = static_cast<std::ptrdiff_t>(at);
            const auto to = static_cast<std::ptrdiff_t>(end);
            keys_.insert(keys_.begin() + into, keys.begin() + from, keys.begin() + to);
            elements_.insert(elements_.begin() + into, elements.begin() + from,
                             elements.begin() + to);
            rowStates_.insert(rowStates_.begin() + into, states.begin() + from,
                              states.begin() + to);
            endInsertRows();
            at = end;
            continue;
        }
        const std::size_t current = position(keys[at]);
        // Qt refuses a move to the row's own place or to the one directly after it. The first is
        // tested here. The second cannot arise: `target - 1` is the row of the preceding key, and
        // keys are distinct.
        if (current != target) {
            beginMoveRows(QModelIndex(), static_cast<int>(current), static_cast<int>(current),
                          QModelIndex(), static_cast<int>(target));
            // Qt counts the destination before the row is taken out, the deques after. Moving row
            // 1 to target 4 lands at 3, because erasing it shifts the rows behind it by one;
            // moving up needs no correction.
            const std::size_t landing = current < target ? target - 1 : target;
            const auto move = [&](auto& values) {
                auto value = std::move(values[current]);
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(current));
                values.insert(values.begin() + static_cast<std::ptrdiff_t>(landing),
                              std::move(value));
            };
            move(keys_);
            move(elements_);
            move(rowStates_);
            endMoveRows();
        }
        ++at;
    }
}

// `elements`, `states` and the keys are indexed alike. The states are made before the rows are
// arranged because inserted rows need them at once.
void TaskListPageModel::apply(std::vector<PageElement> elements,
                              const firestore::TaskRowDisplayConfig& displaySettings, bool reread) {
    std::vector<RowState> states;
    states.reserve(elements.size());
    for (const PageElement& element : elements) {
        states.push_back(rowState(element));
    }
    const std::vector<std::string> keys = identities(elements);
    const int countBefore = count();

    // A new minute or a scroll keeps every row where it is.
    if (!std::ranges::equal(keys, keys_)) {
        arrange(keys, elements, states);
    }

    // What changed in place.
    const bool everyRow = reread || displaySettings != displaySettings_;
    displaySettings_ = displaySettings;
    // Runs of changed rows, told once the new values are in place.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // By now both sides have the same identities in the same order, so each position compares a
    // row's old value with its new one. Changed rows 2, 3 and 6 become the runs 2 to 4 and 6 to 7,
    // end excluded, and are told as rows 2 to 3 and row 6.
    for (std::size_t at = 0; at < elements.size(); ++at) {
        if (!everyRow && elements_[at] == elements[at] && rowStates_[at] == states[at]) {
            continue;
        }
        if (!runs.empty() && runs.back().second == at) {
            runs.back().second = at + 1;
        } else {
            runs.emplace_back(at, at + 1);
        }
    }
    elements_.assign(std::make_move_iterator(elements.begin()),
                     std::make_move_iterator(elements.end()));
    rowStates_.assign(std::make_move_iterator(states.begin()),
                      std::make_move_iterator(states.end()));
    for (const auto& [first, end] : runs) {
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(end - 1)));
    }
    // As many rows coming as going leaves the count alone, and nothing is told.
    if (count() != countBefore) {
        Q_EMIT countChanged();
    }
}

// The result counts every element, headings included, so it is a model row and not the `rowIndex`
// that moves and drops take. For a task shown twice it is the first showing.
int TaskListPageModel::elementIndex(const QString& taskID) const {
    const std::string wanted = taskID.toStdString();
    for (std::size_t at = 0; at < elements_.size(); ++at) {
        if (elements_[at].row && elements_[at].row->id() == wanted) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

void TaskListPageModel::openTask(const QString& taskID) const {
    TaskListPageLogic::openRow(screen_->inputs(), taskID.toStdString());
}

void TaskListPageModel::toggleCompletion(const QString& taskID) const {
    TaskListPageLogic::toggleRowCompletion(screen_->inputs(), tab_, taskID.toStdString());
}

void TaskListPageModel::retry() const {
    TaskListPageLogic::retry(screen_->inputs(), tab_);
}

void TaskListPageModel::contactSupport() const {
    TaskListPageLogic::contactSupport(screen_->inputs());
}

// Does nothing for Today, which has no list to name, or while an earlier request is still busy.
void TaskListPageModel::requestReopenAll() const {
    const auto& reopenAll = screen_->inputs().reopenAll;
    if (tab_.listID && reopenAll && !reopenAll->busy && reopenAll->onRequest) {
        reopenAll->onRequest(tab_.listID->value);
    }
}

// Points into the screen's inputs, so it must not be kept across a change of them. Null for Today,
// for a list without a page entry and for one without older completed tasks.
const TaskListPreviousCompletedData* TaskListPageModel::olderCompleted() const {
    if (!tab_.listID) {
        return nullptr;
    }
    const auto& pages = screen_->inputs().listPages;
    const auto found = pages.find(*tab_.listID);
    return found != pages.end() && found->second.previousCompleted
               ? &*found->second.previousCompleted
               : nullptr;
}

void TaskListPageModel::toggleOlderCompleted() const {
    if (const auto* older = olderCompleted(); older != nullptr && older->onToggle) {
        older->onToggle();
    }
}

void TaskListPageModel::retryOlderCompleted() const {
    if (const auto* older = olderCompleted(); older != nullptr && older->onRetry) {
        older->onRetry();
    }
}

void TaskListPageModel::olderTaskVisibilityChanged(const QString& taskID, bool visible) const {
    if (const auto* older = olderCompleted(); older != nullptr && older->onTaskVisibilityChange) {
        older->onTaskVisibilityChange(taskID.toStdString(), visible);
    }
}

void TaskListPageModel::reportFirstVisibleTask(const QString& taskID) const {
    if (const auto& report = screen_->inputs().onFirstVisibleTaskChange; report) {
        report(tab_, domain::TaskId{taskID.toStdString()});
    }
}

// Null for Today and for a list without a page entry; then no move is offered and drops are
// refused. Older completed rows are not among these. Like the inputs it points into, it is not to
// be stored.
const std::vector<TaskListRow>* TaskListPageModel::listRows() const {
    if (!tab_.listID) {
        return nullptr;
    }
    const auto& pages = screen_->inputs().listPages;
    const auto found = pages.find(*tab_.listID);
    return found != pages.end() ? &found->second.tasks.rows() : nullptr;
}

// Elements without a row get the default state, so they never differ by it. Today's rows get a
// selection but no moves, since there is no single list to reorder.
TaskListPageModel::RowState TaskListPageModel::rowState(const PageElement& element) const {
    if (!element.row) {
        return {};
    }
    const TaskListScreenInputs& inputs = screen_->inputs();
    RowState state{.selected = TaskListPageLogic::rowSelected(inputs, element.row->id())};
    const std::vector<TaskListRow>* rows = listRows();
    if (rows == nullptr) {
        return state;
    }
    const bool selecting = screen_->selecting();
    state.reorderable = TaskListRowMoveLogic::reorderEligible(*element.row, element.index,
                                                              selecting, inputs.reordering);
    // The same function decides in `moveByOne` whether a move is carried out, so what a row offers
    // and what it does agree as long as both pass the same arguments.
    state.movesEarlier =
        TaskListRowMoveLogic::moveByOne(element.index, -1, *rows, selecting, inputs.reordering)
            .has_value();
    state.movesLater =
        TaskListRowMoveLogic::moveByOne(element.index, +1, *rows, selecting, inputs.reordering)
            .has_value();
    return state;
}

QString TaskListPageModel::dragKey() const {
    return qmlRawText(MacTaskListRowReordering::dragKey());
}

QString TaskListPageModel::dragPayload(const QString& taskID) const {
    return qmlRawText(MacTaskListRowReordering::dragPayload(taskID.toStdString()));
}

// `index` is the row's position among the list's tasks; a negative one, as `rowIndex` gives for
// rows without a position, is passed on as none. Whether the drop is accepted does not depend on
// the host having given an `onReorder`.
bool TaskListPageModel::dropOnRow(const QVariant& payload, int index, double y,
                                  double height) const {
    const std::vector<TaskListRow>* rows = listRows();
    if (rows == nullptr || payload.typeId() != QMetaType::QString) {
        return false;
    }
    const std::optional<std::string> dragged =
        MacTaskListRowReordering::draggedTaskID(payload.toString().toStdString());
    if (!dragged) {
        return false;
    }
    const TaskListDrop drop = TaskListRowMoveLogic::dropOnRow(
        *dragged, index >= 0 ? std::optional<std::size_t>(index) : std::nullopt,
        MacTaskListRowReordering::dropsAfter(y, height), *rows, screen_->selecting(),
        screen_->inputs().reordering);
    report(drop.reorder);
    return drop.accepted;
}

void TaskListPageModel::moveEarlier(int index) const {
    moveByOne(index, -1);
}

void TaskListPageModel::moveLater(int index) const {
    moveByOne(index, +1);
}

// `index` is a position in the list, not a model row, and -1 is ignored. The move is checked
// against the current rows first, and the gap found is then turned into the new order to report.
void TaskListPageModel::moveByOne(int index, int delta) const {
    const std::vector<TaskListRow>* rows = listRows();
    if (rows == nullptr || index < 0) {
        return;
    }
    const auto from = static_cast<std::size_t>(index);
    const bool selecting = screen_->selecting();
    const bool reordering = screen_->inputs().reordering;
    if (const auto gap =
            TaskListRowMoveLogic::moveByOne(from, delta, *rows, selecting, reordering)) {
        report(TaskListRowMoveLogic::moveRow(from, *gap, *rows, selecting, reordering));
    }
}

void TaskListPageModel::report(const std::optional<TaskListReorder>& reorder) const {
    if (reorder && screen_->inputs().onReorder) {
        // The host may set new inputs while it handles the report.
        const auto onReorder = screen_->inputs().onReorder;
        onReorder(reorder->orderedTaskIDs, reorder->movedTaskID);
    }
}

// A count rather than a flag: when a second view appears before the first one goes, it passes from
// 1 to 2 and back to 1, and a pending scroll is not cancelled.
void TaskListPageModel::viewAppeared() {
    ++views_;
    followScrollTarget();
}

void TaskListPageModel::viewDisappeared() {
    // Held at zero so that an unmatched call cannot make the next appearance go uncounted.
    views_ = std::max(0, views_ - 1);
    followScrollTarget();
}

// `servingTarget_` keeps the last target taken up, also after it was served. When the last view
// goes it falls back to none, so a returning view takes the target up afresh, unless the screen
// has recorded it as scrolled to.
void TaskListPageModel::followScrollTarget() {
    const std::optional<domain::TaskId> wanted = views_ > 0 ? scrollTarget_ : std::nullopt;
    // A target is served once: an unchanged one is not started again.
    if (wanted == servingTarget_) {
        return;
    }
    if (serving_) {
        serving_->cancel();
        serving_.reset();
    }
    // Set before the early return, so a target the screen has already recorded counts as taken up
    // and is not looked at again on each refresh.
    servingTarget_ = wanted;
    if (!wanted || screen_->viewState().scrolledTaskID == wanted) {
        return;
    }
    serving_ = runtime::spawn([page = QPointer(this), target = *wanted](
                                  runtime::CancellationToken token) -> QCoro::Task<void> {
        // Lets the current refresh finish before the view is asked to scroll. The page may be
        // deleted or the request cancelled during that turn, hence both tests afterwards.
        co_await runtime::yieldToLoop();
        if (page == nullptr || token.isCancelled()) {
            co_return;
        }
        Q_EMIT page->scrollToTaskRequested(qmlRawText(target.value));
        // Once recorded, the target no longer counts as pending, so the remembered first task can
        // be given again.
        page->screen_->setScrolledTaskID(target);
    });
}

// Qt asks this of child items too; a flat list must answer zero for them.
int TaskListPageModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TaskListPageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index.row());
    const PageElement& element = elements_[at];
    switch (role) {
        case kindRole:
            return qmlRawText(kindName(element.kind));
        case rowRole:
            // The value is built at each read from the current display settings. Other kinds give
            // a default value rather than nothing, so a delegate's `row` keeps its type.
            return element.row ? QVariant::fromValue(
                                     TaskListRowValue(element.row->data(), displaySettings_))
                               : QVariant::fromValue(TaskListRowValue());
        case identifierRole:
            return QString::fromStdString(identifierOf(element));
        case indexRole:
            return element.index ? static_cast<int>(*element.index) : -1;
        case appearanceRole:
            return qmlRawText(domain::toRawValue(element.appearance));
        case selectedRole:
            // An invalid QVariant reaches QML as undefined, which keeps "not selecting" apart from
            // "not selected".
            return rowStates_[at].selected ? QVariant(*rowStates_[at].selected) : QVariant();
        case headingRole:
            return QString::fromStdString(element.heading);
        case reorderableRole:
            return rowStates_[at].reorderable;
        case movesEarlierRole:
            return rowStates_[at].movesEarlier;
        case movesLaterRole:
            return rowStates_[at].movesLater;
        default:
            return {};
    }
}

// QML binds to these names. The position among the tasks is called "rowIndex" because `index` in a
// delegate is the view's own row number, which counts headings too.
QHash<int, QByteArray> TaskListPageModel::roleNames() const {
    return {{kindRole, "kind"},
            {rowRole, "row"},
            {identifierRole, "identifier"},
            {indexRole, "rowIndex"},
            {appearanceRole, "appearance"},
            {selectedRole, "selected"},
            {headingRole, "heading"},
            {reorderableRole, "reorderable"},
            {movesEarlierRole, "movesEarlier"},
            {movesLaterRole, "movesLater"}};
}

}  // namespace quorla::ui
