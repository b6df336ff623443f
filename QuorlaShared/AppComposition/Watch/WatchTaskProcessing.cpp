// `WatchTaskWriter::processNext`: one journalled request to local tasks and a receipt.
#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "AppComposition/Watch/WatchTaskWriterShared.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"
#include "Persistence/Widget/WidgetCompletionError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace watch_task_processing {
namespace {

using app_logic::WatchTaskMutationAction;
using Result = app_logic::WatchTaskMutationResult;
using Pending = WatchTaskJournal::Pending;

// Unwraps the value or throws the error as an exception. `resultOf` catches `DomainError` and
// records `Failed`, so an identifier that cannot be built ends its request with a receipt instead
// of leaving it pending.
template <class T>
T valueOrThrowDomain(std::expected<T, domain::DomainError> value) {
    if (!value) {
        throw std::move(value.error());
    }
    return *std::move(value);
}

// The comparison is exact: "ja" gives the Japanese hint, while "ja-JP" or "JA" gives none.
sync::ReadingLanguageHint watchReadingLanguageHint(const app_logic::WatchTaskDraft& draft) {
    return draft.locale == "ja" ? sync::ReadingLanguageHint::ja : sync::ReadingLanguageHint::none;
}

// The lower-case text of the request's id: its own operation ids and the split's deletion.
std::string operationBase(const app_logic::WatchTaskMutation& request) {
    // Derived from the request's id alone, so a second run of a still pending request names the
    // same operations as the first.
    return rpc_contract::uuidString(request.id, rpc_contract::UuidLetterCase::lower);
}

// A task to write with its operation ids: `operation` and `operation` followed by "-due".
persistence::WatchTaskWrite taskWrite(domain::TaskId taskID, const std::string& operation) {
    // The title stays empty here and the due date unset; both callers fill them in before the
    // write.
    return {
        .taskID = std::move(taskID),
        .operationID = valueOrThrowDomain(sync::SyncIdentifiers::createLocalOperationId(operation)),
        .scheduleOperationID =
            valueOrThrowDomain(sync::SyncIdentifiers::createLocalOperationId(operation + "-due")),
        .title = {}};
}

// What a failed extraction records.
Result extractionResult(const std::exception_ptr& failure) {
    // Rethrows the stored exception just to sort it by type. Each path returns a result, so a
    // failed extraction finishes the request and is not tried again.
    try {
        std::rethrow_exception(failure);
    } catch (const app_logic::AIExtractionFailure& extraction) {
        if (extraction.is<app_logic::AIExtractionFailure::AccountLinkRequired>()) {
            return {Result::RequiresAccount{}};
        }
        if (extraction.is<app_logic::AIExtractionFailure::LimitExceeded>()) {
            return {Result::MonthlyLimit{}};
        }
        return {Result::Failed{}};
    } catch (const app_logic::RPCFailure& call) {
        using Reason = app_logic::RPCFailure;
        const auto& reason = call.reason();
        if (std::holds_alternative<Reason::AuthenticationRejected>(reason)) {
            return {Result::RequiresAccount{}};
        }
        // These two refusals count as `Failed`; the other reasons not named here fall through to
        // `Unavailable`.
        if (std::holds_alternative<Reason::InvalidRequest>(reason) ||
            std::holds_alternative<Reason::ClientUpdateRequired>(reason)) {
            return {Result::Failed{}};
        }
        return {Result::Unavailable{}};
    } catch (...) {
        return {Result::Unavailable{}};
    }
}

// The pending entry of `id` in `journal`; `accountUnavailable` when it has gone.
Pending& pendingEntry(WatchTaskJournal& journal, const rpc_contract::Uuid& id) {
    // The reference points into `journal.pending` and holds only until that vector changes, so use
    // it inside the same edit. The exception thrown for a missing entry makes `resultOf` answer
    // none, and no receipt is written.
    const auto found = std::ranges::find_if(
        journal.pending, [&id](const Pending& entry) { return entry.request.id == id; });
    if (found == journal.pending.end()) {
        throw persistence::WidgetCompletionError::accountUnavailable;
    }
    return *found;
}

// Whether an earlier split already replaced the draft's task.
bool replacedBySplit(const WatchTaskJournal& journal, const app_logic::WatchTaskDraft& draft) {
    // Looks for a `Split` receipt with the same task and the same workspace. Without this check, a
    // request arriving late for that task would write it again after the split had deleted it.
    return std::ranges::any_of(
        journal.completed, [&draft](const WatchTaskJournal::Completed& entry) {
            return entry.taskID == draft.taskID && entry.workspaceID == draft.workspaceID &&
                   std::holds_alternative<Result::Split>(entry.receipt.result.value);
        });
}

// One request of one `processNext` call. Lives in that call's frame, which awaits each step.
class WatchRequestRun {
public:
    // The writer is held weakly and the shared part strongly: ports and journal stay usable for a
    // step already on a worker thread, while the release of the writer can still be noticed.
    WatchRequestRun(std::weak_ptr<WatchTaskWriter> writer,
                    std::shared_ptr<const WatchTaskWriter::Shared> shared,
                    WatchTaskWriter::Extract extract)
        : writer_(std::move(writer)), shared_(std::move(shared)), extract_(std::move(extract)) {}

