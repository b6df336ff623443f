// The session's AI path: the mode change, the AI input load and the hand-over to the background
// client.
#include <optional>
#include <string>
#include <utility>

#include <QLoggingCategory>
#include <QPointer>

#include "AppLogic/AIExtraction/AIExtractionDirectClient.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/ShareExtraction/ShareExtractionImageSelection.h"
#include "Domain/Text/NameText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareMessages.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/CancellationError.h"
#include "SharedPreferences/ShareTaskModePreferences.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::share {
namespace {

// The category carries only failures to hand an extraction over; cancellations and the typed
// AIExtractionFailure cases are not logged.
Q_LOGGING_CATEGORY(shareAIExtractionLog, "quorla.share.ai")

// The language the server reads the input in: the display locale, the pseudo-locale as "en".
std::string shareExtractionLanguage(const ShareSession& session) {
    const l10n::AppLocale locale = session.locale();
    return std::string(
        domain::toRawValue(locale == l10n::AppLocale::enXA ? l10n::AppLocale::en : locale));
}

// What is submitted: the input cut to what the server takes, and the kept count when images
// were left out; none when nothing valid is left.
struct ShareSubmission {
    rpc_contract::AIExtractionInput input;
    std::optional<std::int64_t> reducedCount;
};

// The selection gets the source count beside the images because the input may already hold fewer
// images than the share had: a PDF of 25 pages arrives as 10 images with a count of 25.
std::optional<ShareSubmission> shareSubmission(const ShareAIInput& shared) {
    if (const auto* images = std::get_if<rpc_contract::AIExtractionImages>(&shared.input)) {
        const app_logic::ShareExtractionImageSelection selection(images->jpegImages,
                                                                 shared.sourceCount, 10);
        // Validation looks at the selected images, not the full input, so an image that was left
        // out cannot fail the submission.
        if (!app_logic::AIExtractionLogic::validImages(selection.images)) {
            return std::nullopt;
        }
        // The count is taken from the selection, not from sourceCount: if 10 images are kept and
        // the selection was reduced, the message says 10.
        const auto kept = static_cast<std::int64_t>(selection.images.size());
        return ShareSubmission{
            .input = rpc_contract::AIExtractionImages{selection.images, images->source},
            .reducedCount = selection.wasReduced ? std::optional(kept) : std::nullopt};
    }
    // The input must be images or a text; std::get would throw std::bad_variant_access for another
    // alternative.
    const std::string text = app_logic::AIExtractionLogic::limitedText(
        std::get<rpc_contract::AIExtractionText>(shared.input).text);
    // Trimming serves the test only. A text of blanks and line breaks gives none, while a text
    // with words is submitted with its outer whitespace as limitedText left it.
    if (domain::trimWhitespaceAndLineBreaks(text).empty()) {
        return std::nullopt;
    }
    return ShareSubmission{.input = rpc_contract::AIExtractionText{text}, .reducedCount = {}};
}

}  // namespace

// A choice is ignored while a task is being added or when the shared input cannot feed an
// extraction.
void ShareSession::selectMode(app_logic::ShareTaskMode value) {
    if (addingTask() || !sharedInput() || !sharedInput()->supportsAI()) {
        return;
    }
    // The mode has to be set before the load is spawned, since loadAIInput returns at once in
    // another mode.
    setMode(value);
    // The preference is stored before the account check, so an anonymous user's choice of AI is
    // remembered even though this share ends.
    if (modePreferences) {
        modePreferences->setRawValue(std::string(domain::toRawValue(value)));
    }
    if (value != app_logic::ShareTaskMode::ai) {
        return;
    }
    if (anonymous()) {
        endShareWith(*this, l10n::AppShell::ShareExtraction::accountLinkRequired(locale()));
        return;
    }
    runtime::spawn([weak = QPointer<ShareSession>(this)]() -> QCoro::Task<void> {
        if (weak) {
            co_await weak->loadAIInput();
        }
    });
}

// Fills input() at most once per session state: it leaves early when an input is there, so
// switching modes back and forth does not load the files again after a success.
QCoro::Task<void> ShareSession::loadAIInput() {
    if (input() || stopped || mode() != app_logic::ShareTaskMode::ai || anonymous()) {
        co_return;
    }
    if (sharedInput()) {
        if (const auto* text =
                std::get_if<app_logic::ShareTaskInput::Text>(&sharedInput()->content)) {
            setInput(ShareAIInput{.input = rpc_contract::AIExtractionText{text->text},
                                  .mode = app_logic::AIExtractionMode::text,
                                  .sourceCount = 1});
            co_return;
        }
    }
    // The session can be destroyed during the await, so from here on it is reached through this
    // pointer and not through `this`.
    const QPointer<ShareSession> weak(this);
    std::optional<ShareAIInput> loaded;
    bool failed = !aiInputLoader;
    if (aiInputLoader) {
        try {
            auto loading = aiInputLoader(items);
            loaded = co_await std::move(loading);
        } catch (...) {
            // The kind of error is dropped: an unsupported mixture and an unreadable file both end
            // in the same message, as does a session without a loader.
            failed = true;
        }
    }
    // The user may have left AI mode during the load. The result is then discarded, and a failure
    // too, so that it does not end a share that no longer needs the AI input.
    if (!weak || weak->stopped || weak->mode() != app_logic::ShareTaskMode::ai) {
        co_return;
    }
    if (failed) {
        endShareWith(*weak, l10n::AppShell::ShareExtraction::unsupportedInput(weak->locale()));
        co_return;
    }
    weak->setInput(std::move(loaded));
}

