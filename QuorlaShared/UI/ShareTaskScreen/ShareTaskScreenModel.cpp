/*
 * Derives the form's values on each read from the shared bindings and the host's inputs rather
 * than caching them. An edit goes through updateDraft or a bindings setter, whose change signal
 * comes back as viewChanged and makes the view read again. The due and assignee sheets work on
 * objects of their own and hand their outcome to the draft when they are dismissed. Attachments
 * take another path: setFiles publishes the rows at once, and each thumbnail finished later
 * publishes them again.
 */
#include "UI/ShareTaskScreen/ShareTaskScreenModel.h"

#include <algorithm>
#include <utility>

#include <QByteArray>
#include <QTextBoundaryFinder>

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/Clock.h"
#include "Runtime/Offload.h"
#include "Runtime/TaskHandle.h"
#include "UI/Identifiers/ShareTaskIdentifiers.h"
#include "UI/ShareTaskScreen/ShareDestinationOptions.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"
#include "UI/ShareTaskScreen/ShareTaskThumbnail.h"

namespace quorla::ui {
namespace {

// The input fields apply these limits to graphemes, the too-long checks to Unicode scalars. An
// emoji joined from several scalars counts once for the first and several times for the second, so
// a text can fit its field and still be too long.
constexpr std::size_t kShareTitleLimit = domain::TaskLogic::TASK_TITLE_MAX_LENGTH;
constexpr std::size_t kShareMemoLimit = domain::TaskLogic::TASK_NOTE_MAX_LENGTH;

QString shareText(const std::string& text) {
    return QString::fromStdString(text);
}

int shareGraphemeCount(const std::string& text) {
    const QString string = QString::fromStdString(text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, string);
    int count = 0;
    // toNextBoundary() gives -1 once no boundary is left: "ab" yields 1, 2, -1 and counts 2, while
    // an empty text yields -1 at once and counts 0.
    while (graphemes.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

// With a limit of 200, a text of 12 characters gets 200 and one of 250 gets 250. The result
// follows the current draft, so cutting that text to 240 lowers its limit to 240.
int shareInputLimit(std::size_t limit, const std::string& text) {
    return std::max(static_cast<int>(limit), shareGraphemeCount(text));
}

}  // namespace

// Only a reference to the bindings is kept, so they must stay alive while the model is in use.
// files_ starts as an empty list, not a null pointer, because other methods dereference it
// unchecked.
ShareTaskScreenModel::ShareTaskScreenModel(ShareTaskBindings& bindings,
                                           std::shared_ptr<runtime::Clock> clock, QObject* parent)
    : QObject(parent),
      bindings_(bindings),
      clock_(std::move(clock)),
      files_(std::make_shared<const std::vector<app_logic::ShareTaskFile>>()) {
    connect(&bindings_, &ShareTaskBindings::draftChanged, this, &ShareTaskScreenModel::viewChanged);
    connect(&bindings_, &ShareTaskBindings::workspaceIDChanged, this,
            &ShareTaskScreenModel::viewChanged);
    connect(&bindings_, &ShareTaskBindings::listIDChanged, this,
            &ShareTaskScreenModel::viewChanged);
}

ShareTaskScreenModel::~ShareTaskScreenModel() = default;

void ShareTaskScreenModel::setFiles(std::vector<app_logic::ShareTaskFile> files) {
    // A new vector replaces the old one instead of changing it, since thumbnail jobs still running
    // may be reading the old list.
    files_ = std::make_shared<const std::vector<app_logic::ShareTaskFile>>(std::move(files));
    // The thumbnails must match the files in number before publishAttachments() runs, because it
    // indexes both with the same index.
    thumbnails_.assign(files_->size(), std::nullopt);
    // Raised before the new jobs start, as each captures the current number. A job begun under 3
    // finds 4 when it returns and drops its image, which could otherwise land on another file's
    // row or past the end of a shorter list.
    ++thumbnailGeneration_;
    publishAttachments();
    makeThumbnails();
}

void ShareTaskScreenModel::setDestinations(app_logic::ShareExtractionDestinations destinations) {
    destinations_ = std::move(destinations);
    Q_EMIT viewChanged();
}

// No signal is needed: members are read only in openAssignees(), so a new list takes effect the
// next time that sheet opens.
void ShareTaskScreenModel::setMembers(std::vector<BatchAssigneeSelectionMember> members) {
    members_ = std::move(members);
}

void ShareTaskScreenModel::setBusy(bool busy) {
    if (busy != busy_) {
        busy_ = busy;
        Q_EMIT viewChanged();
    }
}

void ShareTaskScreenModel::setOnline(bool online) {
    if (online != online_) {
        online_ = online;
        Q_EMIT viewChanged();
    }
}

// An open due editor keeps the zone it was made with; a new zone reaches the editor made by the
// next openDue().
void ShareTaskScreenModel::setDeviceTimeZone(std::optional<std::string> zone) {
    deviceTimeZone_ = std::move(zone);
    Q_EMIT viewChanged();
}

void ShareTaskScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        Q_EMIT viewChanged();
    }
}

void ShareTaskScreenModel::setTheme(const ThemeValue& theme) {
    theme_ = theme;
    Q_EMIT viewChanged();
}

QVariantMap ShareTaskScreenModel::texts() const {
    namespace shell = l10n::AppShell;
    return {
        {QStringLiteral("screenTitle"), shareText(shell::ShareTask::title(locale_))},
        {QStringLiteral("add"), shareText(shell::ShareTask::add(locale_))},
        {QStringLiteral("workspace"), shareText(shell::ShareExtraction::workspace(locale_))},
        {QStringLiteral("noLists"), shareText(shell::ShareExtraction::noLists(locale_))},
        {QStringLiteral("due"), shareText(shell::AiExtraction::due(locale_))},
        {QStringLiteral("destination"), shareText(shell::AiExtraction::destination(locale_))},
        {QStringLiteral("clearDue"), shareText(shell::TaskDetail::clearDueLabel(locale_))},
        {QStringLiteral("assignees"), shareText(shell::TaskDetail::assigneeTitle(locale_))},
        {QStringLiteral("titleTooLong"), shareText(shell::TaskDetail::titleTooLongError(locale_))},
        {QStringLiteral("memoTooLong"), shareText(shell::TaskDetail::noteTooLongError(locale_))},
    };
}

QString ShareTaskScreenModel::title() const {
    return shareText(bindings_.draft().title);
}

QString ShareTaskScreenModel::memo() const {
    return shareText(bindings_.draft().memo);
}

// The part both text fields share. It is returned by value, so each caller adds its own
// placeholder, identifier, label and limit without touching the other's.
uikit_text::TextInputConfiguration ShareTaskScreenModel::inputConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    return configuration;
}

