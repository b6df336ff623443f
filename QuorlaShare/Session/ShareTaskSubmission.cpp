// The session's task path: the add, and what its outcome or failure shows.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QLoggingCategory>
#include <QPointer>

#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppComposition/Share/ShareExtractionWriteFailure.h"
#include "AppComposition/Share/ShareTaskWriteFailure.h"
#include "AppComposition/Share/ShareTaskWriteOutcome.h"
#include "AppComposition/Share/ShareTaskWriter.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/Attachments/AttachmentByteSize.h"
#include "Files/AttachmentHTTPClient.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareMessages.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::share {
namespace {

// Holds the detail of unexpected failures, which the screen replaces with a general text.
Q_LOGGING_CATEGORY(shareTaskSubmissionLog, "quorla.share.task")

// The transfer functions of a new attachment client; they keep the clock its deadlines run on.
app_composition::TaskAttachmentUploadTransfer shareUploadTransfer(
    const std::shared_ptr<runtime::Clock>& clock) {
    // Both functions of the one client are moved into wrappers below. Each wrapper holds its own
    // share of the clock, because the client was given just a reference and either wrapper may
    // outlive the other.
    app_composition::TaskAttachmentUploadTransfer transfer =
        app_composition::attachmentHTTPUploadTransfer(files::AttachmentHTTPClient::create(*clock));
    return {
        .upload =
            [clock, upload = std::move(transfer.upload)](files::AttachmentHTTPRequest request,
                                                         std::string body, std::string operationID,
                                                         runtime::CancellationToken token) {
                return upload(std::move(request), std::move(body), std::move(operationID),
                              std::move(token));
            },
        .cancelUpload =
            [clock, cancel = std::move(transfer.cancelUpload)](
                std::optional<std::string> operationID) { return cancel(std::move(operationID)); }};
}

// The joined texts of what did not make it onto a created task, in the order shown.
std::vector<std::string> sharePartialFailureTexts(
    const app_composition::ShareTaskWriteOutcome& outcome, l10n::AppLocale locale) {
    std::vector<std::string> messages;
    // The combined case has to come first, or the due branch would take it and the assignees would
    // go unmentioned. A due date, an assignee and a file that all failed give two texts, not
    // three.
    if (outcome.dueFailed && outcome.assigneesFailed) {
        messages.push_back(l10n::AppShell::TaskList::dueAndAssigneeFailedMessage(locale));
    } else if (outcome.dueFailed) {
        messages.push_back(l10n::AppShell::TaskList::dueFailedMessage(locale));
    } else if (outcome.assigneesFailed) {
        messages.push_back(l10n::AppShell::TaskList::assigneeFailedMessage(locale));
    }
    // One text covers the files, however many of them failed.
    if (!outcome.attachmentFailures.empty()) {
        messages.push_back(l10n::AppShell::ShareTask::attachmentPartialFailure(locale));
    }
    return messages;
}

// The notice of a file the writer refused before sending anything; none for the limits of the
// count and the storage, which read as a failed create.
std::optional<std::string> shareFileFailureText(const app_composition::ShareTaskWriteFailure& error,
                                                l10n::AppLocale locale) {
    using Failure = app_composition::ShareTaskWriteFailure;
    if (const auto* size = std::get_if<Failure::FileSizeLimitExceeded>(&error.reason())) {
        return l10n::AppShell::TaskDetail::attachmentFileTooLargeMessage(
            locale,
            app_logic::AttachmentByteSize::of(size->limit).formatted(domain::toRawValue(locale)));
    }
    if (std::holds_alternative<Failure::UnsupportedFile>(error.reason()) ||
        std::holds_alternative<Failure::InvalidFile>(error.reason())) {
        return l10n::AppShell::TaskDetail::attachmentSelectionFailedMessage(locale);
    }
    // The caller replaces the empty result with the general text of a failed create.
    return std::nullopt;
}

// Whether `store` displays `message` as an error notice now.
bool showsShareError(const ui::NoticeStore& store, const std::string& message) {
    // The tone counts as well: the same words in a notice of another tone do not match.
    const std::optional<ui::AppNotice> shown = store.activeNotice();
    return shown && shown->tone == ui::NoticeTone::error && shown->message == message;
}

}  // namespace

