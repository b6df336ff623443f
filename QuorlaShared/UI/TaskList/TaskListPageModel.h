// One tab's page of the task list as its view reads it: the state it shows or its elements in
// display order, the tasks its scroll position may be remembered at, and what its rows and
// actions call.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include "AppLogic/TaskList/TaskListSelectionLogic.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskList/TaskListPageLogic.h"
#include "UI/TaskList/TaskListPageTaskIDs.h"
#include "UI/TaskList/TaskListRowMoveLogic.h"
#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"

Q_MOC_INCLUDE("UI/TaskList/TaskListScreenModel.h")

namespace quorla::ui {

class TaskListScreenModel;

// Made by the screen's model, one per offered tab (`TaskListScreenModel::pageModel`), and
// brought up to date on every change of the screen. Each update applies the difference from the
// last elements keyed on each element's identity (a task row by its task, the supplements by
// their kind, a section by its identifier): removals, moves, insertions and dataChanged, never a
// reset, so the view keeps its position and animates only what changed. A new `rowRevision` of
// the same elements tells only that every row changed: the views' rows read their data again. A
// row the inputs' `rowChange` names, when nothing else changed, is taken in place without making
// the elements again.
//
// Roles: `kind` ("task", "completedHeading", "previousCompleted", "previousCompletedTask",
// "previousCompletedLoading", "previousCompletedRetry", "section"), `row` (a taskListRow; the
// default one for the other kinds), `identifier` (a row's accessibility identifier, else the
// element's own), `index` (the row's position among a list's tasks, else -1), `appearance`,
// `selected` (undefined unless rows are being selected), `heading` (a section's, or ""),
// `reorderable` (the row is dragged and takes drops) and `movesEarlier`/`movesLater` (its moves
// by one place are offered).
//
// While a view shows the page (`viewAppeared` to `viewDisappeared`), a scroll target not served
// yet is served one loop turn later through `scrollToTaskRequested`, then recorded on the screen;
// a new target or the view's going cancels a pending one. Main thread only.
class TaskListPageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The task list screen's model makes its pages.")
    Q_PROPERTY(QString tab READ tabKey CONSTANT)
    Q_PROPERTY(quorla::ui::TaskListScreenModel* screen READ screen CONSTANT)
    // "state", "list" or "today".
    Q_PROPERTY(QString content READ content NOTIFY pageChanged)
    Q_PROPERTY(QString stateVariant READ stateVariant NOTIFY pageChanged)
    Q_PROPERTY(QString stateTitleKey READ stateTitleKey NOTIFY pageChanged)
    Q_PROPERTY(QString stateMessageKey READ stateMessageKey NOTIFY pageChanged)
    Q_PROPERTY(bool stateHasActions READ stateHasActions NOTIFY pageChanged)
    Q_PROPERTY(bool reopenAllShown READ reopenAllShown NOTIFY pageChanged)
    Q_PROPERTY(bool reopenAllBusy READ reopenAllBusy NOTIFY pageChanged)
    // The older completed tasks' button: their count and whether they show.
    Q_PROPERTY(int olderCount READ olderCount NOTIFY pageChanged)
    Q_PROPERTY(bool olderExpanded READ olderExpanded NOTIFY pageChanged)
    Q_PROPERTY(quorla::ui::TaskListPageTaskIDs* taskIDs READ taskIDs CONSTANT)
    // "" for none.
    Q_PROPERTY(QString rememberedTaskID READ rememberedTaskID NOTIFY scrollChanged)
    Q_PROPERTY(QString scrollTarget READ scrollTargetText NOTIFY scrollChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The only key of a row's drag, which the rows' drop targets take.
    Q_PROPERTY(QString dragKey READ dragKey CONSTANT)

public:
    enum Role {
        kindRole = Qt::UserRole + 1,
        rowRole,
        identifierRole,
        indexRole,
        appearanceRole,
        selectedRole,
        headingRole,
        reorderableRole,
        movesEarlierRole,
        movesLaterRole,
    };

    TaskListPageModel(TaskListTab tab, TaskListScreenModel* screen);
    ~TaskListPageModel() override;

    [[nodiscard]] const TaskListTab& tab() const { return tab_; }
    [[nodiscard]] QString tabKey() const;
    [[nodiscard]] TaskListScreenModel* screen() const { return screen_; }
    [[nodiscard]] QString content() const;
    [[nodiscard]] QString stateVariant() const;
    [[nodiscard]] QString stateTitleKey() const;
    [[nodiscard]] QString stateMessageKey() const;
    [[nodiscard]] bool stateHasActions() const { return state_ && state_->hasActions; }
    [[nodiscard]] bool reopenAllShown() const { return reopenShown_; }
    [[nodiscard]] bool reopenAllBusy() const { return reopenBusy_; }
    [[nodiscard]] int olderCount() const { return olderCount_; }
    [[nodiscard]] bool olderExpanded() const { return olderExpanded_; }
    [[nodiscard]] TaskListPageTaskIDs* taskIDs() const { return taskIDs_; }
    [[nodiscard]] QString rememberedTaskID() const;
    [[nodiscard]] const std::optional<domain::TaskId>& scrollTarget() const {
        return scrollTarget_;
    }
    [[nodiscard]] QString scrollTargetText() const;
    [[nodiscard]] int count() const { return static_cast<int>(elements_.size()); }
    [[nodiscard]] const std::deque<TaskListPageLogic::PageElement>& elements() const {
        return elements_;
    }
    // How often the elements were made from the screen's inputs: a long page pays for each.
    [[nodiscard]] std::uint64_t elementsMade() const { return elementsMade_; }

    // Reads the screen anew: with `content`, the elements as well (the inputs or the layout
    // changed); otherwise only the scroll values.
    void refresh(bool content);

    // The identity `element` keeps across updates, unless the page shows the same one earlier.
    [[nodiscard]] static std::string identity(const TaskListPageLogic::PageElement& element);

    // The element position of a task's row; -1 without one.
    Q_INVOKABLE int elementIndex(const QString& taskID) const;

    Q_INVOKABLE void openTask(const QString& taskID) const;
    Q_INVOKABLE void toggleCompletion(const QString& taskID) const;
    Q_INVOKABLE void retry() const;
    Q_INVOKABLE void contactSupport() const;
    Q_INVOKABLE void requestReopenAll() const;
    Q_INVOKABLE void toggleOlderCompleted() const;
    Q_INVOKABLE void retryOlderCompleted() const;
    // An older completed row's delegate was made (true) or let go (false).
    Q_INVOKABLE void olderTaskVisibilityChanged(const QString& taskID, bool visible) const;
    // The page's tracker found a new first visible task.
    Q_INVOKABLE void reportFirstVisibleTask(const QString& taskID) const;

    // Moves (TaskListRowMoveLogic), reported to the host's `onReorder`. The drag payload of a
    // row's task; a drop of a payload (a text, or anything else from outside, refused) at `y` of
    // the row at `index` of `height`: whether it is taken.
    [[nodiscard]] QString dragKey() const;
    Q_INVOKABLE QString dragPayload(const QString& taskID) const;
    Q_INVOKABLE bool dropOnRow(const QVariant& payload, int index, double y, double height) const;
    Q_INVOKABLE void moveEarlier(int index) const;
    Q_INVOKABLE void moveLater(int index) const;

    Q_INVOKABLE void viewAppeared();
    Q_INVOKABLE void viewDisappeared();

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void pageChanged();
    void scrollChanged();
    void countChanged();
    void scrollToTaskRequested(const QString& taskID);

private:
    // With `reread`, every row is told changed (the rows' revision moved on).
    void apply(std::vector<TaskListPageLogic::PageElement> elements,
               const firestore::TaskRowDisplayConfig& displaySettings, bool reread);
    // Starts serving the scroll target anew, or stops, as the views and the target say.
    void followScrollTarget();
    [[nodiscard]] const TaskListPreviousCompletedData* olderCompleted() const;
    // The list's rows moves work on: none for Today.
    [[nodiscard]] const std::vector<TaskListRow>* listRows() const;
    void moveByOne(int index, int delta) const;
    void report(const std::optional<TaskListReorder>& reorder) const;

    // What a row offers beside its data, kept to tell its changes.
    struct RowState {
        std::optional<bool> selected;
        bool reorderable = false;
        bool movesEarlier = false;
        bool movesLater = false;

        bool operator==(const RowState&) const = default;
    };
    [[nodiscard]] RowState rowState(const TaskListPageLogic::PageElement& element) const;
    // Removes, inserts and moves rows until the rows' identities are `keys`.
    void arrange(const std::vector<std::string>& keys,
                 const std::vector<TaskListPageLogic::PageElement>& elements,
                 const std::vector<RowState>& states);

    // Everything of the screen the elements and their row states are made from: an update that
    // keeps it (a remembered scroll position, the composer) keeps the elements without making
    // them again. Rows compare cheaply: a rendering's rows are equal only to themselves.
    struct ContentSource {
        bool current = false;
        bool inColumn = false;
        std::optional<AppStateVariant> state;
        std::optional<AppStateVariant> todayState;
        std::vector<TaskListSectionData> sections;
        std::optional<TaskListPageData> page;
        bool reopenShown = false;
        bool reopenBusy = false;
        std::optional<app_logic::TaskListSelectionState> selection;
        bool reordering = false;
        firestore::TaskRowDisplayConfig displaySettings;

        bool operator==(const ContentSource&) const = default;
    };
    [[nodiscard]] ContentSource contentSource() const;
    // Takes the inputs' one changed row into the elements in place when `source` is the last
    // source with only that row changed, and tells it: true. Otherwise false, nothing done
    // (TaskListPageModelRowChange.cpp).
    bool applyRowChange(ContentSource& source);
    // Tells the elements at `positions` (ascending) changed, in runs.
    void tellChanged(const std::vector<std::size_t>& positions);

    TaskListTab tab_;
    TaskListScreenModel* screen_;
    std::optional<ContentSource> source_;
    std::optional<TaskListPageLogic::StateView> state_;
    bool today_ = false;
    // A row put in or taken out near the top of a long page moves the few elements before it,
    // not every one after it, and a new row never copies all of them into a larger block.
    std::deque<TaskListPageLogic::PageElement> elements_;
    std::uint64_t elementsMade_ = 0;
    std::deque<std::string> keys_;
    firestore::TaskRowDisplayConfig displaySettings_;
    std::uint64_t rowRevision_ = 0;
    std::deque<RowState> rowStates_;
    bool reopenShown_ = false;
    bool reopenBusy_ = false;
    int olderCount_ = 0;
    bool olderExpanded_ = false;
    TaskListPageTaskIDs* taskIDs_;
    std::optional<domain::TaskId> remembered_;
    std::optional<domain::TaskId> scrollTarget_;
    int views_ = 0;
    std::optional<domain::TaskId> servingTarget_;
    std::optional<runtime::TaskHandle<>> serving_;
};

}  // namespace quorla::ui
