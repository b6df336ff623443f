// What a watch task writer's running operations share with it: the ports, the journal files and
// the short database use. Only the writer's own sources include it.
#pragma once

#include <string>
#include <utility>

#include "AppComposition/Watch/WatchTaskJournal.h"
#include "AppComposition/Watch/WatchTaskWriter.h"

namespace quorla::app_composition {

struct WatchTaskWriter::Shared {
    WatchTaskWriterPorts ports;
    WatchTaskJournalFiles journal;
};

// Opens the user's session, runs `body` on it and closes its pool whatever `body` did, dropping
// a failure of the close; what `body` or the opening throws propagates. Blocking.
template <class Body>
auto withWatchSession(const WatchTaskWriterPorts& ports, const std::string& userID, Body&& body) {
    persistence::AccountDatabaseSession session = ports.openSession(userID);
    const auto closeQuietly = [&session] {
        try {
            session.close();
        } catch (...) {
            // The work is committed or failed already; the close changes neither.
        }
    };
    try {
        auto result = std::forward<Body>(body)(session);
        closeQuietly();
        return result;
    } catch (...) {
        closeQuietly();
        throw;
    }
}

// Pushes the entries of `operationIDs` in order, as `WatchTaskWriter::processNext` says; never
// throws.
[[nodiscard]] QCoro::Task<void> pushWatchTaskOperations(
    std::shared_ptr<const WatchTaskWriter::Shared> shared, std::weak_ptr<WatchTaskWriter> writer,
    std::vector<sync::LocalOperationId> operationIDs, std::string userID,
    std::shared_ptr<app_logic::TaskAppRPC> rpc, runtime::CancellationToken token);

}  // namespace quorla::app_composition
