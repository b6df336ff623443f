/*
 * Sends the outbox entries that one processed watch request left behind, one after another. For
 * each operation id, a worker thread opens the account database and claims the entry, and the
 * sender then delivers it before the next id is looked at. One lease and one deadline, both fixed
 * at the start, cover the whole loop. An entry that cannot be claimed is skipped, while a send
 * that answers false ends the loop.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "AppComposition/Watch/WatchTaskWriterShared.h"
#include "AppComposition/Widget/WidgetTaskMutationSender.h"
#include "AppLogic/Push/RPCMutationPushClients.h"
#include "Domain/Text/AsciiCase.h"
#include "Runtime/Offload.h"

namespace quorla::app_composition {
namespace {

// The push of one call is bounded by this much monotonic time from its start.
constexpr double kWatchPushAllowanceMilliseconds = 20000;

// Claims the queued entry under the lease when it is the next of its workspace; none otherwise,
// and for any failure (the next id is tried). Blocking.
std::optional<sync::InFlightTaskOutboxEntry> claimWatchEntry(
    const WatchTaskWriterPorts& ports, const std::string& userID,
    const sync::LocalOperationId& operationID, const local_db::WidgetTaskMutationLease& lease) {
    // Catching everything here turns a database failure into a skipped id, so one bad entry does
    // not stop those after it.
    try {
        return withWatchSession(ports, userID, [&](persistence::AccountDatabaseSession& session) {
            return session.driver->prepareWidgetTaskMutation(operationID, lease, true);
        });
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QCoro::Task<void> pushWatchTaskOperations(std::shared_ptr<const WatchTaskWriter::Shared> shared,
                                          std::weak_ptr<WatchTaskWriter> writer,
                                          std::vector<sync::LocalOperationId> operationIDs,
                                          std::string userID,
                                          std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                          runtime::CancellationToken token) {
    const WatchTaskWriterPorts& ports = shared->ports;
    const WidgetTaskMutationSender sender{
        .openSession = [shared, userID] { return shared->ports.openSession(userID); },
        .nowMilliseconds = [clock =
                                ports.wallClock] { return std::floor(clock->nowMilliseconds()); },
        .client = std::make_shared<app_logic::RPCTaskMutationPushClient>(std::move(rpc)),
        .monotonicClock = ports.monotonicClock};
    // Not extended per entry: a push starting at 5000 ends at 25000, however many entries remain.
    const double deadline =
        ports.monotonicClock->nowMilliseconds() + kWatchPushAllowanceMilliseconds;
    // The random token marks the claims of this one call. The expiry is in wall-clock time,
    // rounded down to a whole millisecond, and is not renewed between entries.
    const local_db::WidgetTaskMutationLease lease{
        .ownerToken = domain::asciiLowercased(ports.uuids->generate()),
        .expiresAtMilliseconds = std::floor(ports.wallClock->nowMilliseconds()) +
                                 local_db::WidgetTaskMutationLease::durationMilliseconds};
    for (const sync::LocalOperationId& operationID : operationIDs) {
        // Checked before each claim, so no new entry is taken once the push has to stop. Reaching
        // the deadline exactly already counts as too late.
        if (token.isCancelled() || writer.expired() ||
            !(ports.monotonicClock->nowMilliseconds() < deadline)) {
            co_return;
        }
        auto claiming = [shared, userID, operationID, lease] {
            return claimWatchEntry(shared->ports, userID, operationID, lease);
        };
        const auto entry = co_await runtime::offload(std::move(claiming));
        if (!entry) {
            continue;
        }
        auto sending = sender.send(*entry, lease, deadline);
        // The ids after this one are not claimed by this call.
        if (!co_await std::move(sending)) {
            co_return;
        }
    }
}

}  // namespace quorla::app_composition
