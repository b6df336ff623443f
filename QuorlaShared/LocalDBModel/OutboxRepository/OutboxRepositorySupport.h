// Rules both outbox repositories share: valid times, distinct resolutions, the remembering measure
// of a batch cut and the mapping of what a transaction raises. Included from their .cpp files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/NumberChecks.h"
#include "LocalDBModel/OutboxRepository/LocalOutboxOutcome.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/SyncErrorCodes.h"
#include "SyncContract/SyncLimits.h"

namespace quorla::local_db::outbox_repository {

// A time in milliseconds that an outbox operation accepts: finite, whole, 0 to 2^53 - 1.
inline bool isValidOutboxTime(double milliseconds) {
    return domain::isIntegralWithin(milliseconds, 0, domain::kMaximumSafeInteger);
}

// No two resolutions answer the same local operation.
template <class Resolution>
bool answerDistinctOperations(const std::vector<Resolution>& resolutions) {
    std::unordered_set<std::string_view> seen;
    for (const Resolution& resolution : resolutions) {
        if (!seen.insert(resolution.localOperationId().value).second) {
            return false;
        }
    }
    return true;
}

// The rows that decoded in the expected state, and the others as corrupt, in row order.
template <class Decoded>
struct DecodedRows {
    std::vector<Decoded> rows;
    std::vector<LocalOutboxCorruptError> corruptRows;
};

// Decodes every row with `decode`, expecting `expected` (any state when none); a row decoded in
// another state is corrupt too.
template <class Row, class Decode>
auto decodeRowsSkipping(const std::vector<Row>& rows, std::optional<sync::OutboxStatus> expected,
                        Decode decode) {
    DecodedRows<typename std::invoke_result_t<Decode, const Row&>::value_type> read;
    for (const Row& row : rows) {
        auto decoded = decode(row);
        if (!decoded) {
            read.corruptRows.push_back(decoded.error());
        } else if (expected && decoded->entry.state != *expected) {
            read.corruptRows.push_back({decoded->sequence});
        } else {
            read.rows.push_back(std::move(*decoded));
        }
    }
    return read;
}

// The local operations the resolutions answer, in their order.
template <class Resolution>
std::vector<sync::LocalOperationId> answeredOperations(const std::vector<Resolution>& resolutions) {
    std::vector<sync::LocalOperationId> ids;
    for (const Resolution& resolution : resolutions) {
        ids.push_back(resolution.localOperationId());
    }
    return ids;
}

// Pairs each resolution, in order, with the decoded row of its local operation (a later row of one
// operation replaces an earlier one); resolutions without a row are left out.
template <class Resolution, class Decoded>
std::vector<std::pair<const Resolution*, const Decoded*>> matchResolutions(
    const std::vector<Resolution>& resolutions, const std::vector<Decoded>& rows) {
    std::unordered_map<std::string, const Decoded*> byOperation;
    for (const Decoded& row : rows) {
        byOperation.insert_or_assign(row.entry.mutation.localOperationId.value, &row);
    }
    std::vector<std::pair<const Resolution*, const Decoded*>> matched;
    for (const Resolution& resolution : resolutions) {
        if (const auto found = byOperation.find(resolution.localOperationId().value);
            found != byOperation.end()) {
            matched.emplace_back(&resolution, found->second);
        }
    }
    return matched;
}

// Calls the caller's measure and keeps the value it answered last, which is what a refused length
// reports.
template <class Entry>
struct RememberingMeasure {
    const std::function<std::int64_t(const std::vector<Entry>&)>& measure;
    std::int64_t& lastMeasured;

    std::int64_t operator()(const std::vector<Entry>& entries) const {
        lastMeasured = measure(entries);
        return lastMeasured;
    }
};

// The batch failure for the batching rule's refusal `error`.
inline LocalOutboxError batchFailure(const domain::DomainError& error, std::int64_t lastMeasured,
                                     const sync::LocalOperationId& firstEntry) {
    if (error.code == sync::kInvalidPushRequestByteLength) {
        return {LocalOutboxBatchError{InvalidPushRequestByteLength{lastMeasured}}};
    }
    return {LocalOutboxBatchError{MutationExceedsPushRequestLimit{
        .localOperationId = firstEntry, .maximumBytes = sync::SyncLimits::MAX_PUSH_REQUEST_BYTES}}};
}

// What an operation answers when its transaction raised (and was rolled back): a corrupt row as
// `corrupt` where `corruptAsCorrupt` asks for it, anything else as `write(transactionFailed)`.
template <class Value, class Run>
LocalOutboxResult<Value> answerRaisedFailures(Run run, bool corruptAsCorrupt) {
    try {
        return run();
    } catch (const LocalOutboxCorruptError& corrupt) {
        if (corruptAsCorrupt) {
            return std::unexpected(LocalOutboxError{corrupt});
        }
    } catch (...) {
        // Every other failure is the transaction's, whatever raised it.
    }
    return std::unexpected(LocalOutboxError{LocalRepositoryWriteError::transactionFailed()});
}

}  // namespace quorla::local_db::outbox_repository
