// The extraction task, its cancellation and the adding of the selected drafts.
#include "AppComposition/AIExtraction/AIExtractionStore.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionMode;

// The language the server is asked in: the locale, the pseudo-locale read as English.
std::string extractionLanguage(const std::string& locale) {
    return locale == "en-XA" ? std::string("en") : locale;
}

}  // namespace

// Stricter than `extract`, which also accepts the empty phase. `images()` has none in the text
// mode, so past this guard the mode is file or photo and the two-way choice of the source covers
// every case.
void AIExtractionStore::extractImages() {
    if (phase_ != Phase::input || images().empty()) {
        return;
    }
    rpc_contract::AIExtractionImages input{
        .jpegImages = {},
        .source = mode_ == AIExtractionMode::file ? rpc_contract::AIExtractionImageSource::file
                                                  : rpc_contract::AIExtractionImageSource::photo};
    for (const auto& image : images()) {
        input.jpegImages.push_back(image.jpeg);
    }
    extract(std::move(input));
}

void AIExtractionStore::extractText() {
    if (canExtractText()) {
        extract(rpc_contract::AIExtractionText{text_});
    }
}

// Records what was submitted before checking it, so a refused attempt still shows its images and
// mode. A refusal goes through `report` and returns before the generation, the drafts or the phase
// are touched.
void AIExtractionStore::extract(rpc_contract::AIExtractionInput input) {
    if (phase_ != Phase::input && phase_ != Phase::empty) {
        return;
    }
    if (const auto* images = std::get_if<rpc_contract::AIExtractionImages>(&input)) {
        runtime::assignIfChanged(submittedMode_,
                                 images->source == rpc_contract::AIExtractionImageSource::file
                                     ? AIExtractionMode::file
                                     : AIExtractionMode::photo,
                                 [this] { Q_EMIT submittedModeChanged(); });
        runtime::assignIfChanged(submittedImages_, images->jpegImages,
                                 [this] { Q_EMIT submittedImagesChanged(); });
        if (!app_logic::AIExtractionLogic::validImages(images->jpegImages)) {
            report(app_logic::AIExtractionFailure::failed());
            return;
        }
    } else {
        runtime::assignIfChanged(submittedMode_, AIExtractionMode::text,
                                 [this] { Q_EMIT submittedModeChanged(); });
        runtime::assignIfChanged(submittedImages_, std::vector<std::string>{},
                                 [this] { Q_EMIT submittedImagesChanged(); });
    }
    // A hand-over has no later step in which another list could be picked, so the destination must
    // exist now; with review the check waits until `canAdd`.
    if (addsWithoutConfirmation_ && !hasDestination(destinationID_)) {
        report(app_logic::AIExtractionFailure::failed());
        return;
    }
    runtime::assignIfChanged(failure_, std::nullopt, [this] { Q_EMIT failureChanged(); });
    setCandidates({});
    setPhase(Phase::processing);
    // Makes earlier runs stale: run 1, a `cancel()` that raises the number to 2, then a new run
    // with 3; whatever run 1 still delivers no longer matches.
    const auto generation = ++generation_;
    // A previous handle is dropped, not cancelled: its task is no longer current anyway.
    operation_ = runtime::spawn([weak = weak_from_this(), adds = addsWithoutConfirmation_,
                                 destination = destinationID_, input = std::move(input),
                                 generation](runtime::CancellationToken token) {
        return runExtraction(weak, adds, destination, input, generation, std::move(token));
    });
}

void AIExtractionStore::cancel() {
    // Raised before the task is told to stop, so one that resumes because of the cancellation
    // already fails `isCurrent`. It also voids a result that arrives although the call took no
    // notice of the token.
    ++generation_;
    if (operation_) {
        operation_->cancel();
    }
    operation_.reset();
    if (phase_ == Phase::processing) {
        setPhase(Phase::input);
        setCandidates({});
    }
}

bool AIExtractionStore::isCurrent(std::uint64_t generation,
                                  const runtime::CancellationToken& token) const {
    return generation_ == generation && !token.isCancelled();
}

// `error` must not be null, as rethrowing a null pointer is undefined; both callers test it first.
// The handled check precedes the rethrow because the catch-all would report such an error as
// failed.
void AIExtractionStore::reportError(const std::exception_ptr& error) {
    if (app_logic::RPCErrorPresentation::isHandled(error)) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::AIExtractionFailure& failure) {
        report(failure);
    } catch (...) {
        report(app_logic::AIExtractionFailure::failed());
    }
}

