// The failures of the task and list outbox operations.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/Repository/LocalRepositoryWriteError.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// A stored outbox row could not be decoded. `sequence` is the row's, none when the row's own
// sequence is unusable. Its code is always "LOCAL_OUTBOX_CORRUPT". May be thrown.
struct LocalOutboxCorruptError {
    std::optional<std::int64_t> sequence;

    [[nodiscard]] std::string_view code() const;

    bool operator==(const LocalOutboxCorruptError&) const = default;
};

// The measured request length that the batching rule refused.
struct InvalidPushRequestByteLength {
    std::int64_t value = 0;

    bool operator==(const InvalidPushRequestByteLength&) const = default;
};

// The first entry of the batch being cut is alone larger than one push may be.
struct MutationExceedsPushRequestLimit {
    sync::LocalOperationId localOperationId;
    std::int64_t maximumBytes = 0;

    bool operator==(const MutationExceedsPushRequestLimit&) const = default;
};

// The batching rule refused while a batch was prepared. May be thrown.
struct LocalOutboxBatchError {
    using InvalidPushRequestByteLength = local_db::InvalidPushRequestByteLength;
    using MutationExceedsPushRequestLimit = local_db::MutationExceedsPushRequestLimit;

    std::variant<InvalidPushRequestByteLength, MutationExceedsPushRequestLimit> value;

    // "INVALID_PUSH_REQUEST_BYTE_LENGTH" or "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT".
    [[nodiscard]] std::string_view code() const;

    bool operator==(const LocalOutboxBatchError&) const = default;
};

// The results to settle do not fit the outbox.
struct SettlementMismatch {
    bool operator==(const SettlementMismatch&) const = default;
};

// Why an outbox operation gave no value: one of five cases, in their documented order. A `read`
// and a `write` error of the same code are different values. May be thrown.
struct LocalOutboxError {
    using Corrupt = LocalOutboxCorruptError;
    using Read = LocalRepositoryReadError;
    using Write = LocalRepositoryWriteError;
    using Batch = LocalOutboxBatchError;
    using SettlementMismatch = local_db::SettlementMismatch;

    std::variant<Corrupt, Read, Write, Batch, SettlementMismatch> value;

    // The wrapped error's code; "LOCAL_OUTBOX_SETTLEMENT_MISMATCH" for a settlement mismatch.
    [[nodiscard]] std::string_view code() const;

    bool operator==(const LocalOutboxError&) const = default;
};

// {"code": "LOCAL_OUTBOX_CORRUPT", "sequence": number or null}, "sequence" always written.
// Reading requires "code" to be exactly that code, else fails with a data-corrupted error at "code"
// ending in "Unknown local outbox error"; a missing or null "sequence" reads as none, any other
// value must be a whole 64-bit number.
void to_json(nlohmann::ordered_json& json, const LocalOutboxCorruptError& error);
void from_json(const nlohmann::ordered_json& json, LocalOutboxCorruptError& error);

// "code", then "value", or "localOperationId" and "maximumBytes". Written only.
void to_json(nlohmann::ordered_json& json, const LocalOutboxBatchError& error);

// The object of the wrapped error exactly as it writes on its own; {"code":
// "LOCAL_OUTBOX_SETTLEMENT_MISMATCH"} for a settlement mismatch. Written only.
void to_json(nlohmann::ordered_json& json, const LocalOutboxError& error);

}  // namespace quorla::local_db
