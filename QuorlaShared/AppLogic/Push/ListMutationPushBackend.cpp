/*
 * Connects the list outbox with the client that sends its mutations. `prepare` fetches a batch,
 * `push` sends entries and turns the results into resolutions, `settle` and `retryInFlight` hand
 * entries back to the outbox, and `didSettle` tells the rest of the app. Failures leave `prepare`
 * and `push` as exceptions, apart from one refusal that `push` treats as an answer.
 */
#include "AppLogic/Push/ListMutationPushBackend.h"

#include <exception>
#include <optional>

#include "AppLogic/Push/OutboxPushSteps.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {
namespace {

using ListEntry = ListMutationPushBackend::Entry;

// The answer the server's refusal stands for: a lone deletion of a list with its tasks refused as
// an invalid request (reason INVALID_REQUEST) is a rejection for an unknown reason.
std::optional<std::vector<sync::ListMutationResult>> refusedLoneDeletionAnswer(
    const std::vector<ListEntry>& entries, const std::exception_ptr& failure) {
    // A refusal covers the whole request, so it can be pinned on a mutation only when that
    // mutation was sent alone.
    if (entries.size() != 1 ||
        !std::holds_alternative<sync::ListMutationCommand::DeleteListWithTasks>(
            entries.front().mutation.command.value)) {
        return std::nullopt;
    }
    try {
        // An exception_ptr cannot be inspected directly, so the failure is rethrown to learn its
        // type. Any other type ends in the empty handler and gives no answer, just like an
        // RPCFailure for another reason.
        std::rethrow_exception(failure);
    } catch (const RPCFailure& rpcFailure) {
        const auto* invalid = std::get_if<RPCFailure::InvalidRequest>(&rpcFailure.reason());
        if (invalid && invalid->detail &&
            invalid->detail->reason() == taskapp::v1::TASK_APP_ERROR_REASON_INVALID_REQUEST) {
            // The result names the entry's own operation, so `push` can pass it through the same
            // check as a result from the server.
            return std::vector<sync::ListMutationResult>{
                {sync::ListMutationResult::Rejected{entries.front().mutation.localOperationId,
                                                    sync::ListMutationRejectionReason::unknown}}};
        }
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<PreparedPush<ListEntry>> ListMutationPushBackend::prepare() {
    auto preparing = bindings_.outbox->prepareNextBatch(bindings_.measureRequestBytes);
    auto prepared = co_await std::move(preparing);
    if (!prepared) {
        throw prepared.error();
    }
    PreparedPush<Entry> result{.entries = std::nullopt,
                               .corruptRows = std::move(prepared->corruptRows)};
    // Without a batch `entries` stays absent, but the corrupt rows are still reported: one call
    // can find bad rows and nothing to send.
    if (prepared->value) {
        result.entries = std::move(prepared->value->entries);
    }
    co_return result;
}

QCoro::Task<std::vector<ListEntry>> ListMutationPushBackend::pushable(std::vector<Entry> entries) {
    return pushableInOrder(bindings_.outbox, bindings_.pendingTaskMutations, std::move(entries));
}

QCoro::Task<std::vector<ListMutationPushBackend::Resolution>> ListMutationPushBackend::push(
    std::vector<Entry> entries, runtime::CallContext context) {
    std::vector<sync::ListMutationResult> results;
    std::exception_ptr failure;
    try {
        // `entries` is not moved, because both the refusal check and the resolutions below still
        // need it.
        auto pushing = bindings_.client->push(entries, std::move(context));
        results = co_await std::move(pushing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto answer = refusedLoneDeletionAnswer(entries, failure);
        if (!answer) {
            // The original failure is replaced by this one error, so callers cannot tell a lost
            // connection from a refusal.
            throw PushWorkerError::pushFailed;
        }
        results = std::move(*answer);
    }
    // Stands outside the try block, so an error thrown while the results are checked is not turned
    // into `pushFailed`.
    co_return checkedResolutions(entries, results,
                                 sync::ListMutationResultLogic::settleListOutboxEntry);
}

// List mutations have no effect to apply entry by entry; their follow-up happens once for the
// batch, in `didSettle`.
QCoro::Task<void> ListMutationPushBackend::applyEffect(Entry, Resolution) {
    co_return;
}

QCoro::Task<void> ListMutationPushBackend::settle(std::vector<Resolution> resolutions,
                                                  double nowMilliseconds) {
    return settleInOutbox(bindings_.outbox, std::move(resolutions), nowMilliseconds);
}

QCoro::Task<void> ListMutationPushBackend::retryInFlight(std::vector<Entry> entries) {
    return retryInOutbox(bindings_.outbox, std::move(entries));
}

QCoro::Task<void> ListMutationPushBackend::didSettle(std::vector<Entry>,
                                                     std::vector<Resolution> resolutions) {
    // However many deletions in the batch hit the limit, they lead to one report: three such
    // rejections still call `listDeletionLimitExceeded` once.
    const bool limitExceeded = std::ranges::any_of(resolutions, [](const Resolution& resolution) {
        const auto* rejected = std::get_if<Resolution::PermanentlyRejected>(&resolution.value);
        return rejected &&
               rejected->reason == sync::ListMutationRejectionReason::listTaskDeleteLimitExceeded;
    });
    if (limitExceeded) {
        auto reporting = bindings_.listDeletionLimitExceeded();
        co_await std::move(reporting);
    }
    if (needsFullSync(resolutions)) {
        // Started without `co_await`, unlike the reports before and after it.
        startFullSync(bindings_.fullSync);
    }
    // Sent whatever the resolutions were, while the two steps above depend on them.
    auto reporting = bindings_.pendingMutationsChanged();
    co_await std::move(reporting);
}

}  // namespace quorla::app_logic