QCoro::Task<void> AIExtractionStore::runExtraction(std::weak_ptr<AIExtractionStore> weak,
                                                   bool addsWithoutConfirmation,
                                                   domain::ListId destinationID,
                                                   rpc_contract::AIExtractionInput input,
                                                   std::uint64_t generation,
                                                   runtime::CancellationToken token) {
    // Held from here to the end: a started extraction outlives the screen's release of the store.
    const auto self = weak.lock();
    if (!self) {
        co_return;
    }
    auto language = extractionLanguage(self->locale_);
    std::exception_ptr error;
    try {
        if (addsWithoutConfirmation) {
            co_await self->directClient_->submit(self->workspaceID_, std::move(destinationID),
                                                 std::move(input), std::move(language),
                                                 sync::TaskCreationOrigin::ai, token);
            if (self->isCurrent(generation, token)) {
                self->setPhase(Phase::submitted);
                // Cleared by the current run only: a stale one would drop its successor's handle,
                // and `cancel()` could then no longer reach that task's token.
                self->operation_.reset();
            }
        } else {
            auto result = co_await self->client_->extract(self->workspaceID_, std::move(input),
                                                          std::move(language), token);
            if (self->isCurrent(generation, token)) {
                co_await self->reveal(std::move(result), generation, token);
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Cancellation errors end up here too, but `cancel()` has already moved the generation on, so
    // they are dropped. For a current run the phase leaves processing even when `reportError`
    // stays silent.
    if (error && self->isCurrent(generation, token)) {
        self->setPhase(Phase::input);
        self->reportError(error);
        self->operation_.reset();
    }
}

QCoro::Task<void> AIExtractionStore::reveal(std::vector<rpc_contract::AIExtractedCandidate> result,
                                            std::uint64_t generation,
                                            runtime::CancellationToken token) {
    for (std::size_t index = 0; index < result.size(); ++index) {
        // No pause before the first draft: three drafts at 200 ms take two sleeps, about 400 ms.
        // The sleep is given a point in time on the reveal clock, not a duration.
        if (index > 0 && revealInterval_.count() != 0) {
            co_await revealClock_->sleep(
                revealClock_->nowMilliseconds() + static_cast<double>(revealInterval_.count()),
                token);
        }
        // Asked again for each draft: `cancel()` during the sleep has emptied the list, and a late
        // append would put a draft back in the input phase.
        if (!isCurrent(generation, token)) {
            co_return;
        }
        // Appended to the live list instead of replacing it, so edits to drafts already shown
        // survive the rest of the reveal.
        candidates_.push_back(app_logic::draftFromCandidate(result[index], index));
        Q_EMIT candidatesChanged();
    }
    setPhase(candidates_.empty() ? Phase::empty : Phase::candidates);
    operation_.reset();
}

QCoro::Task<void> AIExtractionStore::addSelected() {
    return addSelectedOf(weak_from_this());
}

void AIExtractionStore::startAddSelected() {
    QCoro::connect(addSelected(), this, [] {});
}

QCoro::Task<void> AIExtractionStore::addSelectedOf(std::weak_ptr<AIExtractionStore> weak) {
    auto self = weak.lock();
    if (!self || !self->canAdd()) {
        co_return;
    }
    self->setPhase(Phase::adding);
    // A snapshot: editing or deselecting a draft from here on does not change what is added.
    std::vector<app_logic::AIExtractionDraft> selected;
    std::ranges::copy_if(self->candidates_, std::back_inserter(selected),
                         &app_logic::AIExtractionDraft::selected);
    // Held in this frame: the store may go while a draft is being added.
    auto addCandidate = self->addCandidate_;
    for (auto draft = selected.rbegin(); draft != selected.rend(); ++draft) {
        const auto draftID = draft->id;
        auto destination = self->destinationID_;
        // Without this release the frame would keep the store alive through the await. The id and
        // the destination are copied beforehand, as the store is out of reach until it is locked
        // again.
        self.reset();
        std::exception_ptr error;
        try {
            co_await addCandidate(*draft, std::move(destination));
        } catch (...) {
            error = std::current_exception();
        }
        self = weak.lock();
        if (!self) {
            co_return;
        }
        if (error) {
            // Drafts added so far have left the list: with A, B and C selected, C added and B
            // failing, A and B remain, and a second try does not create C twice.
            self->setPhase(Phase::candidates);
            self->reportError(error);
            co_return;
        }
        // Starts from the list as it is now and removes by id, since it may have been edited
        // during the await. Unselected drafts stay, even into the completed phase.
        auto remaining = self->candidates_;
        std::erase_if(remaining, [draftID](const app_logic::AIExtractionDraft& each) {
            return each.id == draftID;
        });
        self->setCandidates(std::move(remaining));
    }
    self->setPhase(Phase::completed);
}

}  // namespace quorla::app_composition