    // Throws `CancellationError` once the writer has been released.
    void checkWriter() const {
        // Must be repeated after an await, because the writer can be released while the coroutine
        // is suspended.
        if (writer_.expired()) {
            throw runtime::CancellationError();
        }
    }

    // Does not check the writer itself; both callers do so once the journal has arrived.
    QCoro::Task<WatchTaskJournal> readJournal(std::string userID) const {
        auto reading = [shared = shared_, userID = std::move(userID)] {
            return shared->journal.read(userID);
        };
        co_return co_await runtime::offload(std::move(reading));
    }

    // `edit` runs on a worker thread while the caller is suspended, so it may refer to locals of
    // the awaiting frame. The writer is checked after the update: if it was released meanwhile
    // this throws, yet the journal change stays stored.
    QCoro::Task<void> updateJournal(std::string userID,
                                    std::function<bool(WatchTaskJournal&)> edit) const {
        auto updating = [shared = shared_, userID = std::move(userID), edit = std::move(edit)] {
            shared->journal.update(userID, edit);
        };
        co_await runtime::offload(std::move(updating));
        checkWriter();
    }

    // False both when nobody is signed in and when it is another user.
    QCoro::Task<bool> signedIn(std::string userID) const {
        auto asking = shared_->ports.currentUserID();
        const std::optional<std::string> current = co_await std::move(asking);
        checkWriter();
        co_return current.has_value() && *current == userID;
    }

    // The request's result; the database and domain failures of its writes are thrown.
    QCoro::Task<Result> process(Pending request) {
        // Refers into `request`, so it must not be used once `request` is moved into `split` at
        // the end.
        const app_logic::WatchTaskDraft& draft = request.request.draft;
        domain::TaskId taskID = valueOrThrowDomain(domain::Identifiers::createTaskId(draft.taskID));
        const bool isSplit = request.request.action == WatchTaskMutationAction::split;
        auto reading = readJournal(draft.userID);
        // The task no longer exists as such, so nothing is written. A plain request still gets
        // `Applied`, which takes it out of the queue; a split gets `Failed`, as there is nothing
        // left to split.
        if (replacedBySplit(co_await std::move(reading), draft)) {
            checkWriter();
            co_return isSplit ? Result{Result::Failed{}} : Result{Result::Applied{}};
        }
        checkWriter();
        // Must come before the write below. An earlier run may have stored the replacements and
        // deleted the original but ended before its receipt, which `replacedBySplit` cannot see;
        // writing the draft again would then bring the original back.
        if (request.aiStarted) {
            auto recovering = recoverSplit(request);
            co_return co_await std::move(recovering);
        }
        // A split needs two sets of ids, because its closing deletion uses the request's id. With
        // task "t1" and request "r1", a plain request writes under "r1" and "r1-due"; a split
        // writes the original under "t1" and "t1-due", then deletes it under "r1".
        persistence::WatchTaskWrite own =
            taskWrite(taskID, isSplit ? taskID.value : operationBase(request.request));
        own.title = draft.title;
        own.due = draft.due;
        own.origin = sync::TaskCreationOrigin::manual;
        own.readingLanguageHint = watchReadingLanguageHint(draft);
        std::vector<persistence::WatchTaskWrite> creates;
        creates.push_back(std::move(own));
        // The original is stored before the extraction is tried, so a split that ends in
        // `MonthlyLimit`, `Failed` or `NoCandidates` still leaves the user with the task as
        // entered.
        auto writing = write(draft, std::move(creates), std::nullopt, std::nullopt);
        co_await std::move(writing);
        if (!isSplit) {
            co_return Result{Result::Applied{}};
        }
        auto splitting = split(std::move(request), std::move(taskID));
        co_return co_await std::move(splitting);
    }

