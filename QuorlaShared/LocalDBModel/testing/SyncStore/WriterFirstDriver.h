// A sync store driver over which another writer stores a newer document just before the first
// transaction asked of it, as a sync page may between the read and the writes of a rebuild.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"

namespace quorla::local_db::testing {

class WriterFirstDriver : public InstrumentedSyncDriver {
public:
    WriterFirstDriver(std::shared_ptr<LocalInitialSyncDriver> inner, LocalRawDocumentRecord newer)
        : InstrumentedSyncDriver(std::move(inner)), newer_(std::move(newer)) {}

    void transaction(const std::function<void(LocalInitialSyncTransaction&)>& body) override {
        if (newer_) {
            const LocalRawDocumentRecord newer = *std::exchange(newer_, std::nullopt);
            InstrumentedSyncDriver::transaction(
                [&newer](LocalInitialSyncTransaction& writer) { writer.upsertRawDocument(newer); });
        }
        InstrumentedSyncDriver::transaction(body);
    }

private:
    std::optional<LocalRawDocumentRecord> newer_;
};

}  // namespace quorla::local_db::testing
