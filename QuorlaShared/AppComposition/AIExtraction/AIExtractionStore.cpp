/*
 * Keeps the state of turning text or images into task drafts and announces its changes as Qt
 * signals. The phase gates the steps: images are accepted and extraction is possible only during
 * input, and adding only while candidates are shown. Photo and file images are kept in separate
 * lists, so switching modes loses neither. The remaining allowance and the available lists are
 * asked of the supplied functions each time, so the answers of the can-methods may change without
 * any signal from here. The methods ending in Text give the same state as QString.
 */
#include "AppComposition/AIExtraction/AIExtractionStore.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionDraft;
using app_logic::AIExtractionMode;

// Each mode's list holds at most this many images.
constexpr std::size_t kModeImageLimit = 10;

bool isBlank(std::string_view text) {
    return domain::trimWhitespaceAndLineBreaks(text).empty();
}

// What a draft needs to become a task: a title, a note and subtasks within their limits.
bool isAddableDraft(const AIExtractionDraft& draft) {
    // Lengths count Unicode scalars, not bytes: a precomposed "é" is two bytes in UTF-8 but counts
    // once. Only the blank check trims, so spaces around a title count towards its limit. An empty
    // note passes.
    return !isBlank(draft.title) &&
           domain::scalarCount(draft.title) <= domain::TaskLogic::TASK_TITLE_MAX_LENGTH &&
           domain::scalarCount(draft.memo) <= domain::TaskLogic::TASK_NOTE_MAX_LENGTH &&
           app_logic::AIExtractionLogic::validSubtasks(draft.subtasks);
}

// Passes the length explicitly because a string_view need not end in a null character.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::shared_ptr<AIExtractionStore> AIExtractionStore::create(Arguments arguments) {
    return std::shared_ptr<AIExtractionStore>(new AIExtractionStore(std::move(arguments)));
}

// The initial mode and confirmation setting are stored directly, so neither change callback runs
// for them.
AIExtractionStore::AIExtractionStore(Arguments arguments)
    : mode_(arguments.initialMode),
      addsWithoutConfirmation_(arguments.initialAddsWithoutConfirmation),
      destinationID_(std::move(arguments.destinationID)),
      workspaceID_(std::move(arguments.workspaceID)),
      locale_(std::move(arguments.locale)),
      timeZone_(std::move(arguments.timeZone)),
      client_(std::move(arguments.client)),
      directClient_(std::move(arguments.directClient)),
      clock_(std::move(arguments.clock)),
      revealClock_(std::move(arguments.revealClock)),
      lists_(std::move(arguments.lists)),
      remaining_(std::move(arguments.remaining)),
      onModeChanged_(std::move(arguments.onModeChanged)),
      onAddsWithoutConfirmationChanged_(std::move(arguments.onAddsWithoutConfirmationChanged)),
      revealInterval_(arguments.revealInterval),
      addCandidate_(std::move(arguments.addCandidate)) {}

AIExtractionStore::~AIExtractionStore() = default;

void AIExtractionStore::setText(std::string text) {
    runtime::assignIfChanged(text_, std::move(text), [this] { Q_EMIT textChanged(); });
}

void AIExtractionStore::setMode(AIExtractionMode mode) {
    // The callback runs only on a real change and after the signal; setting the current mode again
    // does neither.
    if (runtime::assignIfChanged(mode_, mode, [this] { Q_EMIT modeChanged(); })) {
        onModeChanged_(mode);
    }
}

void AIExtractionStore::setAddsWithoutConfirmation(bool adds) {
    if (runtime::assignIfChanged(addsWithoutConfirmation_, adds,
                                 [this] { Q_EMIT addsWithoutConfirmationChanged(); })) {
        onAddsWithoutConfirmationChanged_(adds);
    }
}

void AIExtractionStore::setCandidates(std::vector<AIExtractionDraft> candidates) {
    runtime::assignIfChanged(candidates_, std::move(candidates),
                             [this] { Q_EMIT candidatesChanged(); });
}