    // Also filled when the result is a failure: a split that found nothing has still written its
    // original, and that has to be pushed.
    [[nodiscard]] const std::vector<sync::LocalOperationId>& written() const { return written_; }

private:
    // An earlier run started the extraction: it is never asked again.
    QCoro::Task<Result> recoverSplit(const Pending& request) const {
        // Works out from the journal and the database how far the earlier run came. It adds
        // nothing to `written_`, so `processNextWith` pushes nothing after a recovery.
        const app_logic::WatchTaskDraft& draft = request.request.draft;
        std::vector<domain::TaskId> replacements;
        for (const std::string& id : request.replacementTaskIDs) {
            replacements.push_back(valueOrThrowDomain(domain::Identifiers::createTaskId(id)));
        }
        // No ids: the replacements were never written.
        auto checking = [shared = shared_, draft, replacements] {
            return withWatchSession(
                shared->ports, draft.userID, [&](persistence::AccountDatabaseSession& session) {
                    return !replacements.empty() &&
                           session.driver->hasWatchTaskRecords(
                               domain::WorkspaceId{draft.workspaceID}, replacements);
                });
        };
        const bool stored = co_await runtime::offload(std::move(checking));
        checkWriter();
        co_return stored ? Result{Result::Split{static_cast<std::int64_t>(replacements.size())}}
                         : Result{Result::Unavailable{}};
    }

    QCoro::Task<Result> split(Pending request, domain::TaskId taskID) {
        const app_logic::WatchTaskDraft draft = request.request.draft;
        // None means there is no local limit to apply. With a limit of 10 and 10 used this month,
        // 0 remain and the request ends here without calling the extraction; with 3 used, 7 remain
        // and it goes on.
        const auto remaining = watchRemainingTextExtractions(
            shared_->ports.workspaceAllowance(domain::WorkspaceId{draft.workspaceID}),
            shared_->ports.wallClock->nowMilliseconds());
        if (remaining && *remaining == 0) {
            co_return Result{Result::MonthlyLimit{}};
        }
        // The blank test looks at the trimmed text, but the length counts the text as sent,
        // surrounding spaces included. A text of exactly `kTextScalarLimit` scalars is accepted.
        if (domain::trimWhitespaceAndLineBreaks(draft.originalText).empty() ||
            domain::scalarCount(draft.originalText) >
                app_logic::AIExtractionLogic::kTextScalarLimit) {
            co_return Result{Result::Failed{}};
        }
        // Stored before the extraction is asked for: if the run ends at any later point, the next
        // one sees `aiStarted` and goes to `recoverSplit` instead of asking twice. Since the text
        // will not be sent again, it is cleared from the journal, while the local `draft` keeps it
        // for the call below.
        std::function<bool(WatchTaskJournal&)> starting = [request](WatchTaskJournal& journal) {
            Pending& entry = pendingEntry(journal, request.request.id);
            entry.aiStarted = true;
            entry.request = request.request;
            entry.request.draft.originalText.clear();
            return true;
        };
        auto marking = updateJournal(draft.userID, std::move(starting));
        co_await std::move(marking);

        std::vector<rpc_contract::AIExtractedCandidate> candidates;
        std::exception_ptr failure;
        // The failure is kept rather than handled in the catch, so that the writer is checked
        // first: a writer released during the extraction ends the call as cancelled and records no
        // result.
        try {
            auto extracting = extract_(draft);
            candidates = co_await std::move(extracting);
        } catch (...) {
            failure = std::current_exception();
        }
        checkWriter();
        if (failure) {
            co_return extractionResult(failure);
        }
        if (candidates.empty()) {
            co_return Result{Result::NoCandidates{}};
        }
        // The account may have changed during the extraction. Throwing leaves the request pending
        // with `aiStarted` set and no replacement ids, so the next run answers `Unavailable`.
        auto asking = signedIn(draft.userID);
        if (!co_await std::move(asking)) {
            throw persistence::WidgetCompletionError::accountUnavailable;
        }

        // Also passed to `initialSubtasks` below, so subtasks get their ids from the same source
        // and in the same lower-case form.
        const auto newID = [uuids = shared_->ports.uuids] {
            return domain::asciiLowercased(uuids->generate());
        };
        std::vector<persistence::WatchTaskWrite> writes;
        std::vector<std::string> replacementIDs;
        for (const rpc_contract::AIExtractedCandidate& candidate : candidates) {
            // One new id serves as both the task's id and its operation's: "a1" gives task "a1"
            // with operations "a1" and "a1-due".
            const std::string id = newID();
            persistence::WatchTaskWrite write =
                taskWrite(valueOrThrowDomain(domain::Identifiers::createTaskId(id)), id);
            write.title = candidate.title;
            write.note = candidate.memo;
            write.due = candidate.due;
            write.subtasks = valueOrThrowDomain(
                app_logic::AIExtractionLogic::initialSubtasks(candidate.subtasks, newID));
            write.origin = sync::TaskCreationOrigin::ai;
            write.readingLanguageHint = watchReadingLanguageHint(draft);
            replacementIDs.push_back(id);
            writes.push_back(std::move(write));
        }
        // The ids must reach the journal before the tasks reach the database. In the other order,
        // a run ending between the two would leave stored replacements that `recoverSplit` has no
        // ids to look for.
        std::function<bool(WatchTaskJournal&)> choosing =
            [id = request.request.id, replacementIDs](WatchTaskJournal& journal) {
                pendingEntry(journal, id).replacementTaskIDs = replacementIDs;
                return true;
            };
        auto storing = updateJournal(draft.userID, std::move(choosing));
        co_await std::move(storing);
        // Counted now because `writes` is moved away by the call below.
        const auto count = static_cast<std::int64_t>(writes.size());
        auto deletionID = valueOrThrowDomain(
            sync::SyncIdentifiers::createLocalOperationId(operationBase(request.request)));
        // The replacements and the deletion of the original go into one `writeWatchTasks` call,
        // not two separate ones.
        auto replacing = write(draft, std::move(writes), std::move(taskID), std::move(deletionID));
        co_await std::move(replacing);
        co_return Result{Result::Split{count}};
    }

