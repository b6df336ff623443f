/*
 * Takes requests into the per-user journal and reads their receipts back out. Both operations are
 * free coroutines that hold only the shared ports and journal files, so they can finish after the
 * writer itself is released. File work goes to a worker thread, and the edit that adds a request
 * also decides whether it is new, waiting or already answered.
 */
#include "AppComposition/Watch/WatchTaskWriter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "AppComposition/Watch/WatchTaskWriterShared.h"
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace {

// Journals `mutation` as `enqueue` says; false when nothing changes.
bool journalRequest(WatchTaskJournal& journal, const app_logic::WatchTaskMutation& mutation) {
    // Only the id is compared: a repeated request with a changed draft does not alter the one
    // already waiting.
    if (std::ranges::any_of(journal.pending, [&](const WatchTaskJournal::Pending& entry) {
            return entry.request.id == mutation.id;
        })) {
        return false;
    }
    const auto completed = std::ranges::find_if(
        journal.completed,
        [&](const WatchTaskJournal::Completed& entry) { return entry.receipt.id == mutation.id; });
    if (completed != journal.completed.end()) {
        // Copied first, because `erase` invalidates the iterator. At the end of the list the old
        // receipt is again among the latest that `receipts` returns, so a watch repeating its
        // request can find the answer without a second run.
        WatchTaskJournal::Completed moved = *completed;
        journal.completed.erase(completed);
        journal.completed.push_back(std::move(moved));
        return true;
    }
    journal.pending.push_back({.request = mutation, .aiStarted = false, .replacementTaskIDs = {}});
    return true;
}

QCoro::Task<void> enqueueWith(std::shared_ptr<const WatchTaskWriter::Shared> shared,
                              app_logic::WatchTaskMutation mutation) {
    auto journalling = [shared, mutation = std::move(mutation)] {
        shared->journal.update(mutation.draft.userID, [&mutation](WatchTaskJournal& journal) {
            return journalRequest(journal, mutation);
        });
    };
    co_await runtime::offload(std::move(journalling));
}

QCoro::Task<std::vector<app_logic::WatchTaskMutationReceipt>> receiptsWith(
    std::shared_ptr<const WatchTaskWriter::Shared> shared, std::string userID, std::int64_t limit) {
    if (limit < 0) {
        // Rejected before the cast below, which would turn -1 into a huge count and return every
        // receipt.
        throw std::invalid_argument("a negative receipt limit");
    }
    auto reading = [shared, userID = std::move(userID)] { return shared->journal.read(userID); };
    const WatchTaskJournal journal = co_await runtime::offload(std::move(reading));
    // With 5 completed entries and a limit of 3, the loop starts at index 2 and copies three
    // receipts; with a limit of 10 it copies all 5.
    const std::size_t count = std::min(journal.completed.size(), static_cast<std::size_t>(limit));
    std::vector<app_logic::WatchTaskMutationReceipt> receipts;
    receipts.reserve(count);
    for (auto entry = journal.completed.end() - static_cast<std::ptrdiff_t>(count);
         entry != journal.completed.end(); ++entry) {
        receipts.push_back(entry->receipt);
    }
    co_return receipts;
}

}  // namespace

std::shared_ptr<WatchTaskWriter> WatchTaskWriter::create(WatchTaskWriterPorts ports) {
    if (!ports.postDatabaseChanged) {
        ports.postDatabaseChanged = [] { WidgetDatabaseNotifications::post(); };
    }
    // `make_shared` cannot reach the private constructor. The object must be owned by a
    // `shared_ptr`, since `processNext` relies on `weak_from_this`.
    return std::shared_ptr<WatchTaskWriter>(new WatchTaskWriter(std::move(ports)));
}

WatchTaskWriter::WatchTaskWriter(WatchTaskWriterPorts ports) {
    // Built before `ports` is moved, as it needs `journalDirectory` from it.
    WatchTaskJournalFiles journal(ports.journalDirectory);
    shared_ = std::make_shared<const Shared>(
        Shared{.ports = std::move(ports), .journal = std::move(journal)});
}

QCoro::Task<void> WatchTaskWriter::enqueue(app_logic::WatchTaskMutation mutation) {
    return enqueueWith(shared_, std::move(mutation));
}

QCoro::Task<std::vector<app_logic::WatchTaskMutationReceipt>> WatchTaskWriter::receipts(
    std::string userID, std::int64_t limit) {
    return receiptsWith(shared_, std::move(userID), limit);
}

}  // namespace quorla::app_composition