void AIExtractionStore::setDestinationID(domain::ListId destinationID) {
    runtime::assignIfChanged(destinationID_, std::move(destinationID),
                             [this] { Q_EMIT destinationIDChanged(); });
}

void AIExtractionStore::setPhase(Phase phase) {
    runtime::assignIfChanged(phase_, phase, [this] { Q_EMIT phaseChanged(); });
}

void AIExtractionStore::report(app_logic::AIExtractionFailure failure) {
    runtime::assignIfChanged(failure_, std::move(failure), [this] { Q_EMIT failureChanged(); });
    // Counts every report, so a failure equal to the last one is still noticed: two equal reports
    // in a row raise the revision by two. The failure is stored first, so a listener to the
    // revision reads the new one.
    ++failureRevision_;
    Q_EMIT failureRevisionChanged();
}

const std::vector<app_logic::AIExtractionImage>& AIExtractionStore::images() const {
    // The result is a reference, so text mode needs an empty list that outlives the call.
    static const std::vector<app_logic::AIExtractionImage> none;
    switch (mode_) {
        case AIExtractionMode::photo:
            return photoImages_;
        case AIExtractionMode::file:
            return fileImages_;
        case AIExtractionMode::text:
            break;
    }
    return none;
}

std::int64_t AIExtractionStore::remaining(AIExtractionMode mode) const {
    return remaining_(mode);
}

std::optional<double> AIExtractionStore::monthlyResetAt() const {
    return app_logic::AIExtractionUsageLogic::nextMonthlyReset(clock_());
}

// How many more images the mode can take. With 4 remaining and 1 held the answer is 3; with 25
// remaining and 8 held, the limit of 10 leaves 2.
std::size_t AIExtractionStore::imageSelectionLimit(AIExtractionMode mode) const {
    if (mode == AIExtractionMode::text) {
        return 0;
    }
    // Clamped while still signed: a negative allowance cast to size_t would become a huge one.
    const auto allowed = static_cast<std::size_t>(
        std::clamp<std::int64_t>(remaining(mode), 0, static_cast<std::int64_t>(kModeImageLimit)));
    const auto held = (mode == AIExtractionMode::file ? fileImages_ : photoImages_).size();
    // The allowance can drop below what is already held, and the unsigned subtraction would then
    // wrap around.
    return held >= allowed ? 0 : allowed - held;
}

// Always false in text mode, where `images()` is empty.
bool AIExtractionStore::canExtractImages() const {
    return phase_ == Phase::input && !images().empty();
}

// Surrounding whitespace does not make text non-blank, yet it counts towards the scalar limit.
bool AIExtractionStore::canExtractText() const {
    return phase_ == Phase::input && !isBlank(text_) &&
           domain::scalarCount(text_) <= app_logic::AIExtractionLogic::kTextScalarLimit;
}

std::size_t AIExtractionStore::selectedCount() const {
    return static_cast<std::size_t>(
        std::ranges::count(candidates_, true, &AIExtractionDraft::selected));
}

bool AIExtractionStore::hasDestination(const domain::ListId& listID) const {
    // Kept in a local so that the search and the end it is compared with belong to the same list.
    const auto lists = lists_();
    return std::ranges::find(lists, listID, &app_logic::AIExtractionList::id) != lists.end();
}

// One selected draft that breaks a limit blocks the whole addition, while unselected drafts may be
// invalid. The count is checked separately because `all_of` also holds when nothing is selected. A
// destination that has since left the lists blocks too.
bool AIExtractionStore::canAdd() const {
    return phase_ == Phase::candidates && selectedCount() > 0 && hasDestination(destinationID_) &&
           std::ranges::all_of(candidates_, [](const AIExtractionDraft& draft) {
               return !draft.selected || isAddableDraft(draft);
           });
}