void ShareSession::beginExtraction(std::function<void()> completion) {
    if (anonymous()) {
        endShareWith(*this, l10n::AppShell::ShareExtraction::accountLinkRequired(locale()));
        return;
    }
    const std::optional<app_logic::ShareExtractionWorkspace> workspace = selectedWorkspace();
    // These checks return without a message. They also guard the dereferences of the list ID and
    // input further down.
    if (addingTask() || !online() || !workspace || !selectedListID() || !directClient || !input()) {
        return;
    }
    const std::vector<domain::List> writable = workspace->writableLists();
    // A selected ID alone is not enough: the list must be among the workspace's writable lists at
    // this moment.
    if (std::ranges::none_of(
            writable, [this](const domain::List& list) { return list.id == *selectedListID(); })) {
        return;
    }
    // Built before the adding flag is set, so the failure path has nothing to reset.
    std::optional<ShareSubmission> submission = shareSubmission(*input());
    if (!submission) {
        showShareError(*this, l10n::AppShell::AiExtraction::failed(locale()));
        return;
    }
    // Set before the spawn, so a second call made while this one is pending stops at the check
    // above. The task clears it wherever it finds the session still alive.
    setAddingTask(true);
    // The handle is kept so that handleAuthenticationChange can cancel the submission. Client, IDs
    // and submission are captured by value, so a later change of selection does not alter what is
    // sent.
    addOperation = runtime::spawn([weak = QPointer<ShareSession>(this), client = directClient,
                                   workspaceID = workspace->workspace.id,
                                   listID = *selectedListID(), submission = std::move(*submission),
                                   completion = std::move(completion)](
                                      runtime::CancellationToken token) -> QCoro::Task<void> {
        if (!weak) {
            co_return;
        }
        std::exception_ptr failure;
        try {
            auto submitting = client->submit(workspaceID, listID, submission.input,
                                             shareExtractionLanguage(*weak),
                                             sync::TaskCreationOrigin::shareAI, token);
            co_await std::move(submitting);
        } catch (...) {
            // The failure is set aside until the session has been checked; for a session that is
            // gone or stopped it is dropped without a message.
            failure = std::current_exception();
        }
        if (!weak) {
            co_return;
        }
        if (weak->stopped) {
            weak->setAddingTask(false);
            co_return;
        }
        if (!failure) {
            // A reduced submission ends with its own message and does not call the completion, so
            // the user gets to read how many images went out.
            if (submission.reducedCount) {
                endShareWith(*weak, l10n::AppShell::ShareExtraction::imagesSubmitted(
                                        weak->locale(), *submission.reducedCount, std::nullopt));
            } else if (completion) {
                completion();
            }
        } else {
            try {
                // Rethrown to sort it by type. Cancellation shows nothing and only falls through
                // to the flag reset; the typed handlers must stay ahead of the std::exception one,
                // which would take any type derived from it.
                std::rethrow_exception(failure);
            } catch (const runtime::CancellationError&) {
            } catch (const app_logic::AIExtractionFailure& error) {
                if (error.is<app_logic::AIExtractionFailure::AccountLinkRequired>()) {
                    endShareWith(*weak, l10n::AppShell::ShareExtraction::accountLinkRequired(
                                            weak->locale()));
                } else if (error.is<app_logic::AIExtractionFailure::LimitExceeded>()) {
                    showShareError(*weak,
                                   l10n::AppShell::AiExtraction::monthlyLimit(weak->locale()));
                } else {
                    showShareError(*weak, l10n::AppShell::AiExtraction::failed(weak->locale()));
                }
            } catch (const std::exception& error) {
                qCWarning(shareAIExtractionLog)
                    << "the extraction was not handed over:" << error.what();
                showShareError(*weak, l10n::AppShell::AiExtraction::failed(weak->locale()));
            } catch (...) {
                qCWarning(shareAIExtractionLog) << "the extraction was not handed over";
                showShareError(*weak, l10n::AppShell::AiExtraction::failed(weak->locale()));
            }
        }
        // The completion or the message above may have destroyed the session, hence another check.
        if (weak) {
            weak->setAddingTask(false);
        }
    });
}

}  // namespace quorla::share