    // One `writeWatchTasks` in the draft's workspace and list; the ids written are kept.
    QCoro::Task<void> write(const app_logic::WatchTaskDraft& draft,
                            std::vector<persistence::WatchTaskWrite> creates,
                            std::optional<domain::TaskId> deleting,
                            std::optional<sync::LocalOperationId> deletionID) {
        // The closure owns copies of all it needs, because it runs on a worker thread. The inner
        // body can capture by reference, since `withWatchSession` runs it before returning.
        auto writing = [shared = shared_, draft, creates = std::move(creates),
                        deleting = std::move(deleting), deletionID = std::move(deletionID)] {
            return withWatchSession(
                shared->ports, draft.userID, [&](persistence::AccountDatabaseSession& session) {
                    return session.driver->writeWatchTasks(
                        domain::UserId{draft.userID}, domain::WorkspaceId{draft.workspaceID},
                        domain::ListId{draft.listID}, creates, deleting, deletionID);
                });
        };
        const auto ids = co_await runtime::offload(std::move(writing));
        checkWriter();
        // Appended in the order of the writes, so the original's operations come before those of
        // its replacements; the push follows this order.
        written_.insert(written_.end(), ids.begin(), ids.end());
    }

    std::weak_ptr<WatchTaskWriter> writer_;
    std::shared_ptr<const WatchTaskWriter::Shared> shared_;
    WatchTaskWriter::Extract extract_;
    std::vector<sync::LocalOperationId> written_;
};

// The result of the request, or none when it must stay pending without a receipt.
QCoro::Task<std::optional<Result>> resultOf(WatchRequestRun& run, Pending request) {
    // Decides which failures end the request and which leave it pending. `accountUnavailable`
    // gives none, other completion errors and domain errors give `Failed`, and any other exception
    // passes through to the caller with no receipt written.
    std::optional<Result> result;
    bool stays = false;
    try {
        auto processing = run.process(std::move(request));
        result = co_await std::move(processing);
    } catch (const persistence::WidgetCompletionError& error) {
        stays = error == persistence::WidgetCompletionError::accountUnavailable;
        result = Result{Result::Failed{}};
    } catch (const domain::DomainError&) {
        result = Result{Result::Failed{}};
    }
    co_return stays ? std::nullopt : result;
}

// Called once after the receipt and again after the push, so widgets and the application reload
// for both changes.
void tellWatchChange(const WatchTaskWriterPorts& ports) {
    ports.timelines->reloadAllTimelines();
    ports.postDatabaseChanged();
}

// The parameters are taken by value because the coroutine's frame must own them across its
// suspensions. It holds `shared` and `turn` strongly but the writer weakly, so a running call does
// not keep the writer alive.
QCoro::Task<bool> processNextWith(std::weak_ptr<WatchTaskWriter> writer,
                                  std::shared_ptr<const WatchTaskWriter::Shared> shared,
                                  std::shared_ptr<runtime::AsyncMutex> turn, std::string userID,
                                  WatchTaskWriter::Extract extract,
                                  WatchTaskWriter::BackgroundRPC backgroundRPC,
                                  std::function<QCoro::Task<void>()> onReceiptRecorded,
                                  runtime::CancellationToken token) {
    auto locking = turn->lock();
    // Held until the coroutine ends, the push included. A second call for the same user therefore
    // reads the journal only after this one has recorded its receipt or given up.
    const runtime::AsyncMutex::Guard held = co_await std::move(locking);
    WatchRequestRun run(writer, shared, std::move(extract));
    run.checkWriter();
    auto reading = run.readJournal(userID);
    // A snapshot: requests may still be enqueued while this one is processed, so the receipt below
    // edits a newly read journal and not this copy.
    const WatchTaskJournal journal = co_await std::move(reading);
    run.checkWriter();
    if (journal.pending.empty()) {
        co_return false;
    }
    // The front is the oldest entry, as `enqueue` appends at the back.
    const Pending request = journal.pending.front();
    auto asking = run.signedIn(userID);
    if (!co_await std::move(asking)) {
        co_return false;
    }
    auto processing = resultOf(run, request);
    const std::optional<Result> result = co_await std::move(processing);
    if (!result) {
        co_return false;
    }
    // Asked again because processing may have taken long. If the user has changed, no receipt is
    // written, although the tasks may already be stored; the request stays pending and a later
    // call takes it up again.
    auto askingAgain = run.signedIn(userID);
    if (!co_await std::move(askingAgain)) {
        co_return false;
    }
    const app_logic::WatchTaskDraft& draft = request.request.draft;
    // Capturing locals by reference works because this frame stays suspended until the edit has
    // run.
    std::function<bool(WatchTaskJournal&)> completing = [&request, &draft,
                                                         &result](WatchTaskJournal& journal) {
        // Removal and receipt belong to one edit, so the request does not drop out of the journal
        // or appear in both lists between two updates. It is matched by id, since the list may
        // have grown meanwhile.
        std::erase_if(journal.pending, [&request](const Pending& entry) {
            return entry.request.id == request.request.id;
        });
        journal.completed.push_back({.taskID = draft.taskID,
                                     .workspaceID = draft.workspaceID,
                                     .receipt = {.id = request.request.id, .result = *result}});
        return true;
    };
    auto recording = run.updateJournal(userID, std::move(completing));
    co_await std::move(recording);

    // The receipt is recorded: from here on nothing fails the call.
    tellWatchChange(shared->ports);
    auto telling = onReceiptRecorded();
    co_await std::move(telling);
    // Still true, since the answer concerns the receipt and not the push. `written` is empty for a
    // recovered split or for a task that an earlier split replaced.
    if (token.isCancelled() || writer.expired() || run.written().empty()) {
        co_return true;
    }
    std::shared_ptr<app_logic::TaskAppRPC> rpc;
    // Without a client the push is left out; the receipt and the local tasks stand.
    try {
        auto askingClient = backgroundRPC(draft);
        rpc = co_await std::move(askingClient);
    } catch (...) {
        rpc.reset();
    }
    if (!rpc || writer.expired()) {
        co_return true;
    }
    auto pushing =
        pushWatchTaskOperations(shared, writer, run.written(), userID, std::move(rpc), token);
    co_await std::move(pushing);
    // Runs even when the push stopped early, because some entries may have been sent by then.
    tellWatchChange(shared->ports);
    co_return true;
}

}  // namespace
}  // namespace watch_task_processing

QCoro::Task<bool> WatchTaskWriter::processNext(std::string userID, Extract extract,
                                               BackgroundRPC backgroundRPC,
                                               std::function<QCoro::Task<void>()> onReceiptRecorded,
                                               runtime::CancellationToken token) {
    // The lookup must precede the move of `userID` below. This function is no coroutine, so the
    // map is touched only during the call itself; the running operation gets its own `shared_ptr`
    // to the mutex and does not depend on the map afterwards.
    auto& turn = processing_[userID];
    if (!turn) {
        turn = std::make_shared<runtime::AsyncMutex>();
    }
    return watch_task_processing::processNextWith(
        weak_from_this(), shared_, turn, std::move(userID), std::move(extract),
        std::move(backgroundRPC), std::move(onReceiptRecorded), std::move(token));
}

}  // namespace quorla::app_composition