std::vector<app_logic::BatchAssigneeSelectionTask> AIExtractionStore::assigneeTasks() const {
    std::vector<app_logic::BatchAssigneeSelectionTask> tasks;
    for (const auto& draft : candidates_) {
        if (draft.selected) {
            // The id travels as decimal text, and `applyAssignees` matches results by the same
            // conversion.
            tasks.push_back({.id = std::to_string(draft.id),
                             .title = draft.title,
                             .assigneeUserIds = draft.assigneeUserIds});
        }
    }
    return tasks;
}

void AIExtractionStore::applyAssignees(
    const std::vector<app_logic::BatchAssigneeSelectionResult>& results) {
    // Works on a copy and sets it once, so several results cause at most one change signal.
    // Results for unknown ids are skipped, and of two for the same draft the later wins.
    auto candidates = candidates_;
    for (const auto& result : results) {
        const auto draft = std::ranges::find_if(candidates, [&](const AIExtractionDraft& each) {
            return std::to_string(each.id) == result.taskID;
        });
        if (draft != candidates.end()) {
            draft->assigneeUserIds = result.assigneeUserIds;
        }
    }
    setCandidates(std::move(candidates));
}

bool AIExtractionStore::appendImages(std::vector<std::string> buffers) {
    return appendImages(std::move(buffers), mode_);
}

// Takes buffers from the front up to the limit and returns whether some were left out: 5 buffers
// with room for 3 store the first 3 and return true. A call refused for its phase or mode returns
// false as well.
bool AIExtractionStore::appendImages(std::vector<std::string> buffers, AIExtractionMode mode) {
    if (phase_ != Phase::input || mode == AIExtractionMode::text) {
        return false;
    }
    const auto taken = std::min(buffers.size(), imageSelectionLimit(mode));
    auto& list = mode == AIExtractionMode::file ? fileImages_ : photoImages_;
    for (std::size_t index = 0; index < taken; ++index) {
        // Both lists draw on one counter, so an id is never shared between a photo and a file
        // image.
        list.push_back({.id = nextImageID_++, .jpeg = std::move(buffers[index])});
    }
    if (mode == AIExtractionMode::file) {
        Q_EMIT fileImagesChanged();
    } else {
        Q_EMIT photoImagesChanged();
    }
    return taken < buffers.size();
}

// Signals even when no image has the id.
void AIExtractionStore::removeImage(qint64 id) {
    const auto matches = [id](const app_logic::AIExtractionImage& image) { return image.id == id; };
    if (mode_ == AIExtractionMode::file) {
        std::erase_if(fileImages_, matches);
        Q_EMIT fileImagesChanged();
    } else {
        std::erase_if(photoImages_, matches);
        Q_EMIT photoImagesChanged();
    }
}

QString AIExtractionStore::textText() const {
    return qText(text_);
}

void AIExtractionStore::setTextText(const QString& text) {
    setText(text.toStdString());
}

QString AIExtractionStore::modeText() const {
    return qText(domain::toRawValue(mode_));
}

void AIExtractionStore::setModeText(const QString& mode) {
    // An unknown raw value leaves the mode as it is, without a signal.
    if (const auto parsed = domain::fromRawValue<AIExtractionMode>(mode.toStdString())) {
        setMode(*parsed);
    }
}

QString AIExtractionStore::submittedModeText() const {
    return qText(domain::toRawValue(submittedMode_));
}

QString AIExtractionStore::destinationIDText() const {
    return qText(destinationID_.value);
}

// The id is not checked against the lists here; `canAdd` does that.
void AIExtractionStore::setDestinationIDText(const QString& destinationID) {
    setDestinationID(domain::ListId{destinationID.toStdString()});
}

QString AIExtractionStore::failureCaseText() const {
    return failure_ ? QString::fromUtf8(failure_->what()) : QString();
}

QString AIExtractionStore::failureMessageText() const {
    if (!failure_) {
        return {};
    }
    // Only a rejection carries a message; any other failure gives an empty string and is told
    // apart by `failureCaseText`.
    const auto* rejected =
        std::get_if<app_logic::AIExtractionFailure::Rejected>(&failure_->reason());
    return rejected ? qText(rejected->message) : QString();
}

}  // namespace quorla::app_composition