uikit_text::TextInputConfigurationValue ShareTaskScreenModel::titleConfiguration() const {
    namespace texts = l10n::AppShell::TaskDetail;
    uikit_text::TextInputConfiguration configuration = inputConfiguration();
    configuration.placeholder = texts::titlePlaceholder(locale_);
    configuration.accessibilityIdentifier = ShareTaskIdentifiers::title;
    configuration.accessibilityLabel = texts::titleLabel(locale_);
    configuration.maxLength = shareInputLimit(kShareTitleLimit, bindings_.draft().title);
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

uikit_text::TextInputConfigurationValue ShareTaskScreenModel::memoConfiguration() const {
    namespace texts = l10n::AppShell::TaskDetail;
    uikit_text::TextInputConfiguration configuration = inputConfiguration();
    configuration.placeholder = texts::notePlaceholder(locale_);
    configuration.accessibilityIdentifier = ShareTaskIdentifiers::memo;
    configuration.accessibilityLabel = texts::noteLabel(locale_);
    configuration.maxLength = shareInputLimit(kShareMemoLimit, bindings_.draft().memo);
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

// Exactly the limit still passes: 200 scalars are accepted, 201 are too long.
bool ShareTaskScreenModel::titleTooLong() const {
    return domain::scalarCount(bindings_.draft().title) > kShareTitleLimit;
}

bool ShareTaskScreenModel::memoTooLong() const {
    return domain::scalarCount(bindings_.draft().memo) > kShareMemoLimit;
}

QString ShareTaskScreenModel::dueText() const {
    const auto display = app_logic::TaskScheduleFormLogic::formatDue(
        bindings_.draft().due, domain::toRawValue(locale_), deviceTimeZone());
    // The "no due" text covers both a due that cannot be formatted and a formatted one without a
    // first line.
    if (display && display->primary) {
        return shareText(*display->primary);
    }
    return shareText(l10n::AppShell::AiExtraction::noDue(locale_));
}

bool ShareTaskScreenModel::hasDue() const {
    return std::holds_alternative<domain::ScheduledDue>(bindings_.draft().due);
}

// The result can be null, so callers that read through it must check first.
const app_logic::ShareExtractionWorkspace* ShareTaskScreenModel::selectedWorkspace() const {
    return ShareDestinationOptions::selectedWorkspace(destinations_, bindings_.workspaceID());
}

std::vector<domain::List> ShareTaskScreenModel::writableLists() const {
    return ShareDestinationOptions::writableLists(selectedWorkspace());
}

QVariantList ShareTaskScreenModel::workspaceOptions() const {
    return ShareDestinationOptions::workspaceOptions(destinations_);
}

// Comes straight from the binding without a lookup in destinations_, unlike workspaceName().
QString ShareTaskScreenModel::workspaceSelection() const {
    const auto& selection = bindings_.workspaceID();
    return selection ? shareText(selection->value) : QString();
}

QString ShareTaskScreenModel::workspaceName() const {
    const app_logic::ShareExtractionWorkspace* workspace = selectedWorkspace();
    return workspace == nullptr ? QString() : shareText(workspace->workspace.name);
}

// Without a selected workspace this stays false, so the notice is not shown merely because nothing
// has been chosen yet.
bool ShareTaskScreenModel::showsNoLists() const {
    return selectedWorkspace() != nullptr && writableLists().empty();
}

QVariantList ShareTaskScreenModel::listOptions() const {
    return ShareDestinationOptions::listOptions(writableLists(), bindings_.listID());
}

QString ShareTaskScreenModel::listName() const {
    return ShareDestinationOptions::listName(writableLists(), bindings_.listID());
}

bool ShareTaskScreenModel::assigneesSelected() const {
    return !bindings_.draft().assigneeUserIds.empty();
}

// Trimming serves only the blank test; the draft keeps its spaces and the limits count them. A
// title of 199 letters and two trailing spaces has 201 scalars and fails.
bool ShareTaskScreenModel::formValid() const {
    return !domain::trimWhitespaceAndLineBreaks(bindings_.draft().title).empty() &&
           !titleTooLong() && !memoTooLong();
}

// online_ starts false, so adding is impossible until the host calls setOnline(true).
bool ShareTaskScreenModel::canAdd() const {
    return !busy_ && online_ && formValid() && bindings_.listID().has_value();
}

std::string ShareTaskScreenModel::deviceTimeZone() const {
    return deviceTimeZone_ ? *deviceTimeZone_ : domain::systemTimeZoneIdentifier();
}

// Edits a copy and hands it to setDraft(), which compares it with the stored draft. An edit that
// changes nothing therefore emits nothing, and a real one reaches the view through draftChanged.
void ShareTaskScreenModel::updateDraft(
    const std::function<void(app_logic::AIExtractionDraft&)>& change) {
    app_logic::AIExtractionDraft draft = bindings_.draft();
    change(draft);
    bindings_.setDraft(std::move(draft));
}

void ShareTaskScreenModel::writeTitle(const QString& title) {
    // Capturing by reference is fine here because updateDraft() runs the change before it returns.
    updateDraft([&](app_logic::AIExtractionDraft& draft) { draft.title = title.toStdString(); });
}

void ShareTaskScreenModel::writeMemo(const QString& memo) {
    updateDraft([&](app_logic::AIExtractionDraft& draft) { draft.memo = memo.toStdString(); });
}

void ShareTaskScreenModel::clearDue() {
    updateDraft([](app_logic::AIExtractionDraft& draft) { draft.due = domain::NoDue{}; });
}

void ShareTaskScreenModel::chooseWorkspace(const QString& workspaceID) {
    bindings_.setWorkspaceID(domain::WorkspaceId{workspaceID.toStdString()});
}

void ShareTaskScreenModel::chooseList(const QString& listID) {
    bindings_.setListID(domain::ListId{listID.toStdString()});
}

void ShareTaskScreenModel::openDue() {
    // A second call while the sheet is up would replace the editor and lose the edits made in it.
    if (duePresented_) {
        return;
    }
    // Zone and time are read once and used for both the fields and today's date, so the two agree
    // even when midnight passes during the call.
    const std::string zone = deviceTimeZone();
    const double now = clock_->nowMilliseconds();
    const auto fields =
        app_logic::TaskScheduleFormLogic::fields(bindings_.draft().due, {}, zone, now);
    if (fields) {
        dueEditor_ = new ShareTaskDueEditor(
            *fields, app_logic::TaskScheduleCalendarLogic::today(*fields, now, zone), zone, this);
    }
    // Kept apart from dueEditor_ because the sheet also opens when no fields could be made, and
    // then there is no editor.
    duePresented_ = true;
    Q_EMIT viewChanged();
}

void ShareTaskScreenModel::dismissDue() {
    if (!duePresented_) {
        return;
    }
    ShareTaskDueEditor* editor = dueEditor_;
    // The sheet's state is cleared before the draft is written, since that write can emit
    // viewChanged straight away. The view then already sees the sheet gone, and a nested
    // dismissDue() returns at its first check.
    dueEditor_ = nullptr;
    duePresented_ = false;
    if (editor != nullptr) {
        if (const auto parsed = app_logic::TaskScheduleFormLogic::parse(editor->fields())) {
            updateDraft([&](app_logic::AIExtractionDraft& draft) { draft.due = parsed->due; });
        }
        // The sheet's rows may still read it during this turn.
        editor->deleteLater();
    }
    // Needed even after a draft change was signalled: fields that do not parse, or equal the old
    // due, emit nothing, yet the sheet has closed.
    Q_EMIT viewChanged();
}

void ShareTaskScreenModel::openAssignees() {
    if (assigneeScreen_ != nullptr) {
        return;
    }
    auto* screen = new BatchAssigneeSelectionScreenModel(this);
    const app_logic::AIExtractionDraft& draft = bindings_.draft();
    // The sheet is given the draft's title and assignees as they are now; choices made in it reach
    // the draft only through onClose.
    screen->setArguments(
        {.tasks = {{.id = std::string(kAssigneeTaskID),
                    .title = draft.title,
                    .assigneeUserIds = draft.assigneeUserIds}},
         .members = members_,
         .currentUserID = std::nullopt,
         .onInviteMembers = {},
         .onClose = [this](std::vector<app_logic::BatchAssigneeSelectionResult> results) {
             assigneesChosen(results);
         }});
    connect(screen, &BatchAssigneeSelectionScreenModel::dismissRequested, this,
            &ShareTaskScreenModel::dismissAssignees);
    assigneeScreen_ = screen;
    Q_EMIT viewChanged();
}

void ShareTaskScreenModel::dismissAssignees() {
    BatchAssigneeSelectionScreenModel* screen = assigneeScreen_;
    if (screen == nullptr) {
        return;
    }
    // Cleared first, because disappeared() can hand back the outcome and so change the draft and
    // refresh the view. A dismissal arriving in the meantime finds null and returns.
    assigneeScreen_ = nullptr;
    screen->disappeared();
    // Deletion waits for the event loop because this method also runs as a slot of the screen's
    // own dismissRequested, and a sender must not be destroyed while it is still emitting.
    screen->deleteLater();
    Q_EMIT viewChanged();
}

void ShareTaskScreenModel::assigneesChosen(
    const std::vector<app_logic::BatchAssigneeSelectionResult>& results) {
    const auto found =
        std::ranges::find_if(results, [](const app_logic::BatchAssigneeSelectionResult& result) {
            return result.taskID == kAssigneeTaskID;
        });
    if (found == results.end()) {
        return;
    }
    updateDraft([&](app_logic::AIExtractionDraft& draft) {
        // The chosen list replaces the old one and is not merged: a draft with A and B and a
        // result with B and C ends with B and C.
        draft.assigneeUserIds = found->assigneeUserIds;
    });
}

void ShareTaskScreenModel::requestClose() {
    Q_EMIT close();
}

void ShareTaskScreenModel::requestAdd() {
    // Checked again at the press, so one that arrives after the state has changed emits nothing.
    if (canAdd()) {
        Q_EMIT add();
    }
}

// Rebuilds the full row list each time. A file whose thumbnail is pending has a null image and no
// symbol, a failed one has a null image and the symbol, and a finished one has its image and no
// symbol.
void ShareTaskScreenModel::publishAttachments() {
    std::vector<TaskDetailRowsModel::Row> rows;
    rows.reserve(files_->size());
    for (std::size_t index = 0; index < files_->size(); ++index) {
        const auto& thumbnail = thumbnails_[index];
        const QString identifier =
            shareText(ShareTaskIdentifiers::attachment(static_cast<std::int64_t>(index)));
        rows.push_back(
            {.identity = QByteArray::number(static_cast<qulonglong>(index)),
             .id = identifier,
             .values = {
                 {QStringLiteral("identifier"), identifier},
                 {QStringLiteral("fileName"), shareText((*files_)[index].fileName)},
                 {QStringLiteral("thumbnail"),
                  QVariant::fromValue(thumbnail.value_or(SharedImage()))},
                 {QStringLiteral("showsSymbol"), thumbnail.has_value() && thumbnail->isNull()},
             }});
    }
    attachments_.apply(std::move(rows));
}

void ShareTaskScreenModel::makeThumbnails() {
    for (std::size_t index = 0; index < files_->size(); ++index) {
        // Each job holds the model weakly, as the screen may close before the image is ready, but
        // shares ownership of the file list, so the bytes it reads outlive both the model and a
        // later setFiles().
        runtime::spawn([self = QPointer<ShareTaskScreenModel>(this), files = files_, index,
                        generation = thumbnailGeneration_]() -> QCoro::Task<void> {
            // Named, not a temporary in the await: GCC 12 destroys such a temporary twice.
            auto making = [files, index] {
                const app_logic::ShareTaskFile& file = (*files)[index];
                return makeShareTaskThumbnail(file.data, file.mimeType);
            };
            QImage image = co_await runtime::offload(std::move(making));
            // The null test comes first because the generation is read through the pointer.
            if (self == nullptr || self->thumbnailGeneration_ != generation) {
                co_return;
            }
            // A null image is stored too: it turns the entry from pending into made, which is what
            // lets the row show its symbol.
            self->thumbnails_[index] =
                SharedImage(std::make_shared<const QImage>(std::move(image)));
            self->publishAttachments();
        });
    }
}

}  // namespace quorla::ui