// Checks that an add is possible, builds a writer for it and spawns the work, which ends in
// reportTaskResult or reportTaskFailure unless the session is gone by then. Where a check fails it
// returns silently, without calling `completion`.
void ShareSession::addTask(std::function<void()> completion) {
    // The flag stays set until a report clears it, so a second press during a running add stops
    // here.
    if (addingTask() || !online()) {
        return;
    }
    const std::optional<app_logic::ShareExtractionWorkspace> workspace = selectedWorkspace();
    // The code below dereferences the list, the input and the services without asking again, so
    // each of them has to be present at this point.
    if (!workspace || !selectedListID() || !rpc || !uploadClock || !uuids || !sharedInput()) {
        return;
    }
    // A selected list can be absent from the writable ones; nothing is sent for it then.
    const std::vector<domain::List> writable = workspace->writableLists();
    if (std::ranges::none_of(
            writable, [this](const domain::List& list) { return list.id == *selectedListID(); })) {
        return;
    }
    app_composition::TaskAttachmentUploadTransfer transfer = shareUploadTransfer(uploadClock);
    // The destinations carry no usage or limits of the workspace: the writer then allows what the
    // system handles, and the server decides.
    taskWriter = app_composition::ShareTaskWriter::create(
        rpc, {.workspace = workspace->workspace, .attachmentBytesUsed = 0, .limits = {}},
        std::string(domain::toRawValue(locale())), std::move(transfer.upload),
        std::move(transfer.cancelUpload), uuids, localUploadOrigin);
    // Set before the spawn: a report that ran during it would otherwise clear the flag first, and
    // this line would leave it set for good.
    setAddingTask(true);
    // The draft, the list and the files are taken as they are at the press, so later edits do not
    // reach a running add. The session is held weakly and may be destroyed meanwhile, while the
    // writer is shared and stays alive.
    addOperation =
        runtime::spawn([weak = QPointer<ShareSession>(this), writer = taskWriter, draft = draft(),
                        listID = *selectedListID(), files = sharedInput()->attachments(),
                        completion = std::move(completion)](
                           runtime::CancellationToken token) -> QCoro::Task<void> {
            if (!weak) {
                co_return;
            }
            // One of the two is set after the try. Reporting happens outside it, so an exception
            // from `completion` is not taken for a failed create.
            std::optional<app_composition::ShareTaskWriteOutcome> outcome;
            std::exception_ptr failure;
            try {
                auto adding = writer->add(draft, listID, files, token);
                outcome = co_await std::move(adding);
            } catch (...) {
                failure = std::current_exception();
            }
            // The session may have gone during the await, so it is asked for again before any use.
            if (!weak) {
                co_return;
            }
            if (outcome) {
                // The token is read after the await, which catches a cancellation that came too
                // late to stop the add.
                weak->reportTaskResult(*outcome, completion, token.isCancelled());
            } else {
                weak->reportTaskFailure(failure);
            }
        });
}

// Calls `completion` when everything was written. With a partial failure the share ends with the
// message instead, and `completion` is not called.
void ShareSession::reportTaskResult(const app_composition::ShareTaskWriteOutcome& outcome,
                                    const std::function<void()>& completion, bool cancelled) {
    // The task may exist by now, but nobody is left to tell: the flag is cleared and nothing is
    // shown.
    if (stopped || cancelled) {
        setAddingTask(false);
        return;
    }
    const std::vector<std::string> messages = sharePartialFailureTexts(outcome, locale());
    if (messages.empty()) {
        if (completion) {
            completion();
        }
    } else {
        std::string joined;
        // The blank line goes between texts only: "A" and "B" become "A\n\nB", and a single text
        // stays as it is.
        for (const std::string& message : messages) {
            joined += (joined.empty() ? "" : "\n\n") + message;
        }
        // The task already exists, so this ends the share rather than showing a notice over a form
        // that could add it again.
        endShareWith(*this, std::move(joined));
    }
    setAddingTask(false);
}

// Sorts the failure by its type. Some end the share, others show an error and leave the form for
// another try.
void ShareSession::reportTaskFailure(const std::exception_ptr& failure) {
    if (stopped) {
        setAddingTask(false);
        return;
    }
    const l10n::AppLocale shown = locale();
    try {
        // Rethrown so that the handlers can tell the types apart. A cancellation has an empty
        // handler: it shows nothing and goes on to clear the flag.
        std::rethrow_exception(failure);
    } catch (const runtime::CancellationError&) {
    } catch (const app_composition::ShareExtractionWriteFailure&) {
        // Whether the task was created is unknown here, and a second try could create it twice, so
        // the share ends.
        endShareWith(*this, l10n::AppShell::ShareExtraction::creationUncertain(shown));
    } catch (const app_composition::ShareTaskWriteFailure& error) {
        showShareError(*this, shareFileFailureText(error, shown)
                                  .value_or(l10n::AppShell::TaskList::createFailedMessage(shown)));
    } catch (const app_logic::AIExtractionFailure& error) {
        // Null for any reason other than a rejection; just a rejection brings a message that is
        // shown word for word.
        const auto* rejected =
            std::get_if<app_logic::AIExtractionFailure::Rejected>(&error.reason());
        if (rejected == nullptr) {
            showShareError(*this, l10n::AppShell::TaskList::createFailedMessage(shown));
        } else if (!showsShareError(notices(), rejected->message)) {
            // The transport offers a push's server message as this very notice: shown again, it
            // would leave and come back.
            showShareError(*this, rejected->message);
        }
    } catch (const std::exception& error) {
        qCWarning(shareTaskSubmissionLog) << "the task was not created:" << error.what();
        showShareError(*this, l10n::AppShell::TaskList::createFailedMessage(shown));
    } catch (...) {
        qCWarning(shareTaskSubmissionLog) << "the task was not created";
        showShareError(*this, l10n::AppShell::TaskList::createFailedMessage(shown));
    }
    // Reached after each handler, since none of them returns, so the form can add again.
    setAddingTask(false);
}

}  // namespace quorla::share
