/*
 * Presents the extraction store's candidates to the result list, the add bar and three sheets
 * (candidate editor, due date, assignees), and writes the user's choices back to the store. Store
 * signals lead to refresh(), which renews the rows before it emits stateChanged; the getters read
 * the store or the screen at each call. Edits copy the candidates, change the draft found by id
 * and hand the list back through setCandidates. Which sheet is open is recorded on the screen
 * model, while the sheets' own models are held here. Edits made in the due sheet reach the store
 * only when it closes.
 */
#include "UI/AIExtraction/AIExtractionScreenResults.h"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include <QUuid>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/Clock.h"
#include "UI/AIExtraction/AIExtractionCandidateEditorModel.h"
#include "UI/AIExtraction/AIExtractionCandidateRows.h"
#include "UI/AIExtraction/AIExtractionScreenModel.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/TaskList/TaskListComposerScheduleModel.h"

namespace quorla::ui {
namespace {

namespace resultTexts = l10n::AppShell;
using app_composition::AIExtractionStore;
using app_logic::AIExtractionDraft;

QString resultsText(const std::string& text) {
    return QString::fromStdString(text);
}

// The first draft with `id`, or none.
AIExtractionDraft* resultsDraft(std::vector<AIExtractionDraft>& drafts, std::int64_t id) {
    const auto found = std::ranges::find(drafts, id, &AIExtractionDraft::id);
    // The pointer leads into the caller's vector, so it must be used before that vector is moved
    // into setCandidates.
    return found == drafts.end() ? nullptr : &*found;
}

// Lets go of a sheet's model, which the caller deletes later once it has told the views: the
// views go a turn later too, and must go first.
template <typename Model>
Model* resultsTaken(QPointer<Model>& held) {
    // Null when nothing was held or the model is already destroyed; resultsDeleteLater accepts
    // that.
    Model* model = held.data();
    held = nullptr;
    return model;
}

void resultsDeleteLater(QObject* model) {
    if (model != nullptr) {
        model->deleteLater();
    }
}

}  // namespace

AIExtractionScreenResults::AIExtractionScreenResults(AIExtractionScreenModel& screen)
    : QObject(&screen),
      screen_(screen),
      rows_(new AIExtractionCandidateRows(
          screen.store(), [this] { return now(); }, this)) {
    AIExtractionStore* store = screen_.store().get();
    // One loop can serve the three signals because they share one member pointer type.
    for (const auto signal :
         {&AIExtractionStore::candidatesChanged, &AIExtractionStore::phaseChanged,
          &AIExtractionStore::destinationIDChanged}) {
        connect(store, signal, this, &AIExtractionScreenResults::refresh);
    }
    connect(store, &AIExtractionStore::addsWithoutConfirmationChanged, this,
            &AIExtractionScreenResults::addsWithoutConfirmationChanged);
    // The rows are made for a locale, so a language change has to renew them besides announcing
    // the new texts.
    connect(&screen_, &AIExtractionScreenModel::textsChanged, this, [this] {
        Q_EMIT textsChanged();
        refresh();
    });
    // Among others at every whole minute: "today" and "tomorrow" follow the clock.
    connect(&screen_, &AIExtractionScreenModel::allowanceChanged, this,
            [this] { rows_->refresh(screen_.locale()); });
    // The connections above report only later changes, so the rows get their first content here.
    rows_->refresh(screen_.locale());
}

AIExtractionScreenResults::~AIExtractionScreenResults() = default;

void AIExtractionScreenResults::refresh() {
    // The rows come first, so whoever reacts to stateChanged already finds them up to date.
    rows_->refresh(screen_.locale());
    Q_EMIT stateChanged();
}

double AIExtractionScreenResults::now() const {
    return screen_.wallClock()->nowMilliseconds();
}

QVariantMap AIExtractionScreenResults::texts() const {
    const l10n::AppLocale locale = screen_.locale();
    return {
        {QStringLiteral("destination"),
         resultsText(resultTexts::AiExtraction::destination(locale))},
        {QStringLiteral("assigneeTitle"),
         resultsText(resultTexts::TaskDetail::assigneeTitle(locale))},
        {QStringLiteral("addWithoutConfirmation"),
         resultsText(resultTexts::AiExtraction::addWithoutConfirmation(locale))},
        {QStringLiteral("modePhoto"), resultsText(resultTexts::AiExtraction::modePhoto(locale))},
        {QStringLiteral("dueTitle"),
         resultsText(resultTexts::TaskList::Composer::dueLabel(locale))},
    };
}

// Counts every candidate, while addText() takes the store's selected count: with five found and
// two selected, the texts are given 5 and 2.
QString AIExtractionScreenResults::foundText() const {
    return resultsText(resultTexts::AiExtraction::found(
        screen_.locale(), static_cast<std::int64_t>(screen_.store()->candidates().size()),
        std::nullopt));
}

QString AIExtractionScreenResults::addText() const {
    return resultsText(resultTexts::AiExtraction::add(
        screen_.locale(), static_cast<std::int64_t>(screen_.store()->selectedCount()),
        std::nullopt));
}

bool AIExtractionScreenResults::canAdd() const {
    return screen_.store()->canAdd();
}

bool AIExtractionScreenResults::adding() const {
    return screen_.store()->phase() == AIExtractionStore::Phase::adding;
}

// Also the guard of openAssignees(), so the sheet cannot be opened with nothing selected or while
// an add is running.
bool AIExtractionScreenResults::assigneesEnabled() const {
    return screen_.store()->selectedCount() > 0 && !adding();
}

// Assignees on an unselected draft do not count: if only such a draft has some, the answer is
// false.
bool AIExtractionScreenResults::assigneesChosen() const {
    return std::ranges::any_of(screen_.store()->candidates(), [](const AIExtractionDraft& draft) {
        return draft.selected && !draft.assigneeUserIds.empty();
    });
}

QString AIExtractionScreenResults::destinationTitle() const {
    const auto lists = screen_.store()->lists();
    const auto found = std::ranges::find(lists, screen_.store()->destinationID(),
                                         &app_logic::AIExtractionList::id);
    // Empty when the destination's id matches none of the lists.
    return found == lists.end() ? QString() : resultsText(found->name);
}

QVariantList AIExtractionScreenResults::destinations() const {
    QVariantList entries;
    for (const auto& list : screen_.store()->lists()) {
        entries.push_back(QVariantMap{
            {QStringLiteral("id"), resultsText(list.id.value)},
            {QStringLiteral("name"), resultsText(list.name)},
            {QStringLiteral("selected"), list.id == screen_.store()->destinationID()},
        });
    }
    return entries;
}

bool AIExtractionScreenResults::addsWithoutConfirmation() const {
    return screen_.store()->addsWithoutConfirmation();
}

void AIExtractionScreenResults::setAddsWithoutConfirmation(bool adds) {
    // Nothing is stored here; the views learn of the change from the store's signal, which the
    // constructor passes on.
    screen_.store()->setAddsWithoutConfirmation(adds);
}

bool AIExtractionScreenResults::duePresented() const {
    return screen_.dueID().has_value();
}

QString AIExtractionScreenResults::assigneeSelectionID() const {
    const auto& selection = screen_.assigneeSelection();
    return selection ? selection->id.toString(QUuid::WithoutBraces) : QString();
}

// Ids arrive as doubles, which hold whole numbers exactly up to 2^53, and are cast back for the
// lookup.
void AIExtractionScreenResults::setSelected(double id, bool selected) {
    auto drafts = screen_.store()->candidates();
    AIExtractionDraft* draft = resultsDraft(drafts, static_cast<std::int64_t>(id));
    // An unknown id or an unchanged flag ends here, so the store is not written for nothing.
    if (draft == nullptr || draft->selected == selected) {
        return;
    }
    draft->selected = selected;
    screen_.store()->setCandidates(std::move(drafts));
}

void AIExtractionScreenResults::edit(double id) {
    auto drafts = screen_.store()->candidates();
    const AIExtractionDraft* draft = resultsDraft(drafts, static_cast<std::int64_t>(id));
    if (draft == nullptr) {
        return;
    }
    // The old editor is let go first but deleted only after editorChanged, so the views can switch
    // to the new one while the old still exists.
    QObject* replaced = resultsTaken(editor_);
    screen_.setEditingID(draft->id);
    // The editor begins with the draft as it is now, and its result comes back through onSave.
    // Being a child of this object, it does not outlive the `this` that onSave captures.
    editor_ = new AIExtractionCandidateEditorModel(
        {.candidate = *draft,
         .timeZone = screen_.store()->timeZone(),
         .onSave = [this](AIExtractionDraft edited) { saveEditedCandidate(std::move(edited)); },
         .clock = screen_.wallClock()},
        this);
    Q_EMIT editorChanged();
    resultsDeleteLater(replaced);
}

// Saves nothing itself: an edit reaches the store only if onSave ran.
void AIExtractionScreenResults::editorDismissed() {
    screen_.setEditingID(std::nullopt);
    QObject* closed = resultsTaken(editor_);
    Q_EMIT editorChanged();
    resultsDeleteLater(closed);
}

void AIExtractionScreenResults::saveEditedCandidate(AIExtractionDraft draft) {
    auto drafts = screen_.store()->candidates();
    // Looked up again by id, because the candidates may have changed while the editor was open; if
    // the draft is gone, the edit is dropped.
    AIExtractionDraft* replaced = resultsDraft(drafts, draft.id);
    if (replaced == nullptr) {
        return;
    }
    *replaced = std::move(draft);
    screen_.store()->setCandidates(std::move(drafts));
}

void AIExtractionScreenResults::openDueSheet(double id) {
    auto drafts = screen_.store()->candidates();
    const AIExtractionDraft* draft = resultsDraft(drafts, static_cast<std::int64_t>(id));
    if (draft == nullptr) {
        return;
    }
    const std::string& zone = screen_.store()->timeZone();
    // One clock reading serves both the fields and today's date, so the two cannot fall on
    // different sides of midnight.
    const double at = now();
    const auto made = app_logic::TaskScheduleFormLogic::fields(draft->due, {}, zone, at);
    screen_.setDueFields(made ? std::optional(*made) : std::nullopt);
    // Set even when no fields could be made: duePresented() is then true without a schedule model,
    // and closing leaves the draft's due date as it was.
    screen_.setDueID(draft->id);
    QObject* replaced = resultsTaken(dueSchedule_);
    if (made) {
        dueSchedule_ = new TaskListComposerScheduleModel(
            *made, app_logic::TaskScheduleCalendarLogic::today(*made, at, zone),
            app_logic::TaskDueTimeHistoryLogic::displayTimes(
                app_logic::TaskDueTimeHistoryLogic::initialEntries()),
            {.onSelectDay =
                 [this](const app_logic::TaskScheduleDay& day) {
                     // Reads the fields in force at the moment of the click, not those made at
                     // opening, so a day choice builds on earlier changes in the same sheet.
                     if (const auto& fields = screen_.dueFields()) {
                         writeDueFields(app_logic::TaskScheduleCalendarLogic::select(
                             day, *fields, screen_.store()->timeZone()));
                     }
                 },
             .onSelectSchedule =
                 [this](const app_logic::TaskScheduleFormFields& fields) {
                     writeDueFields(fields);
                 }},
            {.clock = screen_.wallClock(), .deviceTimeZone = [zone] { return zone; }}, this);
    }
    Q_EMIT dueChanged();
    resultsDeleteLater(replaced);
}

// Keeps the screen's fields and the open schedule model in step; the draft itself stays unchanged
// until closeDueSheet().
void AIExtractionScreenResults::writeDueFields(const app_logic::TaskScheduleFormFields& fields) {
    screen_.setDueFields(fields);
    if (dueSchedule_) {
        dueSchedule_->follow(
            fields,
            app_logic::TaskScheduleCalendarLogic::today(fields, now(), screen_.store()->timeZone()),
            app_logic::TaskDueTimeHistoryLogic::displayTimes(
                app_logic::TaskDueTimeHistoryLogic::initialEntries()));
    }
}

// Writes the due date back only if an id and fields are set, the fields parse and the draft still
// exists; in every other case the sheet just closes. A second call finds neither id nor model, so
// it writes and signals nothing.
void AIExtractionScreenResults::closeDueSheet() {
    const auto dueID = screen_.dueID();
    const auto fields = screen_.dueFields();
    if (dueID && fields) {
        if (const auto parsed = app_logic::TaskScheduleFormLogic::parse(*fields)) {
            auto drafts = screen_.store()->candidates();
            if (AIExtractionDraft* draft = resultsDraft(drafts, *dueID)) {
                draft->due = parsed->due;
                screen_.store()->setCandidates(std::move(drafts));
            }
        }
    }
    // Must be worked out before the id and the model are cleared below, or dueChanged would never
    // be emitted.
    const bool wasPresented = dueID.has_value() || dueSchedule_;
    screen_.setDueID(std::nullopt);
    screen_.setDueFields(std::nullopt);
    QObject* closed = resultsTaken(dueSchedule_);
    if (wasPresented) {
        Q_EMIT dueChanged();
    }
    resultsDeleteLater(closed);
}

void AIExtractionScreenResults::chooseDestination(const QString& listID) {
    // Takes the "id" text of an entry from destinations(); it is not checked against the lists
    // here.
    screen_.store()->setDestinationID(domain::ListId{listID.toStdString()});
}

void AIExtractionScreenResults::openAssignees() {
    if (!assigneesEnabled()) {
        return;
    }
    resultsDeleteLater(resultsTaken(assigneeSheet_));
    // Clears a request left from an earlier opening, which would otherwise start an invitation
    // when this sheet closes.
    screen_.setInvitationRequested(false);
    AIExtractionAssigneeSelection selection{.id = QUuid::createUuid(),
                                            .tasks = screen_.store()->assigneeTasks()};
    // The arguments copy the tasks here, before the selection is moved into the screen below.
    BatchAssigneeSelectionScreenModel::Arguments arguments{
        .tasks = selection.tasks,
        .members = screen_.assigneeMembers(),
        .currentUserID = screen_.currentUserID(),
        .onInviteMembers = {},
        .onClose =
            [store = std::weak_ptr(screen_.store())](
                std::vector<app_logic::BatchAssigneeSelectionResult> results) {
                // The weak pointer keeps the sheet from holding the store alive; if the store is
                // gone, the results are dropped.
                if (const auto held = store.lock()) {
                    held->applyAssignees(results);
                }
            },
    };
    if (screen_.onInviteMembers()) {
        // Only noted here: the invitation starts once the sheet has gone.
        arguments.onInviteMembers = [this] { screen_.setInvitationRequested(true); };
    }
    screen_.setAssigneeSelection(std::move(selection));
    assigneeSheet_ = new BatchAssigneeSelectionScreenModel(this);
    assigneeSheet_->setArguments(std::move(arguments));
    Q_EMIT assigneeSheetChanged();
}

void AIExtractionScreenResults::assigneeSheetClosed() {
    // With no selection and no sheet there is nothing to close, so a repeated call has no effect.
    if (!screen_.assigneeSelection() && !assigneeSheet_) {
        return;
    }
    // A sheet closed by Escape or a click outside hands its outcome back here.
    if (assigneeSheet_) {
        // Has to run before the sheet is released and before the invitation flag is read, since
        // the sheet's callbacks can apply assignees or set that flag.
        assigneeSheet_->disappeared();
    }
    screen_.setAssigneeSelection(std::nullopt);
    QObject* closed = resultsTaken(assigneeSheet_);
    Q_EMIT assigneeSheetChanged();
    resultsDeleteLater(closed);
    if (screen_.invitationRequested()) {
        // Reset before the call, so a close triggered from inside the invitation cannot start it
        // twice.
        screen_.setInvitationRequested(false);
        // A copy of the callback, which stays valid even if the call destroys this object; nothing
        // here is touched afterwards.
        if (const auto invite = screen_.onInviteMembers()) {
            invite();
        }
    }
}

void AIExtractionScreenResults::add() {
    // Progress comes back through the store's phaseChanged, after which adding() reads the new
    // phase.
    screen_.store()->startAddSelected();
}

}  // namespace quorla::ui
